/*
 * Shows a report-style list view with two fixed columns and appends the same sample row on each
 * doAdd. Init sets the style and the columns before the control is adopted and the base Init runs.
 * Of the messages passed to FireEventPoints, painting and mouse movement alone become events.
 */
#include "components/visual/ksListViewVCL.h"

#include "bridge/KindDescription.h"
#include "platform/vcl/ListView.h"
#include "platform/kol/Placeholder.h"

namespace kesto {

namespace {
// Names the control: TListView1, TListView2, ...
constexpr char KindWord[] = "TListView";
// One column is made for each entry, in this order.
constexpr const char* ColumnCaptions[] = { "Test1", "Test2" };
constexpr char RowCaption[] = "Full name: ";
constexpr char RowSubItem[] = "Country: ";
}

int TKSListViewVCL::s_count = 0;

TKSListViewVCL::TKSListViewVCL(kol::TPlaceholder* parentPlaceholder)
    : TWinVCL(parentPlaceholder)
{
    // Nothing is ever placed on a list view: its placeholder stays out of sight.
    GetPlaceholder()->Hide();
}

TKSListViewVCL::~TKSListViewVCL() = default;

void TKSListViewVCL::Init()
{
    m_listView = CreateNamedControl<vcl::TListView>(s_count, KindWord, TNaming::KindWord);
    m_listView->SetViewStyle(vcl::vsReport);
    m_listView->SetShowColumnHeaders(true);
    m_listView->SetRowSelect(true);
    vcl::TListColumns columns;
    for (const char* caption : ColumnCaptions)
        columns.Add().SetCaption(caption);
    m_listView->SetColumns(columns);
    AdoptControl(m_listView);
    TWinVCL::Init();
}

// The base version is not called, so other messages fire nothing here. Work linked to onPaint
// should not repaint this list, as that would bring the next WM_PAINT and fire it again.
void TKSListViewVCL::FireEventPoints(const vcl::TMessage& message)
{
    if (message.Msg == vcl::WM_PAINT)
        FireNull(onPaint);
    else if (message.Msg == vcl::WM_MOUSEMOVE)
        FireNull(onMouseMove);
}

void TKSListViewVCL::doAdd(TData&, std::uint16_t)
{
    if (!m_listView)
        return;
    // One update of the widget for the whole row, not one for each of its texts.
    vcl::TListItems& items = m_listView->Items();
    // The VCL counts these calls: each BeginUpdate needs its EndUpdate, or the list stops showing
    // changes.
    items.BeginUpdate();
    vcl::TListItem* row = items.Add();
    row->SetCaption(RowCaption);
    // Sub-items start at the second column, so this text stands under "Test2" and the caption
    // under "Test1".
    row->SubItems().Add(RowSubItem);
    items.EndUpdate();
}

namespace {
const TPropertyDescription ListViewProperties[] = {
    KESTO_DESCRIBE(Text, &TKSListViewVCL::Delimiter)("Delimiter", "\"\"", "kept; nothing reads it"),
    KESTO_DESCRIBE(Lines, &TKSListViewVCL::Headers)("Headers", "\"\"", "column captions and widths, caption=width per line; Init makes no column"),
};
const TPointDescription ListViewPoints[] = {
    KESTO_DESCRIBE(WorkPoint, &TKSListViewVCL::doAdd)("doAdd", "adds one sample row"),
};
} // namespace

const TKindDescription& TKSListViewVCL::Kind()
{
    static const TKindDescription kind = describe::Visual<TKSListViewVCL>("ListView", "TKSListViewVCL",
        "components/visual/ksListViewVCL.h", ListViewProperties, ListViewPoints, "a report-style list view");
    return kind;
}

} // namespace kesto
