// The project summary window under GB 50204-2015: judging the checked
// components, filling the table and drawing the window with its histogram,
// for 20000 components of 50 points and for one component of 1,000,000
// points; the histogram alone, drawn again; and the list's slab verdicts.
#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include "bench/ManyComponents.h"
#include "document/SondrelDoc.h"
#include "views/DeviationHistogram.h"
#include "views/ProjectSummaryWindow.h"
#include "views/WorkSpaceDlg.h"

namespace {

void fill(CSondrelDoc& doc, int components, int points)
{
    fillCheckedJob(doc, components, points);
    doc.setAcceptanceRule(AcceptanceRule::gb50204());
}

void BM_OpenSummaryWindow(benchmark::State& state)
{
    CSondrelDoc doc;
    fill(doc, int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        CProjectSummaryWindow window(doc);
        window.resize(1000, 800);
        window.refresh();
        window.show();
        const QPixmap picture = window.grab();
        benchmark::DoNotOptimize(picture.cacheKey());
    }
}
BENCHMARK(BM_OpenSummaryWindow)->Args({20000, 50})->Args({1, 1000000})->Unit(benchmark::kMillisecond);

void BM_DrawHistogram(benchmark::State& state)
{
    CSondrelDoc doc;
    fill(doc, int(state.range(0)), int(state.range(1)));
    CDeviationHistogram histogram;
    histogram.resize(1000, 400);
    histogram.showSummary(ProjectSummary::of(doc, doc.acceptanceRule()));
    for (auto _ : state) {
        const QPixmap picture = histogram.grab();
        benchmark::DoNotOptimize(picture.cacheKey());
    }
}
BENCHMARK(BM_DrawHistogram)->Args({20000, 50})->Args({1, 1000000})->Unit(benchmark::kMillisecond);

// The component list's slab verdicts, as every change of the document
// refreshes them under a slab rule: 20000 components of 50 points.
void BM_ListVerdicts(benchmark::State& state)
{
    CSondrelDoc doc;
    fill(doc, 20000, 50);
    CWorkSpaceDlg list(doc);
    list.rebuild();
    for (auto _ : state)
        list.showVerdicts();
}
BENCHMARK(BM_ListVerdicts)->Unit(benchmark::kMillisecond);

}  // namespace
