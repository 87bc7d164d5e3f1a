#pragma once

#include "app/ksEditMulti.h"
#include "runtime/Share.h"

#include <cstddef>
#include <vector>

namespace kesto {

struct TKindDescription;

class TClassSimpleForm_1B28190;
class TKSMultiElement;

namespace kol {
class TPlaceholder;
}

// Builds a nested schema on the given parent placeholder and returns its port.
using TChildBuilder = TKSEditMulti* (*)(TKSMultiElement* element, kol::TPlaceholder* parentPlaceholder,
    TClassSimpleForm_1B28190* root);

// Stands for a nested schema in the outer one: builds it once from its
// builder, owns it, and holds the event points through which its port talks
// to the outer schema.
class TKSMultiElement : public TKSOuterEvents {
public:
    // How a schema file names, builds and links this kind (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    explicit TKSMultiElement(kol::TPlaceholder* parentPlaceholder);
    // Frees the nested schema the port names, and with it the port.
    virtual ~TKSMultiElement();

    TKSMultiElement(const TKSMultiElement&) = delete;
    TKSMultiElement& operator=(const TKSMultiElement&) = delete;

    // Stores the builder; unless Deferred, builds the nested schema at once.
    // An element that is already built stays as it is.
    void SetChildBuilder(TChildBuilder builder);

    // Builds the nested schema once. Its queued init procedures run at once
    // when the form has already started; a build inside the outer schema's
    // construction leaves them for the form's start.
    void BuildChild();

    // Sizes onEvent; a negative count gives no event points.
    void SetEventCount(int n);

    TKSEditMulti* GetPort() const { return m_port; }
    TChildBuilder GetChildBuilder() const { return m_childBuilder; }

    bool Deferred = false;

private:
    TKSEditMulti* m_port = nullptr;
    TChildBuilder m_childBuilder = nullptr;
    kol::TPlaceholder* m_parentPlaceholder = nullptr;
};

} // namespace kesto
