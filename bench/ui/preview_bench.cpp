// The print preview of a long job: from the command to the first page drawn
// (layout, window, one page painted offscreen), and the process's peak
// memory, at 1x (3000 pages) and 4x (12000 pages) the components; then,
// in an open preview of 3000 pages, one step to the next page and one jump
// with the go-to box, each until the window has painted the new page.
// Run: QT_QPA_PLATFORM=offscreen ./preview_bench
#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bench/ManyComponents.h"
#include "document/SondrelDoc.h"
#include "platform/commands/CommandServices.h"
#include "printing/PageLayout.h"
#include "printing/ui/PreviewPageWidget.h"
#include "printing/ui/PrintPreviewWnd.h"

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
    const CommandServices services;
    fillCheckedJob(doc, kComponentsPerScale * int(state.range(0)), kPoints);
    const double before = peakMegabytes();
    int32_t pages = 0;
    for (auto _ : state) {
        const PageLayout layout(doc, doc.checkedIndices(), PrintSettings::defaults());
        CPrintPreviewWnd preview(layout, services);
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

// An open preview of the 3000-page job, shown and painted once.
struct OpenPreview {
    OpenPreview() : layout(doc, filledJob(doc), PrintSettings::defaults()), window(layout, services)
    {
        window.resize(1280, 1000);
        window.show();
        QApplication::processEvents();
    }
    // Lets the window handle what the step posted and paint what changed,
    // as one frame of the event loop does.
    static void paintFrame() { QApplication::processEvents(); }
    // Fills the document with the job; its print list.
    static std::vector<int32_t> filledJob(CSondrelDoc& doc)
    {
        fillCheckedJob(doc, kComponentsPerScale, kPoints);
        return doc.checkedIndices();
    }

    CSondrelDoc doc;
    CommandServices services;
    PageLayout layout;
    CPrintPreviewWnd window;
};

QPushButton* buttonNamed(const CPrintPreviewWnd& window, const QString& text)
{
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

void BM_PreviewNextPage(benchmark::State& state)
{
    OpenPreview preview;
    QPushButton* next = buttonNamed(preview.window, QStringLiteral("下一页(&N)"));
    QSpinBox* goTo = preview.window.findChild<QSpinBox*>(QStringLiteral("goToPage"));
    for (auto _ : state) {
        if (preview.window.currentPage() == preview.layout.pageCount()) {
            state.PauseTiming();
            goTo->setValue(1);
            OpenPreview::paintFrame();
            state.ResumeTiming();
        }
        next->click();
        OpenPreview::paintFrame();
    }
    state.counters["pages"] = preview.layout.pageCount();
    state.counters["zoom"] = preview.window.pageWidget()->zoom();  // the whole page fitted
}
BENCHMARK(BM_PreviewNextPage)->Unit(benchmark::kMillisecond);

void BM_PreviewGoToPage(benchmark::State& state)
{
    OpenPreview preview;
    QSpinBox* goTo = preview.window.findChild<QSpinBox*>(QStringLiteral("goToPage"));
    const int pages = preview.layout.pageCount();
    int page = 1;
    for (auto _ : state) {
        page = (page + 997) % pages + 1;  // far jumps both ways
        goTo->setValue(page);
        OpenPreview::paintFrame();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PreviewGoToPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
