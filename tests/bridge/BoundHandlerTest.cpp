// Event handlers a kind binds on its control: the control outlives the
// component, and the component's end unbinds exactly what the kind bound.

#include "tests/bridge/BridgeTestSupport.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace kesto;
using namespace kesto::testing;

namespace {

// A kind that binds the key-down handler of its line edit.
class TKeyProbe : public TProbe<TProbeEdit> {
public:
    using TProbe::TProbe;

    // Not owned. It must be set before the first key arrives, because ControlKeyDown uses it
    // without a null check.
    std::vector<std::string>* Keys = nullptr;

    // The base Init comes first because it creates the control whose event is bound here.
    void Init() override
    {
        TProbe::Init();
        BindHandler(Control()->OnKeyDown, &TKeyProbe::ControlKeyDown);
    }

private:
    // Records the key code, not the character, so typing "a" gives "probe 65". The key is left
    // unchanged and the edit still receives the letter.
    void ControlKeyDown(vcl::TObject*, std::uint16_t& key, vcl::TShiftState)
    {
        Keys->push_back("probe " + std::to_string(key));
    }
};

class BoundHandlerTest : public ::testing::Test {
protected:
    // Typing needs keyboard focus, which needs an active window. A failed ASSERT here keeps the
    // test body from running.
    void SetUp() override
    {
        fixture.Form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fixture.Form->Widget()));
        fixture.Form->Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fixture.Form->Widget()));
    }

    std::unique_ptr<TKeyProbe> MakeKeyProbe(kol::TPlaceholder* parent = nullptr)
    {
        auto probe = std::make_unique<TKeyProbe>(parent ? parent : fixture.Root.get());
        GiveCommonValues(*probe, 10, 10, 120, 24);
        probe->Keys = &keys;
        probe->Init();
        return probe;
    }

    // A failed ASSERT in this helper returns from the helper only; the calling test goes on.
    void Type(QWidget* widget, const char* text)
    {
        widget->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return widget->hasFocus(); }));
        QTest::keyClicks(widget, text);
    }

    TFormFixture fixture;
    std::vector<std::string> keys;
};

TEST_F(BoundHandlerTest, TheControlLeftBehindTakesInputAndKeepsTheHandlersOthersBound)
{
    auto probe = MakeKeyProbe();
    TProbeEdit* edit = probe->Control();
    QPointer<QWidget> widget = probe->Widget();
    int keyUps = 0;
    edit->OnKeyUp = [&](vcl::TObject*, std::uint16_t&, vcl::TShiftState) { ++keyUps; };
    Type(widget, "a");
    ASSERT_EQ(keys, std::vector<std::string> { "probe 65" });

    probe.reset();
    // The key-up handler set by the test still counts, reaching 3 for a, b and c, while the
    // key-down list stays at one entry.
    Type(widget, "bc");

    EXPECT_FALSE(edit->OnKeyDown);
    EXPECT_EQ(keys.size(), 1u);
    EXPECT_EQ(keyUps, 3);
    EXPECT_EQ(static_cast<QLineEdit*>(widget.data())->text().toStdString(), "abc");
}

TEST_F(BoundHandlerTest, AHandlerBoundAnewOutlivesTheComponent)
{
    auto probe = MakeKeyProbe();
    TProbeEdit* edit = probe->Control();
    QWidget* widget = probe->Widget();
    // This assignment replaces the probe's handler, so the component's end must recognise that the
    // bound handler is no longer its own and leave it.
    edit->OnKeyDown = [&](vcl::TObject*, std::uint16_t& key, vcl::TShiftState) {
        keys.push_back("other " + std::to_string(key));
    };

    probe.reset();
    Type(widget, "a");

    EXPECT_EQ(keys, std::vector<std::string> { "other 65" });
}

TEST_F(BoundHandlerTest, AComponentOutlivingItsControlTouchesNothingWhenItGoes)
{
    // The parent control goes first and takes the probe's control with it.
    auto* container = new vcl::TWinControl(fixture.Form.get());
    container->SetParent(fixture.Form.get());
    container->SetBounds(0, 0, 200, 100);
    // Tagged with the container so that the probe's control becomes its child. Declared before the
    // probe, it also outlives it.
    kol::TPlaceholder inner(fixture.Root.get());
    inner.SetTag(container);
    auto probe = MakeKeyProbe(&inner);
    QPointer<QWidget> widget = probe->Widget();

    // The null QPointer confirms that the widget went with the container, so the reset below runs
    // without a control to unbind from.
    delete container;
    ASSERT_TRUE(widget.isNull());
    probe.reset();

    EXPECT_TRUE(keys.empty());
}

} // namespace
