// Properties of the stand-ins: names and captions, colours, fonts, styles, recreation,
// ownership, tab order, icons, the screen and the display check.
#include "PlatformFixture.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Screen.h"
#include "platform/win/Win32.h"
#include "platform/kol/Placeholder.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kesto::test {
namespace {

using namespace kesto::vcl;

// ---- Name and Caption ----

TEST(NameAndCaption, ANameReplacesACaptionThatStillShowsTheOldName)
{
    // Each row runs through SetName, perhaps SetCaption, then SetName again. "Button1" then "Ok"
    // ends as "Ok" when the caption was left alone, but "Hello" set in between survives.
    struct Case {
        const char* firstName;
        const char* textBefore; // nullptr: leave the text the first name gave
        const char* secondName;
        const char* textAfter;
    };
    const Case cases[] = {
        { "Button1", nullptr, "Ok", "Ok" },       // still showing its name: follows
        { "Button1", "Hello", "Ok", "Hello" },    // a caption of its own stays
        { "Button1", "", "Ok", "" },              // an empty caption is not the old name
        { "Button1", nullptr, "", "" },
    };
    for (const Case& c : cases) {
        // Fresh controls for each row, so that the first SetName finds an empty caption. Two kinds
        // are run because TTestEdit keeps its text in a QLineEdit through ApplyText and
        // ReadWidgetText, while the plain control has no such overrides.
        TWinControl plain(nullptr);
        TTestEdit edit(nullptr);
        // The casts give the braced list a single element type; without them the loop would not
        // compile.
        for (TControl* control : { static_cast<TControl*>(&plain), static_cast<TControl*>(&edit) }) {
            control->SetName(c.firstName);
            EXPECT_EQ(control->Caption(), c.firstName) << "an empty caption takes the first name";
            // This tests the pointer and not the text, so the row with "" still calls SetCaption
            // and empties the caption.
            if (c.textBefore)
                control->SetCaption(c.textBefore);
            control->SetName(c.secondName);
            EXPECT_EQ(control->Caption(), c.textAfter) << c.firstName << " -> " << c.secondName;
        }
        // The edit's text lives in its widget.
        EXPECT_EQ(edit.Edit()->text().toStdString(), c.textAfter);
    }
}

TEST(NameAndCaption, CaptionBecomesTheAccessibleName)
{
    TWinControl control(nullptr);
    control.SetCaption("Send");
    EXPECT_EQ(control.Widget()->accessibleName(), "Send");
}

// ---- Colours and fonts ----

TEST(Colors, PlainColoursAreBlueGreenRed)
{
    // The low byte of a TColor is red, the next green, the third blue. So 0x00336699 has red 0x99,
    // green 0x66 and blue 0x33, which gives 0xFF996633 with the opaque alpha in front.
    const std::pair<TColor, std::uint32_t> cases[] = {
        { 0x000000FF, 0xFFFF0000 },
        { 0x0000FF00, 0xFF00FF00 },
        { 0x00FF0000, 0xFF0000FF },
        { 0x00336699, 0xFF996633 },
        { 0x00000000, 0xFF000000 },
    };
    for (const auto& [color, argb] : cases)
        EXPECT_EQ(ColorToArgb(color), argb) << std::hex << color;
}

TEST(Colors, SystemColoursComeFromThePalette)
{
    // The expected values are read from the running application's palette, so the test holds under
    // whatever theme the desktop uses.
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(ColorToArgb(clBtnFace), palette.color(QPalette::Active, QPalette::Window).rgba());
    EXPECT_EQ(ColorToArgb(clWindow), palette.color(QPalette::Active, QPalette::Base).rgba());
    EXPECT_EQ(ColorToArgb(0xFF000008), palette.color(QPalette::Active, QPalette::Text).rgba());
}

TEST(Colors, AFormsColourPaintsItsBackground)
{
    TForm form(nullptr);
    // Low byte first, this is red 0xFF, green 0x80 and blue 0x00, the same three values the QColor
    // below is built from.
    form.SetColor(0x000080FF); // orange
    EXPECT_EQ(form.Widget()->palette().color(QPalette::Window), QColor(0xFF, 0x80, 0x00));
    // Qt does not fill a child widget with its palette's Window colour unless this flag is set, so
    // the palette entry alone would not prove that the colour gets painted.
    EXPECT_TRUE(form.Widget()->autoFillBackground());
    auto* child = PlacedOn<TWinControl>(form);
    child->SetParentColor(true);
    EXPECT_EQ(child->Color(), 0x000080FFu);
    // A second change after the child was linked shows that the child follows its parent, and did
    // not merely take the colour once when ParentColor was set.
    form.SetColor(clBtnFace);
    EXPECT_EQ(child->Color(), clBtnFace) << "ParentColor follows the parent";
}

TEST(Fonts, ClassicDialogFontsBecomeTheDesktopSansSerif)
{
    const std::string desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString();
    // The rows cover a differing case, an empty name and a name that is not one of the classic
    // dialog fonts, which must come back unchanged.
    const std::pair<const char*, std::string> cases[] = {
        { "MS Sans Serif", desktop },
        { "ms sans serif", desktop },
        { "MS Shell Dlg 2", desktop },
        { "", desktop },
        { "DejaVu Serif", "DejaVu Serif" },
    };
    for (const auto& [name, family] : cases)
        EXPECT_EQ(ResolveFontFamily(name), family) << name;
}

TEST(Fonts, SizeIsInPointsAndStyleBitsMapOneByOne)
{
    struct Case {
        TFontStyles style;
        bool bold, italic, underline, strikeOut;
    };
    // The mixed rows catch crossed bits: italic with underline must leave bold and strikeout off.
    const Case cases[] = {
        { 0, false, false, false, false },
        { fsBold, true, false, false, false },
        { fsItalic | fsUnderline, false, true, true, false },
        { fsBold | fsItalic | fsUnderline | fsStrikeOut, true, true, true, true },
    };
    for (const Case& c : cases) {
        TFont font;
        font.SetName("MS Sans Serif");
        font.SetSize(14);
        font.SetStyle(c.style);
        const QFont q = ToQFont(font);
        // pointSize() answers -1 for a QFont whose size was given in pixels, so this checks the
        // unit as well as the number.
        EXPECT_EQ(q.pointSize(), 14);
        EXPECT_EQ(q.bold(), c.bold);
        EXPECT_EQ(q.italic(), c.italic);
        EXPECT_EQ(q.underline(), c.underline);
        EXPECT_EQ(q.strikeOut(), c.strikeOut);
    }
}

TEST(Fonts, ParentFontFollowsTheParentUntilTheControlHasItsOwn)
{
    TForm form(nullptr);
    auto* inheriting = PlacedOn<TTestEdit>(form);
    auto* own = PlacedOn<TTestEdit>(form);
    // The size is set before the form's font changes, so that the changes below have a control
    // they must pass by.
    own->Font().SetSize(20);
    EXPECT_FALSE(own->ParentFont()) << "setting a font property clears ParentFont";

    // Both children are already placed, so these three setters test that later changes travel
    // down, not just what a control picks up on joining a parent.
    form.Font().SetSize(11);
    form.Font().SetStyle(fsBold);
    form.Font().SetColor(0x000000FF);
    EXPECT_TRUE(inheriting->ParentFont());
    EXPECT_EQ(inheriting->Font().Size(), 11);
    EXPECT_EQ(inheriting->Widget()->font().pointSize(), 11);
    EXPECT_TRUE(inheriting->Widget()->font().bold());
    // A QFont carries no colour, so the font's colour has to be looked for in the widget's
    // palette, under the Text role.
    EXPECT_EQ(inheriting->Widget()->palette().color(QPalette::Text), QColor(0xFF, 0, 0));
    EXPECT_EQ(own->Font().Size(), 20);
    EXPECT_EQ(own->Widget()->font().pointSize(), 20);

    // Turning ParentFont back on takes the parent's current font at once: the size goes from 20 to
    // 11 with no further change to the form.
    own->SetParentFont(true);
    EXPECT_EQ(own->Font().Size(), 11);
    EXPECT_TRUE(own->ParentFont());
}

TEST(Fonts, AssignCopiesEveryPartAndNotifiesOnce)
{
    TFont source;
    source.SetName("DejaVu Sans");
    source.SetSize(9);
    source.SetStyle(fsItalic);
    source.SetColor(0x00112233);
    TFont target;
    int changes = 0;
    // The handler sits on the target alone, and all four parts differ in origin from a default
    // font only through the source, so one Assign must add exactly one to the count.
    target.OnChange = [&] { ++changes; };
    target.Assign(source);
    EXPECT_TRUE(target == source);
    EXPECT_EQ(changes, 1);
}

// ---- Styles and recreation ----

class TStyleWatcher : public TWinControl {
public:
    using TWinControl::TWinControl;
    // Counts the StyleChanged calls made after a style word is replaced; the WindowLong test reads
    // it to tell a real change from a repeated value.
    int StyleChanges = 0;

protected:
    void CreateParams(TCreateParams& params) override
    {
        // The base fills in its own style bits first and the extra bit is then added with |=, so
        // nothing the base has set is lost.
        TWinControl::CreateParams(params);
        params.Style |= TBS_AUTOTICKS;
    }
    void StyleChanged() override { ++StyleChanges; }
};

TEST(WindowLong, StyleWordsAreStoredPerHandle)
{
    TForm form(nullptr);
    auto* control = PlacedOn<TStyleWatcher>(form);
    const THandle handle = control->Handle();
    const auto style = static_cast<std::uint32_t>(win::GetWindowLongA(handle, GWL_STYLE));
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_TRUE(style & TBS_AUTOTICKS);

    const std::int32_t replaced = 0x56001105;
    // SetWindowLongA answers the previous word, so the result is compared with the style read
    // before the call.
    EXPECT_EQ(static_cast<std::uint32_t>(win::SetWindowLongA(handle, GWL_STYLE, replaced)), style);
    EXPECT_EQ(win::GetWindowLongA(handle, GWL_STYLE), replaced);
    EXPECT_EQ(win::SetWindowLongA(handle, GWL_EXSTYLE, static_cast<std::int32_t>(WS_EX_CONTROLPARENT)), 0);
    EXPECT_EQ(win::GetWindowLongA(handle, GWL_EXSTYLE), static_cast<std::int32_t>(WS_EX_CONTROLPARENT));
    // One change came from the style word and one from the extended style word; both go through
    // the same StyleChanged.
    EXPECT_EQ(control->StyleChanges, 2);
    win::SetWindowLongA(handle, GWL_STYLE, replaced);
    EXPECT_EQ(control->StyleChanges, 2) << "the same value is no change";

    // Bad handles and indexes answer 0 and change nothing.
    EXPECT_EQ(win::GetWindowLongA(0, GWL_STYLE), 0);
    EXPECT_EQ(win::SetWindowLongA(0xBAD0, GWL_STYLE, 1), 0);
    EXPECT_EQ(win::GetWindowLongA(handle, -4), 0);
    EXPECT_EQ(win::SetWindowLongA(handle, -4, 7), 0);
}

TEST(RecreateWnd, RebuildsTheWidgetWithNewStyleKeepingItsState)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* edit = PlacedOn<TTestEdit>(form);
    edit->SetBounds(12, 34, 150, 22);
    edit->Font().SetSize(13);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    // Key clicks are sent straight to the widget, but the edit is focused first so that its state
    // before the rebuild is that of a control in use.
    edit->SetFocus();
    // The text is typed and not given through SetText, so it exists first in the QLineEdit. The
    // rebuild has to carry it over from the old widget to the new one.
    QTest::keyClicks(edit->Widget(), "abc");
    const THandle handle = edit->Handle();
    // Kept for comparing addresses only; it must not be dereferenced once the widget has been
    // rebuilt.
    QWidget* before = edit->Widget();
    // Establishes the starting alignment, so that AlignRight later can be credited to the rebuild.
    // The mask is needed because alignment() also returns vertical bits.
    ASSERT_EQ(edit->Edit()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    // ExtraStyle has no effect by itself: CreateParams adds it to the style and CreateWidget reads
    // it from Params(), and both matter only when a widget is made.
    edit->ExtraStyle = ES_RIGHT;
    edit->RecreateWnd();

    EXPECT_NE(edit->Widget(), before);
    // WidgetCreated ran once for the first widget and once for its replacement; a higher number
    // would mean a needless extra rebuild.
    EXPECT_EQ(edit->Created, 2);
    EXPECT_EQ(edit->Edit()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(edit->Text(), "abc");
    EXPECT_EQ(edit->Widget()->geometry(), QRect(12, 34, 150, 22));
    EXPECT_EQ(edit->Widget()->font().pointSize(), 13);
    EXPECT_TRUE(edit->Widget()->isVisible());
    // The handle belongs to the control and outlives the widget, so code that stored it earlier
    // can still find the control.
    EXPECT_EQ(edit->Handle(), handle);
    EXPECT_EQ(TWinControl::FindControl(handle), edit);
    EXPECT_TRUE(edit->GetWindowLong(GWL_STYLE) & static_cast<std::int32_t>(ES_RIGHT));

    // The new widget's input still goes through the window procedure.
    int keys = 0;
    // The previous procedure is saved and captured by value, since it is called long after this
    // statement; the hook must pass every message on or the keys would never reach the edit.
    TWndMethod saved = edit->WindowProc;
    edit->WindowProc = [&, saved](TMessage& m) {
        keys += m.Msg == WM_KEYDOWN;
        saved(m);
    };
    edit->SetFocus();
    QTest::keyClicks(edit->Widget(), "de");
    // "d" and "e" give one WM_KEYDOWN each. The text below also depends on the caret: had it been
    // at the start after the rebuild, the result would be "deabc".
    EXPECT_EQ(keys, 2);
    EXPECT_EQ(edit->Text(), "abcde");
}

TEST(RecreateWnd, ChildrenAreRebuiltInsideTheNewWidget)
{
    TForm form(nullptr);
    auto* panel = PlacedOn<TWinControl>(form);
    // The form owns the edit but the panel is its parent. Rebuilding must follow the parent, since
    // that is where the edit's widget sits.
    auto* inner = new TTestEdit(&form);
    inner->SetParent(panel);
    inner->SetText("kept");
    QWidget* before = inner->Widget();
    ASSERT_EQ(before->parentWidget(), panel->Widget());
    // Destroying a QWidget destroys its child widgets too, so the edit's widget must be made again
    // along with the panel's, which is why Created ends at 2.
    panel->RecreateWnd();
    EXPECT_EQ(inner->Widget()->parentWidget(), panel->Widget());
    EXPECT_EQ(inner->Text(), "kept");
    EXPECT_EQ(inner->Created, 2);
}

// ---- Ownership ----

TEST(Ownership, OwnersAndParentsFreeWhatTheyHoldExactlyOnce)
{
    // Declared outside the inner block because the destructors write to it while the owner is
    // being destroyed.
    std::vector<std::string> freed;
    struct TTracked : TWinControl {
        TTracked(TComponent* owner, std::vector<std::string>& log, std::string name)
            : TWinControl(owner)
            , m_log(log)
        {
            SetName(name);
        }
        // The name can still be read here, as a derived destructor's body runs before the base
        // parts are destroyed.
        ~TTracked() override { m_log.push_back(Name()); }
        std::vector<std::string>& m_log;
    };
    {
        TComponent owner(nullptr);
        auto* form = new TTracked(&owner, freed, "form");
        auto* panel = new TTracked(&owner, freed, "panel");
        // From here the panel has both an owner and a parent that could free it, as the button
        // will below. Whichever acts first must leave the other nothing to free again.
        panel->SetParent(form);
        auto* button = new TTracked(&owner, freed, "button");
        button->SetParent(panel);
        auto* loose = new TTracked(&owner, freed, "loose");
        EXPECT_EQ(owner.ComponentCount(), 4);
        delete loose; // leaves its owner's list
        EXPECT_EQ(owner.ComponentCount(), 3);
        EXPECT_EQ(owner.FindComponent("panel"), panel);
        EXPECT_EQ(owner.FindComponent("loose"), nullptr);
    }
    // The owner frees newest first; the form takes its child controls with it.
    const std::vector<std::string> expected = { "loose", "button", "panel", "form" };
    // "loose" was deleted by hand inside the block. The remaining three were created as form,
    // panel, button and so are freed in reverse. Comparing the whole list also shows that no name
    // appears twice.
    EXPECT_EQ(freed, expected);
}

TEST(Ownership, ADestroyedControlLeavesItsHandleAndParent)
{
    TForm form(nullptr);
    auto* child = PlacedOn<TWinControl>(form);
    const THandle handle = child->Handle();
    // The form still owns this child, so deleting it directly also relies on it leaving the form's
    // lists; otherwise the form would free it a second time at the end of the test.
    delete child;
    EXPECT_EQ(TWinControl::FindControl(handle), nullptr);
    EXPECT_EQ(form.ControlCount(), 0);
    // A message to a handle whose control is gone must be answered with 0 and must not reach the
    // freed object.
    EXPECT_EQ(win::SendMessageA(handle, WM_CLOSE, 0, 0), 0);
}

TEST(Ownership, AWidgetDeletedBehindTheControlsBackIsMadeAgain)
{
    TWinControl control(nullptr);
    control.SetCaption("again");
    const THandle handle = control.Handle();
    delete control.Widget();
    // WidgetAllocated has to be asked before Widget(), because Widget() makes a new widget when
    // there is none.
    EXPECT_FALSE(control.WidgetAllocated());
    ASSERT_NE(control.Widget(), nullptr);
    EXPECT_EQ(control.Widget()->accessibleName(), "again");
    // Handle, caption and the link from widget to control must all survive, since callers hold the
    // handle and not the QWidget.
    EXPECT_EQ(control.Handle(), handle);
    EXPECT_EQ(TControl::FromWidget(control.Widget()), &control);
}

TEST(Ownership, AControlMayBeFreedByItsOwnInput)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    auto* edit = PlacedOn<TTestEdit>(form);
    edit->SetBounds(0, 0, 100, 20);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    // The handler destroys the control that stores it, so nothing may follow the delete.
    // Everything up the call chain that delivered the key must also cope with the control being
    // gone.
    edit->OnKeyDown = [edit](TObject*, std::uint16_t&, TShiftState) { delete edit; };
    edit->SetFocus();
    // A QPointer turns null when its object is destroyed. It is taken before the click because
    // edit is a dangling pointer afterwards and cannot be asked for its widget.
    QPointer<QWidget> widget = edit->Widget();
    QTest::keyClick(widget, Qt::Key_X);
    EXPECT_EQ(form.ControlCount(), 0);
    // No event loop runs here, so a widget released with deleteLater would stay alive; asking for
    // the DeferredDelete events by type carries out the deletion now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(widget.isNull());
}

// ---- Tab order ----

TEST(TabOrder, TabFollowsTheOrderAndSkipsControlsWithoutTabStop)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    std::vector<TTestEdit*> edits;
    for (int i = 0; i < 4; ++i) {
        auto* edit = PlacedOn<TTestEdit>(form);
        edit->SetBounds(10, 10 + 30 * i, 100, 22);
        edit->SetTabStop(true);
        edits.push_back(edit);
    }
    // The order starts as 0, 1, 2, 3. Moving edit 3 to the front gives 3, 0, 1, 2, and moving edit
    // 1 to the end then gives 3, 0, 2, 1.
    edits[3]->SetTabOrder(0);
    edits[1]->SetTabOrder(99); // clamps to the last place
    // Losing the tab stop does not give up the place: edit 2 still reports TabOrder 2 and is
    // merely passed over by Tab.
    edits[2]->SetTabStop(false);
    EXPECT_EQ(edits[3]->TabOrder(), 0);
    EXPECT_EQ(edits[0]->TabOrder(), 1);
    EXPECT_EQ(edits[2]->TabOrder(), 2);
    EXPECT_EQ(edits[1]->TabOrder(), 3);

    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    // The loop below sends its keys to QApplication::focusWidget(), which is null when no widget
    // of the application has the focus.
    QApplication::setActiveWindow(form.Widget());
    edits[3]->SetFocus();
    std::vector<int> visited;
    for (int step = 0; step < 3; ++step) {
        // The focus widget is looked up again for each key, because the previous Tab has moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (int i = 0; i < 4; ++i) {
            if (edits[static_cast<std::size_t>(i)]->Focused())
                visited.push_back(i);
        }
    }
    // Starting at edit 3, Tab goes to 0, skips 2, reaches 1 and wraps round to 3, so three steps
    // make one full round.
    EXPECT_EQ(visited, (std::vector<int> { 0, 1, 3 }));
}

