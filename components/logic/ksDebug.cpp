#include "components/logic/ksDebug.h"

#include "bridge/KindDescription.h"
#include "components/logic/ksDebugText.h"
#include "components/logic/ksDebugWindow.h"
#include "platform/kol/MessagePump.h"
#include "platform/kol/StrList.h"

#include <algorithm>
#include <string>

namespace kesto {
namespace {

constexpr const char* TimePlaceholder = "%time";
constexpr const char* TypePlaceholder = "%type";
constexpr const char* DataPlaceholder = "%data";

// A value of several items refers to items its sender keeps only while it passes.
bool IsMultiItem(const TData& value)
{
    return value.Kind != dkNull && value.NextData != nullptr;
}

// The kinds whose text is read from an object that may change or go after the value
// has passed.
bool TextComesFromAnObject(std::uint8_t kind)
{
    return kind == dkStream || kind == dkBitmap || kind == dkArray || kind == dkMatrix || kind == dkType;
}

} // namespace

TKSDebug::TKSDebug() = default;

TKSDebug::~TKSDebug()
{
    for (auto& point : m_points) {
        if (point.Row != NoRow)
            DebugWindow().RemoveRow(point.Row);
    }
}

void TKSDebug::Init(bool enabled)
{
    for (auto& point : m_points)
        point.Row = NoRow;
    if (!enabled)
        return;

    TDebugWindow& window = DebugWindow();
    window.Open();
    const std::array<const RefString*, 3> names { &WEName, &VDName, &ExtraName };
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        if (names[i]->empty())
            continue;
        TPointState& point = m_points[i];
        point.Row = window.AddRow(names[i]->view(), point.Row, [this, &point] { WriteCells(point); });
        if (LogSize > 0)
            point.Log = std::make_unique<kol::TStrList>();
        window.AttachLog(point.Row, point.Log.get());
    }
}

void TKSDebug::doTrace(TData& data, std::uint16_t)
{
    if (m_points[WEPoint].Row != NoRow)
        Trace(m_points[WEPoint], data);
    ForwardSame(data, onTrace);
}

void TKSDebug::Trace(TPointState& point, const TData& value)
{
    if (point.Row < 0 || Delay == 0)
        return;
    ++point.Count;
    // Only the latest value and the count can be seen, so the row is written once per
    // turn of the event loop, not once per value.
    if (point.Log) {
        RefString const valueText = TraceValueText(value);
        Keep(point, value, &valueText);
        AppendLogLine(point, value, valueText);
    } else {
        Keep(point, value, nullptr);
    }
    DebugWindow().RowChanged(point.Row);
    if (Pause)
        Wait();
}

void TKSDebug::Keep(TPointState& point, const TData& value, const RefString* valueText)
{
    if (valueText || IsMultiItem(value) || TextComesFromAnObject(value.Kind)) {
        point.TextsKept = true;
        point.LatestValueText = valueText ? *valueText : TraceValueText(value);
        point.LatestTypeText = TraceTypeText(value);
        return;
    }
    point.TextsKept = false;
    point.Latest = value;
    point.Latest.NextLink = nullptr;
    point.Latest.NextData = nullptr;
}

void TKSDebug::WriteCells(const TPointState& point) const
{
    if (point.Count == 0)
        return;
    TDebugWindow& window = DebugWindow();
    if (point.TextsKept) {
        window.SetCell(point.Row, TDebugWindow::ColValue, point.LatestValueText.view());
        window.SetCell(point.Row, TDebugWindow::ColType, point.LatestTypeText.view());
    } else {
        window.SetCell(point.Row, TDebugWindow::ColValue, TraceValueText(point.Latest).view());
        window.SetCell(point.Row, TDebugWindow::ColType, TraceTypeText(point.Latest).view());
    }
    window.SetCell(point.Row, TDebugWindow::ColCount, std::to_string(point.Count));
}

void TKSDebug::AppendLogLine(TPointState& point, const TData& value, const RefString& valueText)
{
    // In this order, each replacement resuming after what it inserted: a time or a type
    // never looks like a placeholder, but a value may, and it comes last so that it stays
    // as it is.
    RefString line = Format;
    ReplaceAll(line, TimePlaceholder, win::FormatTime(Clock(), TimePicture));
    ReplaceAll(line, TypePlaceholder, std::to_string(value.Kind));
    ReplaceAll(line, DataPlaceholder, valueText.view());
    point.Log->Add(line.view());
    if (point.Log->Count() > LogSize)
        point.Log->Delete(0);
}

void TKSDebug::Wait()
{
    // The pause is there for a person to read the row: it is written before the waiting
    // messages, its paint among them, are handled.
    DebugWindow().ShowChangedRows();
    kol::ProcessMessages();
    // An unsigned wait of a negative delay would hold the program for weeks.
    Sleep(static_cast<std::uint32_t>(std::max(Delay, 0)));
}

namespace {
const TPropertyDescription DebugProperties[] = {
    KESTO_DESCRIBE(Integer, &TKSDebug::Delay)("Delay", "0", "tracing only while not 0; with Pause, the wait after each trace in ms"),
    KESTO_DESCRIBE(Text, &TKSDebug::WEName)("WEName", "\"\"", "caption of the first point's row"),
    KESTO_DESCRIBE(Text, &TKSDebug::VDName)("VDName", "\"\"", "caption of the second point's row"),
    KESTO_DESCRIBE(Text, &TKSDebug::ExtraName)("ExtraName", "\"\"", "caption of the third point's row"),
    KESTO_DESCRIBE(Integer, &TKSDebug::LogSize)("LogSize", "0", "above 0: each named point keeps that many log lines"),
    KESTO_DESCRIBE(Text, &TKSDebug::Format)("Format", "\"\"", "a log line: %time, %type and %data"),
    [] {
        // After Init, which makes the rows without it.
        TPropertyDescription d = KESTO_DESCRIBE(Flag, &TKSDebug::Pause)("Pause", "false",
            "each trace ends by handling the waiting messages and waiting Delay");
        d.When = TAssignTime::AfterInit;
        return d;
    }(),
};
const TPointDescription DebugPoints[] = {
    KESTO_DESCRIBE(WorkPoint, &TKSDebug::doTrace)("doTrace", "shows the value in the trace window and forwards it"),
    KESTO_DESCRIBE(EventPoint, &TKSDebug::onTrace)("onTrace", "every value doTrace receives"),
};
} // namespace

const TKindDescription& TKSDebug::Kind()
{
    static const TKindDescription kind = [] {
        TKindDescription d = describe::Logic<TKSDebug>("Debug", "TKSDebug", "components/logic/ksDebug.h",
            DebugProperties, DebugPoints, "a probe on a link that shows every value in the trace window");
        d.InitCall = "Init(true)";
        d.Initialise = [](void* component) { static_cast<TKSDebug*>(component)->Init(true); };
        return d;
    }();
    return kind;
}

} // namespace kesto
