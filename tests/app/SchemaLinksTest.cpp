// The test form's links, record by record: each event point and data point
// names the work point or var point, the component and the index of its row
// in the links table. Many of them cannot be told apart by what the form then
// shows (the two radio buttons' holders would show the same label crossed
// over; the receivers ignore the indexes), so they are read back here.

#include "app/ksChildGroupBoxVCL_1B99E40.h"
#include "app/ksEditMulti.h"
#include "app/ksMultiElement.h"
#include "app/ksSimpleForm_1B28190.h"
#include "app/Kesto.h"
#include "components/logic/ksCounter.h"
#include "components/logic/ksDebug.h"
#include "components/logic/ksDebugWindow.h"
#include "components/logic/ksDoData.h"
#include "components/logic/ksFormatStr.h"
#include "components/logic/ksHub.h"
#include "components/visual/ksButtonVCL.h"
#include "components/visual/ksCheckBoxVCL.h"
#include "components/visual/ksEditVCL.h"
#include "components/visual/ksLabelVCL.h"
#include "components/visual/ksListBoxVCL.h"
#include "components/visual/ksListViewVCL.h"
#include "components/visual/ksMemoVCL.h"
#include "components/visual/ksProgressBarVCL.h"
#include "components/visual/ksRadioButtonVCL.h"
#include "components/visual/ksStatusBarVCL.h"
#include "components/visual/ksTabControlVCL.h"
#include "components/visual/ksToolBarVCL.h"
#include "components/visual/ksTrackBarVCL.h"
#include "platform/vcl/Application.h"
#include "tests/app/SchemaRootFixture.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kesto {
namespace {

// The record MakeLink builds for this row.
template <auto Method, class Target>
TPointLink Expected(Target* target, std::uint16_t index = 0)
{
    // The record is zeroed first, so a field that MakeLink leaves alone still has a defined value.
    // As MakeLink builds the expected side too, the comparison checks which method, target and
    // index were chosen, not how a link is encoded.
    TPointLink link {};
    MakeLink<Method>(index, link, target);
    return link;
}

// Made refers to the live link inside the form, so a row must not outlive the root. Expected is a
// copy made for the row.
struct TLinkRow {
    const char* Name;
    const TPointLink& Made;
    TPointLink Expected;
};

using SchemaLinksTest = apptest::SchemaRootTest;
// The macro names apptest without its outer namespace, so it has to be used inside kesto. The
// TEST_P cases below run once for each form it lists.
KESTO_BOTH_TEST_FORMS(SchemaLinksTest);

// The names in the rows count points from 1 and the containers from 0, so "Hub.onEvent2" is
// onEvent.at(1). The use of at() turns a missing point into an exception instead of a read past
// the end.
TEST_P(SchemaLinksTest, EveryLinkNamesItsPointComponentAndIndex)
{
    auto& r = *root;
    const apptest::TGroupView* group = &r.GroupSchema;
    // The radio buttons and holders are crossed by number but not by effect: Radio1 fires
    // DataHolder2, whose Data reads Radio1's State, and Radio2 does the same through DataHolder1.
    // Most rows expect index 0, the default; the exceptions are ClearButton with 1 and the list
    // box's doText with 3.
    const TLinkRow rows[] = {
        { "AddButton.onPress", r.AddButton->onPress, Expected<&TKSHub::doEvent>(r.Hub) },
        { "Edit.onChange", r.Edit->onChange, Expected<&TKSMemoVCL::doAdd>(r.Memo) },
        { "CheckBox.onCheck", r.CheckBox->onCheck, Expected<&TKSLabelVCL::doText>(r.Label) },
        { "Radio1.onSelect", r.Radio1->onSelect, Expected<&TKSDoData::doData>(r.DataHolder2) },
        { "Radio2.onSelect", r.Radio2->onSelect, Expected<&TKSDoData::doData>(r.DataHolder1) },
        { "TrackBar.onChange", r.TrackBar->onChange, Expected<&TKSProgressBarVCL::doPosition>(r.ProgressBar) },
        { "DataHolder1.onEventData", r.DataHolder1->onEventData, Expected<&TKSLabelVCL::doText>(r.Label) },
        { "DataHolder1.Data", r.DataHolder1->Data, Expected<&TKSRadioButtonVCL::State>(r.Radio2) },
        { "DataHolder2.onEventData", r.DataHolder2->onEventData, Expected<&TKSLabelVCL::doText>(r.Label) },
        { "DataHolder2.Data", r.DataHolder2->Data, Expected<&TKSRadioButtonVCL::State>(r.Radio1) },
        { "GroupElement.onEvent1", r.GroupElement->onEvent.at(0), Expected<&TKSListViewVCL::doAdd>(r.ListView) },
        { "Formatter.onString", r.Formatter->onString, Expected<&TKSDebug::doTrace>(r.Debug) },
        { "Formatter.Str2", r.Formatter->Str.at(1), Expected<&TKSCounter::Count>(r.Counter) },
        { "Hub.onEvent1", r.Hub->onEvent.at(0), Expected<&TKSCounter::doNext>(r.Counter) },
        { "Hub.onEvent2", r.Hub->onEvent.at(1), Expected<&TKSFormatStr::doString>(r.Formatter) },
        { "Hub.onEvent3", r.Hub->onEvent.at(2), Expected<&TKSStatusBarVCL::doText>(r.StatusBar) },
        { "ClearButton.onPress", r.ClearButton->onPress, Expected<&TKSMemoVCL::doClear>(r.Memo, 1) },
        { "ListBoxButton.onPress", r.ListBoxButton->onPress, Expected<&TKSDoData::doData>(r.DataHolder3) },
        { "DataHolder3.onEventData", r.DataHolder3->onEventData, Expected<&TKSListBoxVCL::doText>(r.ListBox, 3) },
        { "DataHolder3.Data", r.DataHolder3->Data, Expected<&TKSMemoVCL::Text>(r.Memo) },
        { "ToolBar.onClick", r.ToolBar->onClick, Expected<&TKSLabelVCL::doText>(r.Label) },
        { "TabControl.onChange", r.TabControl->onChange, Expected<&TKSEditVCL::doText>(r.Edit) },
        { "Debug.onTrace", r.Debug->onTrace, Expected<&TKSMemoVCL::doAdd>(r.Memo) },
        { "nested Add ListView.onPress", group->Button->onPress,
            Expected<&TKSEditMulti::doOuterEvent>(r.GroupElement->GetPort()) },
    };
    // The fields are compared one by one, so a failure tells whether the method, the component or
    // the index is off, and the trace adds the row's name. A failed row does not stop the rest.
    for (const TLinkRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(row.Made.Method, row.Expected.Method);
        EXPECT_EQ(row.Made.Target, row.Expected.Target);
        EXPECT_EQ(row.Made.Index, row.Expected.Index);
        // Compared with a plain zero and not with the expected record, so this holds whatever
        // MakeLink writes there.
        EXPECT_EQ(row.Made.Reserved, 0u);
    }
}

TEST_P(SchemaLinksTest, EverythingElseStaysUnset)
{
    auto& r = *root;
    // Pointers to the form's own points, because a vector of pairs filled from a list would
    // otherwise hold copies of the links. Formatter.Str1 is listed here while Str2 is linked to
    // the counter in the test above.
    const std::vector<std::pair<const char*, const TPointLink*>> unset = {
        { "Form.CloseQuery", &r.Form->CloseQuery },
        { "Form.onClose", &r.Form->onClose },
        { "Form.onCreate", &r.Form->onCreate },
        { "Formatter.Str1", &r.Formatter->Str.at(0) },
        { "Counter.onCount", &r.Counter->onCount },
        { "AddButton.Data", &r.AddButton->Data },
        { "ClearButton.Data", &r.ClearButton->Data },
        { "ListBoxButton.Data", &r.ListBoxButton->Data },
        { "Edit.Str", &r.Edit->Str },
        { "Edit.onEnterKey", &r.Edit->onEnterKey },
        { "Label.Str", &r.Label->Str },
        { "Label.onPress", &r.Label->onPress },
        { "Memo.onChange", &r.Memo->onChange },
        { "ListBox.onChange", &r.ListBox->onChange },
        { "ListBox.onClick", &r.ListBox->onClick },
        { "AddButton.onClick", &r.AddButton->onClick },
        { "Memo.onKeyDown", &r.Memo->onKeyDown },
        { "Edit.onMouseEnter", &r.Edit->onMouseEnter },
    };
    for (auto const& [name, link] : unset) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(link->IsSet());
    }
    // The sizes close the gap that the two lists leave: an extra event point on the hub, or a
    // third Str on the formatter, would appear in neither. All three hub points are linked; of the
    // two Str points one is linked and one is unset.
    EXPECT_EQ(r.Hub->onEvent.size(), 3u);
    EXPECT_EQ(r.Formatter->Str.size(), 2u);
}

} // namespace
} // namespace kesto
