#pragma once

namespace kesto {

class TClassSimpleForm_1B28190;
class TKSEditMulti;
class TKSMultiElement;

namespace kol {
class TPlaceholder;
}

// The base of every generated nested schema. A descendant builds its
// components in its constructor, owns them and its port, and frees them in
// the reverse order of creation in its destructor.
class TClassMultiBase {
public:
    // The arguments are for the descendants; the base keeps none of them.
    TClassMultiBase(TKSMultiElement* element, TClassSimpleForm_1B28190* root, kol::TPlaceholder* parentPlaceholder);
    virtual ~TClassMultiBase();

    TClassMultiBase(const TClassMultiBase&) = delete;
    TClassMultiBase& operator=(const TClassMultiBase&) = delete;

    TKSEditMulti* Port = nullptr;
};

} // namespace kesto
