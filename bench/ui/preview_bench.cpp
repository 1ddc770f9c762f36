// The print preview of a long job: from the command to the first page drawn
// (layout, window, one page painted offscreen), and the process's peak
// memory, at 1x (3000 pages) and 4x (12000 pages) the components.
// Run: QT_QPA_PLATFORM=offscreen ./preview_bench
#include <QApplication>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bench/ManyComponents.h"
#include "document/SondrelDoc.h"
#include "printing/PageLayout.h"
#include "printing/PreviewPageWidget.h"
#include "printing/PrintPreviewWnd.h"

namespace {

constexpr int kComponentsPerScale = 1000;
constexpr int kPoints = 150;

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_PreviewFirstPage(benchmark::State& state)
{
    CSondrelDoc doc;
    fillCheckedJob(doc, kComponentsPerScale * int(state.range(0)), kPoints);
    const double before = peakMegabytes();
    int32_t pages = 0;
    for (auto _ : state) {
        const PageLayout layout(doc, doc.checkedIndices(), PrintSettings::defaults());
        CPrintPreviewWnd preview(layout);
        preview.show();
        const QPixmap shot = preview.pageWidget()->grab();
        benchmark::DoNotOptimize(shot.width());
        pages = layout.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["peakMB"] = peakMegabytes();
    state.counters["peakGrowthMB"] = peakMegabytes() - before;
}
BENCHMARK(BM_PreviewFirstPage)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
