// The project summary of a large survey: 20000 components of 50 points, and
// one component of 1,000,000 points, under the per-point rule and the
// GB 50204 slab rule. The last case spreads the deviations over the whole
// 32-bit range, so the histogram sorts instead of counting per millimetre.
#include <benchmark/benchmark.h>

#include "ManyComponents.h"
#include "document/ProjectSummary.h"
#include "document/SondrelDoc.h"

namespace {

// One checked component of `points` values; `spread` is the range of its
// deviations from the design (120).
void fillOneComponent(CSondrelDoc& doc, int points, uint32_t spread)
{
    std::vector<ComponentRecord> records = manyComponents(1, points);
    ComponentRecord& r = records.front();
    r.checkFlag = 1;
    uint32_t x = 12345;
    for (int p = 0; p < points; ++p) {
        x = x * 1664525u + 1013904223u;  // a fixed pseudo-random sequence
        r.values[std::size_t(p)] = int32_t(int64_t(120) + int64_t(x % spread) - int64_t(spread / 2));
    }
    doc.replaceComponents(std::move(records));
}

void run(benchmark::State& state, const CSondrelDoc& doc, const AcceptanceRule& rule)
{
    std::size_t bins = 0;
    for (auto _ : state) {
        const ProjectSummary summary = ProjectSummary::of(doc, rule);
        bins = summary.histogram.size();
        benchmark::DoNotOptimize(summary.passingPoints);
    }
    state.counters["bins"] = double(bins);
}

void BM_Summary20000x50(benchmark::State& state)
{
    CSondrelDoc doc;
    fillCheckedJob(doc, 20000, 50);
    run(state, doc, state.range(0) == 0 ? AcceptanceRule::perPoint() : AcceptanceRule::gb50204());
}
BENCHMARK(BM_Summary20000x50)->Arg(0)->Arg(1)->ArgName("gb")->Unit(benchmark::kMillisecond);

void BM_SummaryOneMillionPoints(benchmark::State& state)
{
    CSondrelDoc doc;
    fillOneComponent(doc, 1000000, 81);
    run(state, doc, state.range(0) == 0 ? AcceptanceRule::perPoint() : AcceptanceRule::gb50204());
}
BENCHMARK(BM_SummaryOneMillionPoints)->Arg(0)->Arg(1)->ArgName("gb")->Unit(benchmark::kMillisecond);

void BM_SummaryOneMillionScatteredPoints(benchmark::State& state)
{
    CSondrelDoc doc;
    fillOneComponent(doc, 1000000, 4000000000u);
    run(state, doc, AcceptanceRule::gb50204());
}
BENCHMARK(BM_SummaryOneMillionScatteredPoints)->Unit(benchmark::kMillisecond);

} // namespace
