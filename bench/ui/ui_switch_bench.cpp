// Making another component current with components of 20000 points: the
// list click, the table, panel and chart refreshed, and the panes painted
// once offscreen. The comparison fills a QTableWidget with an item per cell.
#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

#include "app/MainFrm.h"
#include "app/Sondrel.h"
#include "platform/gbk/GbkCodec.h"
#include "document/SondrelDoc.h"
#include "views/CheckListBox.h"
#include "views/WorkSpaceDlg.h"

namespace {

// Every component holds this many points, and the switch cycles through kComponents of them.
constexpr int kPoints = 20000;
constexpr int kComponents = 4;

// Values are 110 + (7i + index) mod 25, so they lie in 110..134 and differ per component; numbers
// run from 1 to kPoints. Capacity is set before the values and numbers are written by index.
ComponentRecord bigComponent(int index)
{
    ComponentRecord c;
    char name[16];
    std::snprintf(name, sizeof name, "C%d", index);
    GbkCodec::setField(c.name, ComponentRecord::kNameWidth, name);
    c.design = 120;
    c.plusDeviation = 8;
    c.minusDeviation = -5;
    c.setCapacity(kPoints);
    c.pointCount = kPoints;
    for (int i = 0; i < kPoints; ++i) {
        c.values[std::size_t(i)] = 110 + (i * 7 + index) % 25;
        c.numbers[std::size_t(i)] = i + 1;
    }
    return c;
}

// Starts the application with its main window shown at 1280 × 1000 and loads the components. It
// then drains the event queue so the window is up to date before any timing starts.
struct Window {
    Window()
    {
        app = std::make_unique<CSondrelApp>();
        app->initInstance({}, false);
        app->mainFrame()->resize(1280, 1000);
        app->mainFrame()->show();
        std::vector<ComponentRecord> components;
        for (int i = 0; i < kComponents; ++i)
            components.push_back(bigComponent(i));
        app->document().replaceComponents(std::move(components));
        app->document().notifyChanged();
        QApplication::processEvents();
    }
    std::unique_ptr<CSondrelApp> app;
};

void paintOnce(QWidget* widget)
{
    const QPixmap picture = widget->grab();
    benchmark::DoNotOptimize(picture.cacheKey());
}

void BM_SwitchComponent(benchmark::State& state)
{
    Window window;
    CMainFrame* frame = window.app->mainFrame();
    CCheckListBox* list = frame->workspace()->list();
    int next = 0;
    for (auto _ : state) {
        // With 4 components the current row goes 1, 2, 3, 0, …, so every iteration changes the
        // component.
        next = (next + 1) % kComponents;
        list->setCurrentRow(next, QItemSelectionModel::ClearAndSelect);
        // Grabbing the central widget paints the panes once offscreen.
        paintOnce(frame->centralWidget());
    }
    // After the loop, the document's current component must be the row last set.
    if (window.app->document().selection().current != next)
        state.SkipWithError("the list did not change the current component");
    window.app->document().setModifiedFlag(false);
}
BENCHMARK(BM_SwitchComponent)->Unit(benchmark::kMillisecond);

// The same table filled the old way: one item object per cell.
void fillItemTable(QTableWidget& table, const ComponentRecord& c)
{
    // Rows are the points plus 40 blank ones. The five cells of a point hold its number padded to
    // five digits, the value, the deviation, the deviation as a percentage of design, and
    // judgePoint's mark. For example, number 7 with value 125 and design 120 gives 00007, 125, 5,
    // 4.17%.
    table.clearContents();
    table.setRowCount(c.pointCount + 40);
    for (int r = 0; r < c.pointCount; ++r) {
        const int v = c.values[std::size_t(r)];
        const QString texts[] = {QString::asprintf("%05d", c.numbers[std::size_t(r)]), QString::number(v),
                                 QString::number(v - c.design),
                                 QString::asprintf("%0.2f%%", (v - c.design) * 100.0 / c.design),
                                 judgePoint(c, v) == PointJudgement::Qualified ? QStringLiteral("√")
                                                                            : QStringLiteral("×")};
        // Each point's row also gets a vertical header item with its 1-based index.
        table.setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(r + 1)));
        for (int col = 0; col < 5; ++col) {
            auto* item = new QTableWidgetItem(texts[col]);
            item->setTextAlignment(Qt::AlignCenter);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (col == 4) {
                // Verdict cells show green text for √ and red for ×, on light grey.
                item->setForeground(texts[4] == QStringLiteral("√") ? QColor(0, 255, 0) : QColor(255, 0, 0));
                item->setBackground(QColor(240, 240, 240));
            }
            table.setItem(r, col, item);
        }
    }
    for (int r = c.pointCount; r < c.pointCount + 40; ++r)
        for (int col = 0; col < 5; ++col)
            table.setItem(r, col, new QTableWidgetItem(QStringLiteral("   ")));
}

void BM_ItemPerCellTable(benchmark::State& state)
{
    std::vector<ComponentRecord> components;
    for (int i = 0; i < kComponents; ++i)
        components.push_back(bigComponent(i));
    QTableWidget table(0, 5);
    // Rows are fixed at 20 pixels in a table 465 pixels high, which bounds how many rows each
    // paint draws.
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.verticalHeader()->setDefaultSectionSize(20);
    table.resize(1000, 465);
    table.show();
    int next = 0;
    for (auto _ : state) {
        // Each iteration refills the whole table from another component and paints it once. This
        // is the cost the switch benchmark is compared with.
        next = (next + 1) % kComponents;
        fillItemTable(table, components[std::size_t(next)]);
        paintOnce(&table);
    }
}
BENCHMARK(BM_ItemPerCellTable)->Unit(benchmark::kMillisecond);

}  // namespace
