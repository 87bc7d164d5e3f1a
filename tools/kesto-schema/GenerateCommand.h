#pragma once

namespace kesto {

// kesto-schema generate FILE -o DIR [--namespace NAME]: checks the file as
// `check` does and, when it is clean, writes the C++ unit of its schema and of
// every nested schema it reaches into DIR. A file with faults, or a unit that
// cannot be written, leaves nothing behind in DIR: each unit is written beside
// its place and moved there only once all of them are written.
// argv[1] is "generate".
enum class TGenerateResult { Written, Faults, Usage };
TGenerateResult GenerateCommand(int argc, char** argv);

} // namespace kesto