TEST(TabOrder, AContainerTakesItsContentsAlongWhereverItGoesAndTheFormIsNoStop)
{
    // Form: edit A, container P (edits P1, P2 inside), edit B; then P is moved first.
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 300);
    // The form is marked as a tab stop on purpose, yet it must not turn up among the visited
    // controls.
    form.SetTabStop(true);
    auto edit = [](TWinControl& parent, int top) {
        auto* made = PlacedOn<TTestEdit>(parent);
        made->SetBounds(10, top, 100, 22);
        made->SetTabStop(true);
        return made;
    };
    TTestEdit* a = edit(form, 10);
    auto* container = PlacedOn<TWinControl>(form);
    container->SetBounds(10, 40, 200, 100);
    container->SetTabStop(true);
    TTestEdit* inner1 = edit(*container, 10);
    TTestEdit* inner2 = edit(*container, 40);
    TTestEdit* b = edit(form, 150);
    // The top-level order becomes container, a, b. The inner edits keep their own order inside the
    // container and must move ahead of a with it.
    container->SetTabOrder(0);

    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    QApplication::setActiveWindow(form.Widget());
    b->SetFocus();
    // Focus starts on b, the last stop, so the first Tab wraps to the container. Five stops make a
    // round, and the sixth entry shows that the next round begins in the same place.
    const std::vector<const TWinControl*> expected { container, inner1, inner2, a, b, container };
    std::vector<const TWinControl*> visited;
    for (std::size_t step = 0; step < expected.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(static_cast<const TWinControl*>(TControl::FromWidget(QApplication::focusWidget())));
    }
    EXPECT_EQ(visited, expected);
    EXPECT_TRUE(form.TabStop()) << "the property keeps what it was given";
}

