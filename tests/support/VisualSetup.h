#pragma once

// What a schema does for a visual component, for the tests and benchmarks that
// build components without one: a main window with the placeholder that stands
// for it, the common values the test form gives its controls, and the
// construct-assign-Init order.

#include "bridge/SchemaValues.h"
#include "bridge/WinVCL.h"
#include "platform/vcl/Form.h"
#include "platform/kol/Placeholder.h"
#include "runtime/Share.h"

#include <functional>
#include <memory>

namespace kesto::visualtest {

// Constructs under `parent`, gives the common values, lets `assign` set the
// kind's own properties, then runs Init: a component's life up to its links.
template <class TKind>
std::unique_ptr<TKind> MakeComponent(kol::TPlaceholder* parent, int left, int top, int width, int height,
    const std::function<void(TKind&)>& assign = {})
{
    auto component = std::make_unique<TKind>(parent);
    GiveCommonValues(*component, left, top, width, height);
    if (assign)
        assign(*component);
    component->Init();
    return component;
}

// A hidden main window and its placeholder, whose tag is the window: the
// parent of every component made with `root`.
struct TFormHost {
    static constexpr int FormWidth = 520;
    static constexpr int FormHeight = 400;

    TFormHost()
        : form(std::make_unique<vcl::TForm>(nullptr))
        , root(std::make_unique<kol::TPlaceholder>(nullptr, "Form"))
    {
        form->SetBounds(0, 0, FormWidth, FormHeight);
        root->SetTag(form.get());
    }

    std::unique_ptr<vcl::TForm> form;
    std::unique_ptr<kol::TPlaceholder> root;
};

} // namespace kesto::visualtest
