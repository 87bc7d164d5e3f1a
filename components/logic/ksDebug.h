#pragma once

#include "platform/win/LocalTime.h"
#include "platform/win/Sleep.h"
#include "runtime/Share.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace kesto {

struct TKindDescription;

namespace kol {
class TStrList;
}

// A probe on a link: every value that reaches doTrace is shown in the tracer's row of the
// shared "Debug" window (its text, its type and how many have passed) and then handed on
// to onTrace unchanged. Up to three named points get a row each; only the first traces.
class TKSDebug {
public:
    // How a schema file names, builds and links this kind (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    // The points, in the order their rows are added.
    enum TPoint { WEPoint = 0, VDPoint = 1, ExtraPoint = 2 };
    static constexpr std::int32_t NoRow = -1;
    static constexpr const char* TimePicture = "HH:mm:ss";

    TKSDebug();
    // Removes the tracer's rows from the trace window.
    ~TKSDebug();
    TKSDebug(const TKSDebug&) = delete;
    TKSDebug& operator=(const TKSDebug&) = delete;

    // Opens the trace window and adds a row for each named point; with `enabled` false the
    // tracer has no rows and only forwards.
    void Init(bool enabled);

    // Work point: traces the value in the first point's row, then forwards it to onTrace.
    // The link index is ignored.
    void doTrace(TData& data, std::uint16_t index);

    // Tracing happens only while Delay is not 0; with Pause set, each trace then handles
    // the waiting messages and waits Delay milliseconds (none when Delay is negative).
    std::int32_t Delay = 0;
    bool Pause = false;
    RefString WEName;
    RefString VDName;
    RefString ExtraName;
    // Above 0: each named point keeps its last LogSize lines made from Format, where
    // "%time", "%type" and "%data" stand for the local time, the type code and the value.
    std::int32_t LogSize = 0;
    RefString Format;
    TPointLink onTrace;

    // Where the time of a log line comes from and how the pause waits; tests replace them.
    std::function<win::TSystemTime()> Clock = win::GetLocalTime;
    std::function<void(std::uint32_t milliseconds)> Sleep = win::Sleep;

    std::int32_t Row(TPoint point) const { return m_points[point].Row; }
    std::int32_t Count(TPoint point) const { return m_points[point].Count; }
    // None when the point keeps no log.
    const kol::TStrList* Log(TPoint point) const { return m_points[point].Log.get(); }

private:
    struct TPointState {
        std::int32_t Row = NoRow;
        std::int32_t Count = 0;
        std::unique_ptr<kol::TStrList> Log;
        // What the row shows when it is next written: the latest value as it came, when
        // its texts cannot change later and are not made yet, or else its texts as they
        // were when it passed.
        TData Latest;
        bool TextsKept = false;
        RefString LatestValueText;
        RefString LatestTypeText;
    };

    void Trace(TPointState& point, const TData& value);
    void Keep(TPointState& point, const TData& value, const RefString* valueText);
    void WriteCells(const TPointState& point) const;
    void AppendLogLine(TPointState& point, const TData& value, const RefString& valueText);
    void Wait();

    std::array<TPointState, 3> m_points;
};

} // namespace kesto
