// Rows added in bulk to the list view through its work point, beside the same
// rows added straight to a bare QTreeWidget in the same run: N calls of
// doAdd, each appending the row "Full name: " / "Country: ", then the events
// they queued (layout, paint) processed, which is what the user waits for.
// The peer is a QTreeWidget set up as the list view sets up its own (report
// style, the two columns "Test1" and "Test2", no branches, uniform rows, whole
// rows selected) at the same place in a window of the same size, filled the way a Qt programmer
// adds a row: one QTreeWidgetItem made with both texts (converted from UTF-8,
// as the list view converts its own) and appended. Both are
// shown on an offscreen screen at the list view's size in the test form, and
// both are emptied, outside the timing, before every iteration.

#include "bench/support/FairPeer.h"
#include "components/visual/ksListViewVCL.h"
#include "platform/vcl/ListView.h"
#include "runtime/Share.h"
#include "tests/support/VisualSetup.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace kesto;

namespace {

constexpr int ViewWidth = 330;
constexpr int ViewHeight = 285;
// The texts doAdd writes; the peer converts them from UTF-8 as the list view does.
constexpr const char* RowCaption = "Full name: ";
constexpr const char* RowSubItem = "Country: ";

struct Component {
    Component()
    {
        host.form->Show();
        view = visualtest::MakeComponent<TKSListViewVCL>(host.root.get(), 0, 0, ViewWidth, ViewHeight);
        QCoreApplication::processEvents();
    }

    visualtest::TFormHost host;
    std::unique_ptr<TKSListViewVCL> view;
};

struct Bare {
    Bare()
    {
        frame.resize(visualtest::TFormHost::FormWidth, visualtest::TFormHost::FormHeight);
        // The form's font: rows of its height, as many of them on the screen as in the list view.
        frame.setFont(kesto::bench::DialogFont());
        tree = new QTreeWidget(&frame);
        tree->setGeometry(0, 0, ViewWidth, ViewHeight);
        tree->setRootIsDecorated(false);
        tree->setItemsExpandable(false);
        tree->setUniformRowHeights(true);
        tree->setSelectionMode(QAbstractItemView::SingleSelection);
        tree->setSelectionBehavior(QAbstractItemView::SelectRows);
        tree->setAllColumnsShowFocus(true);
        tree->header()->setSectionsMovable(false);
        tree->header()->setStretchLastSection(false);
        tree->setColumnCount(2);
        tree->setHeaderLabels({ QStringLiteral("Test1"), QStringLiteral("Test2") });
        frame.show();
        QCoreApplication::processEvents();
    }

    QWidget frame;
    QTreeWidget* tree = nullptr;
};

// Made in main, after the application and gone before it.
Component* TheComponent = nullptr;
Bare* TheBare = nullptr;

void BM_ListViewDoAdd(benchmark::State& state)
{
    Component& component = *TheComponent;
    auto const rows = static_cast<int>(state.range(0));
    DispatchOn();
    TData data;
    for (auto _ : state) {
        state.PauseTiming();
        component.view->ListView()->Items().Clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        for (int i = 0; i < rows; ++i)
            component.view->doAdd(data, 0);
        QCoreApplication::processEvents();
    }
    DispatchOff();
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ListViewDoAdd)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

// The peer: the same rows on the bare widget.
void BM_TreeWidgetAddRows(benchmark::State& state)
{
    Bare& bare = *TheBare;
    auto const rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        bare.tree->clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        for (int i = 0; i < rows; ++i)
            bare.tree->addTopLevelItem(new QTreeWidgetItem(QStringList { QString::fromUtf8(RowCaption), QString::fromUtf8(RowSubItem) }));
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_TreeWidgetAddRows)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

// Both must paint rows of one height, so as many rows of each at every paint.
bool SameRowHeights(Component& component, Bare& bare)
{
    TData data;
    component.view->doAdd(data, 0);
    bare.tree->addTopLevelItem(new QTreeWidgetItem(QStringList { QString::fromUtf8(RowCaption), QString::fromUtf8(RowSubItem) }));
    QCoreApplication::processEvents();
    auto* view = qobject_cast<QTreeWidget*>(component.view->ListView()->Widget());
    bool const same = view && view->topLevelItemCount() == 1
        && view->visualItemRect(view->topLevelItem(0)).height() == bare.tree->visualItemRect(bare.tree->topLevelItem(0)).height();
    component.view->ListView()->Items().Clear();
    bare.tree->clear();
    QCoreApplication::processEvents();
    return same;
}

} // namespace

int main(int argc, char** argv)
{
    // The widgets need a screen, not a display.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    auto component = std::make_unique<Component>();
    auto bare = std::make_unique<Bare>();
    TheComponent = component.get();
    TheBare = bare.get();
    if (!SameRowHeights(*component, *bare)) {
        std::fprintf(stderr, "the list view and the bare tree show rows of different heights\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
