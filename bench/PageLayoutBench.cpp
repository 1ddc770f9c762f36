// Laying out a long print job: counting its pages and composing every page's
// display list, at 1x, 2x and 4x the components (1x: 1000 components of 150
// points, 3000 pages); and composing the first page against the last.
#include <benchmark/benchmark.h>

#include "ManyComponents.h"
#include "document/SondrelDoc.h"
#include "printing/PageLayout.h"

namespace {

constexpr int kComponentsPerScale = 1000;
constexpr int kPoints = 150;

void BM_LayoutEveryPage(benchmark::State& state)
{
    CSondrelDoc doc;
    fillCheckedJob(doc, kComponentsPerScale * int(state.range(0)), kPoints);
    int32_t pages = 0;
    std::size_t items = 0;
    for (auto _ : state) {
        const PageLayout layout(doc, doc.checkedIndices(), PrintSettings::defaults());
        pages = layout.pageCount();
        for (int32_t p = 1; p <= pages; ++p) {
            const PageDisplayList list = layout.page(p);
            items += list.lines.size() + list.texts.size();
        }
    }
    benchmark::DoNotOptimize(items);
    state.counters["pages"] = pages;
    state.counters["pages/s"] = benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LayoutEveryPage)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_CountPages(benchmark::State& state)
{
    CSondrelDoc doc;
    fillCheckedJob(doc, kComponentsPerScale * int(state.range(0)), kPoints);
    for (auto _ : state) {
        const PageLayout layout(doc, doc.checkedIndices(), PrintSettings::defaults());
        benchmark::DoNotOptimize(layout.pageCount());
    }
}
BENCHMARK(BM_CountPages)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// Arg 0: page 1; arg 1: the last page of a 12000-page job.
void BM_ComposeOnePage(benchmark::State& state)
{
    CSondrelDoc doc;
    fillCheckedJob(doc, kComponentsPerScale * 4, kPoints);
    const PageLayout layout(doc, doc.checkedIndices(), PrintSettings::defaults());
    const int32_t page = state.range(0) == 0 ? 1 : layout.pageCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(layout.page(page));
    state.counters["page"] = page;
}
BENCHMARK(BM_ComposeOnePage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
