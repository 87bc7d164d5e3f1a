// The scene of the trace window cases: a tracer on a link, whose shared "Debug" window
// opens beside the form where the registry of the current user ($XDG_CONFIG_HOME) puts it.
#include "tests/xreal/Probe.h"

#include "components/logic/ksDebug.h"
#include "components/logic/ksDebugWindow.h"
#include "platform/kol/Form.h"
#include "platform/kol/ListView.h"

#include <QWidget>

#include <memory>
#include <string>

namespace kesto::xreal {
namespace {

std::string Geometry()
{
    const kol::TForm* window = DebugWindow().Window();
    return std::to_string(window->Left()) + " " + std::to_string(window->Top()) + " "
        + std::to_string(window->Width()) + " " + std::to_string(window->Height());
}

std::string ColumnWidths()
{
    const kol::TListView* list = DebugWindow().ListView();
    std::string widths;
    for (int column = 0; column < list->ColumnCount(); ++column)
        widths += (column ? " " : "") + std::to_string(list->ColumnWidth(column));
    return widths;
}

void BuildDebugScene(TProbe& probe)
{
    // Like the form's components, the tracer lives until the process ends.
    static auto* tracer = new TKSDebug();
    tracer->Delay = 100;
    tracer->WEName = "DebugWEPoint";
    tracer->VDName = "DebugVDPoint";
    tracer->Format = "%time Type = %type : %data";
    tracer->Init(true);
    probe.WatchPoint(tracer->onTrace, "Debug.onTrace");

    probe.State("Debug.window", [] { return std::to_string(DebugWindow().Window()->Widget()->winId()); });
    probe.State("Debug.visible", [] { return std::string(DebugWindow().Window()->Visible() ? "1" : "0"); });
    probe.State("Debug.geometry", Geometry);
    probe.State("Debug.columns", ColumnWidths);
}

const TScene Scene("debug", BuildDebugScene);

} // namespace
} // namespace kesto::xreal