TEST(TabOrder, TabStopDefaultsToTheWidgetsOwnBehaviour)
{
    TForm form(nullptr);
    auto* edit = PlacedOn<TTestEdit>(form);
    auto* plain = PlacedOn<TWinControl>(form);
    // The default comes from the widget, so both widgets are brought into being before TabStop()
    // is read.
    ASSERT_NE(edit->Widget(), nullptr);
    ASSERT_NE(plain->Widget(), nullptr);
    EXPECT_TRUE(edit->TabStop());
    EXPECT_EQ(edit->Widget()->focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(plain->TabStop());
    edit->SetTabStop(false);
    // The bits are tested one at a time because clearing the tab stop should take away TabFocus
    // and leave ClickFocus in place.
    EXPECT_FALSE(edit->Widget()->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(edit->Widget()->focusPolicy() & Qt::ClickFocus) << "still takes a click";
    plain->SetTabStop(true);
    EXPECT_TRUE(plain->Widget()->focusPolicy() & Qt::TabFocus);
}

TEST(TabOrder, AnOrderGivenBeforeTheParentIsKept)
{
    TForm form(nullptr);
    auto* first = PlacedOn<TWinControl>(form);
    // Built by hand and not with PlacedOn, which would set the parent before a tab order could be
    // given.
    auto* second = new TWinControl(&form);
    second->SetTabOrder(0);
    EXPECT_EQ(second->TabOrder(), 0);
    second->SetParent(&form);
    // Joining at the end would have given 1. The remembered 0 puts it in front and pushes first
    // from 0 to 1.
    EXPECT_EQ(second->TabOrder(), 0);
    EXPECT_EQ(first->TabOrder(), 1);
    TWinControl lone(nullptr);
    lone.SetTabOrder(-1);
    EXPECT_EQ(lone.TabOrder(), -1);
}

TEST(TabOrder, ABatchChainsEachWindowOnceWhenItEnds)
{
    // The controls Tab reaches, going round the focus chain once from `first`.
    auto chainFrom = [](const TControl* first) {
        std::vector<const TControl*> chain { first };
        QWidget* start = first->Widget();
        // Qt's focus chain is a ring, so the walk ends when it comes back to the widget it started
        // from.
        for (QWidget* widget = start->nextInFocusChain(); widget != start; widget = widget->nextInFocusChain()) {
            const TControl* control = TControl::FromWidget(widget);
            // The ring also holds widgets that Tab does not stop at, such as the form's own, so
            // the focus policy decides what is listed. The test against first keeps the starting
            // control from being listed twice.
            if (control && control != first && (widget->focusPolicy() & Qt::TabFocus))
                chain.push_back(control);
        }
        return chain;
    };
    TForm form(nullptr);
    ASSERT_NE(form.Widget(), nullptr);
    std::vector<TTestEdit*> edits;
    {
        // The batches work by scope. The inner one ends first and must not chain anything while
        // the outer one is still alive.
        const TTabOrderBatch outer;
        {
            const TTabOrderBatch inner;
            for (int i = 0; i < 3; ++i)
                edits.push_back(PlacedOn<TTestEdit>(form));
            edits[2]->SetTabOrder(0);
        }
        // A window made and destroyed inside the batch leaves nothing to chain.
        auto* other = new TForm(nullptr);
        PlacedOn<TTestEdit>(*other)->SetTabOrder(0);
        delete other;
        // The tab order was 2, 0, 1 after the inner batch; moving edit 0 to the last place makes
        // it 2, 1, 0.
        edits[0]->SetTabOrder(2);
        // This is still the order of creation, 0, 1, 2, read round the ring from edit 2. It
        // differs from the tab order, so it shows that no chaining has happened yet.
        const std::vector<const TControl*> made { edits[2], edits[0], edits[1] };
        EXPECT_EQ(chainFrom(edits[2]), made) << "held back while the batch lives";
    }
    const std::vector<const TControl*> expected { edits[2], edits[1], edits[0] };
    EXPECT_EQ(chainFrom(edits[2]), expected);
}

// ---- Win32 odds and ends ----

TEST(Icons, MissingNamesGiveNoIcon)
{
    // A name with a path in it counts as missing too, and so does a null pointer.
    const char* missing[] = { "NO_SUCH_ICON", "", "../ICON0", nullptr };
    for (const char* name : missing)
        EXPECT_EQ(win::LoadIconA(win::HInstance, name), 0u) << (name ? name : "(null)");
    EXPECT_EQ(win::LoadIconA(0, "ICON0"), 0u) << "icons live in the program's own module";
    // An unknown handle yields a null QIcon that callers can test for, and not an error.
    EXPECT_TRUE(win::IconOf(0).isNull());
    EXPECT_TRUE(win::IconOf(12345).isNull());
}

TEST(Screen, SizeCanBeOverriddenForTests)
{
    const QRect real = QGuiApplication::primaryScreen()->geometry();
    vcl::Screen().SetSizeOverride(1280, 1024);
    EXPECT_EQ(vcl::Screen().Width(), 1280);
    EXPECT_EQ(vcl::Screen().Height(), 1024);
    // Zero for both sizes removes the override. It has to be removed here, as Screen() keeps it
    // between calls and later tests in the same process would see it.
    vcl::Screen().SetSizeOverride(0, 0);
    EXPECT_EQ(vcl::Screen().Width(), real.width());
    EXPECT_EQ(vcl::Screen().Height(), real.height());
}

// Runs each test with the three display variables unset and puts the environment back afterwards,
// so that results do not depend on how the test program was started and the changes do not leak
// into other tests.
class DisplayCheck : public ::testing::Test {
protected:
    static constexpr const char* kNames[] = { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" };
    void SetUp() override
    {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The value is copied into a string before unsetenv, since the pointer from getenv may
            // not outlast a change to the environment. The optional keeps an unset variable apart
            // from one set to an empty text.
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override
    {
        for (const auto& [name, value] : m_saved) {
            // A variable that was unset before must be removed again, because the test may have
            // set it.
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

namespace {

// A command line as main() gets it: the program path, then these arguments.
class CommandLine {
public:
    explicit CommandLine(std::vector<std::string> arguments)
        : m_arguments(std::move(arguments))
    {
        // The program name goes in before any pointer is taken; inserting later could move the
        // strings and leave the pointers in m_argv dangling.
        m_arguments.insert(m_arguments.begin(), "kesto");
        for (const auto& argument : m_arguments)
            m_argv.push_back(argument.c_str());
    }
    int Argc() const { return static_cast<int>(m_argv.size()); }
    const char* const* Argv() const { return m_argv.data(); }

private:
    // m_argv points into these strings, so they must stay unchanged for as long as Argv() is in
    // use.
    std::vector<std::string> m_arguments;
    std::vector<const char*> m_argv;
};

bool HasDisplayWith(std::vector<std::string> arguments)
{
    const CommandLine line(std::move(arguments));
    return win::HasDisplay(line.Argc(), line.Argv());
}

} // namespace

TEST_F(DisplayCheck, AnyOfTheThreeVariablesCountsButNotWhenEmpty)
{
    EXPECT_FALSE(HasDisplayWith({}));
    const std::pair<const char*, const char*> cases[] = {
        { "DISPLAY", ":0" },
        { "WAYLAND_DISPLAY", "wayland-0" },
        { "QT_QPA_PLATFORM", "offscreen" },
    };
    for (const auto& [name, value] : cases) {
        // Each variable is tried empty, then with a value, then removed, so that the next row
        // again starts with none set and a true answer can come only from the variable being
        // tried.
        setenv(name, "", 1);
        EXPECT_FALSE(HasDisplayWith({})) << name << " empty";
        setenv(name, value, 1);
        EXPECT_TRUE(HasDisplayWith({})) << name;
        unsetenv(name);
    }
    const std::string message = win::NoDisplayMessage();
    // The message must fit on one line and name a setting the user can try.
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_NE(message.find("QT_QPA_PLATFORM=offscreen"), std::string::npos);
}

TEST_F(DisplayCheck, TheToolkitsPlatformAndDisplayOptionsCountAsItReadsThem)
{
    const struct {
        std::vector<std::string> Arguments;
        const char* Options; // as the refusal of an unreachable display names them
    } cases[] = {
        { { "-platform", "offscreen" }, "-platform offscreen" },
        { { "--platform", "offscreen" }, "--platform offscreen" },
        { { "-display", ":1" }, "-display :1" },
        { { "/ih", "-display", ":1", "-reverse" }, "-display :1" },
        { { "-platform", "xcb", "-display", ":1" }, "-platform xcb -display :1" },
        // The value is the next argument whatever it looks like.
        { { "-platform", "-display" }, "-platform -display" },
        // No value: the toolkit chooses as without the option.
        { { "-platform" }, "" },
        { { "-display" }, "" },
        { { "-display", "" }, "" },
        // Not the toolkit's spelling of either option.
        { { "-platform=offscreen" }, "" },
        { { "---display", ":1" }, "" },
        { { "-Display", ":1" }, "" },
        { { "-platformtheme", "gtk3" }, "" },
        { { "display", ":1" }, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Arguments));
        const CommandLine line(c.Arguments);
        // The options come back in the order and spelling they were given, joined by spaces; "/ih"
        // and "-reverse" are passed over.
        EXPECT_EQ(win::DisplayOptions(line.Argc(), line.Argv()), c.Options);
        // With the environment cleared by SetUp, only the command line can supply a display, so
        // HasDisplay must be true exactly when the options text is not empty.
        EXPECT_EQ(HasDisplayWith(c.Arguments), *c.Options != '\0');
    }
    // Argument 0 is the program path, never an option.
    const char* const programOnly[] = { "-display", ":1" };
    // The count of 1 hides ":1" from the check and leaves "-display" standing in the program's
    // place.
    EXPECT_FALSE(win::HasDisplay(1, programOnly));

    // TearDown restores DISPLAY, so it need not be unset here.
    setenv("DISPLAY", ":7", 1);
    const std::string message = win::UnreachableDisplayMessage("-display :1");
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_NE(message.find("DISPLAY=\":7\""), std::string::npos) << message;
    EXPECT_NE(message.find("options \"-display :1\""), std::string::npos) << message;
    // With no options to report, the message leaves that part out altogether.
    EXPECT_EQ(win::UnreachableDisplayMessage("").find("options"), std::string::npos);
}

TEST(Placeholder, ParentTagHideAndFree)
{
    TWinControl control(nullptr);
    auto* root = new kol::TPlaceholder(nullptr, "Form");
    auto* child = new kol::TPlaceholder(root);
    root->SetTag(&control);
    // The tag is handed over explicitly; both placeholders then point at the same control, which
    // neither of them frees here.
    child->SetTag(root->Tag());
    EXPECT_EQ(child->Parent(), root);
    EXPECT_EQ(child->Tag(), &control);
    EXPECT_EQ(root->Caption(), "Form");
    EXPECT_TRUE(child->Caption().empty());
    child->Hide();
    EXPECT_FALSE(child->Visible());
    // The parent goes first: the child is only unlinked, and freeing it later is safe.
    kol::TPlaceholder::Free(root);
    // Free clears the caller's own pointer as well as deleting the object, so a second Free
    // through the same variable meets null.
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(child->Parent(), nullptr);
    kol::TPlaceholder::Free(child);
    EXPECT_EQ(child, nullptr);
    kol::TPlaceholder* none = nullptr;
    // Freeing a null pointer must do nothing; the check is simply that the call returns.
    kol::TPlaceholder::Free(none);
}

} // namespace
} // namespace kesto::test
