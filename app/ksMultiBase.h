#pragma once

#include "bridge/SchemaParts.h"

namespace kesto {

class TClassSimpleForm_1B28190;
class TKSEditMulti;
class TKSMultiElement;

namespace kol {
class TPlaceholder;
}

// The base of every generated nested schema. A descendant builds its
// components and its port in its constructor, each given into m_parts as it
// is made; they are freed in the reverse order of creation when the schema goes.
class TClassMultiBase {
public:
    // The arguments are for the descendants; the base keeps none of them.
    TClassMultiBase(TKSMultiElement* element, TClassSimpleForm_1B28190* root, kol::TPlaceholder* parentPlaceholder);
    virtual ~TClassMultiBase();

    TClassMultiBase(const TClassMultiBase&) = delete;
    TClassMultiBase& operator=(const TClassMultiBase&) = delete;

    TKSEditMulti* Port = nullptr;

protected:
    TSchemaParts m_parts;
};

} // namespace kesto
