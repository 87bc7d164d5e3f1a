#pragma once

// A checked schema written out as C++: the schema root's (or a nested
// schema's) unit as a hand-written schema would be, from the same plan the
// loader builds and the same kind descriptions. Each component is constructed,
// given its values and initialised before the next; then the links, each in a
// zeroed record; then the nested schemas' builders. The parts are freed in the
// reverse order of creation.

#include "schema/SchemaPlan.h"

#include <string>
#include <string_view>
#include <vector>

namespace kesto {

struct TGeneratedFile {
    // The file's name alone: ksSimpleForm_1B28190.h.
    std::string Name;
    std::string Text;
};

struct TGeneratorOptions {
    // The namespace the schema classes are declared in; the kinds stay in kesto.
    std::string Namespace = "kesto";
};

// The unit a schema class lives in: TClassSimpleForm_1B28190 is in ksSimpleForm_1B28190.
std::string SchemaUnitName(std::string_view className);

// The header and source of every schema of a clean checked schema, the file's
// own first, then each nested schema it reaches once. Each file's first line
// names the schema file it was made from by its name alone, so the same file
// gives the same text wherever it is.
std::vector<TGeneratedFile> GenerateSchema(const TCheckedSchema& checked, const TGeneratorOptions& options = {});

// Whether a namespace name can be used as one: identifiers joined by "::".
bool IsNamespaceName(std::string_view name);

} // namespace kesto
