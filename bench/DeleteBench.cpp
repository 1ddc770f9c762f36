// Mass deletions in the document: every one of 20000 components (each one a
// step of its own in the undo history), and 20000 points of one component.
#include <benchmark/benchmark.h>
#include <numeric>

#include "ManyComponents.h"
#include "document/SondrelDoc.h"

namespace {

constexpr int kMany = 20000;

std::vector<int32_t> allLines(int count)
{
    std::vector<int32_t> lines(static_cast<std::size_t>(count));
    std::iota(lines.begin(), lines.end(), 0);
    return lines;
}

void BM_DeleteAllComponents(benchmark::State& state)
{
    const std::vector<int32_t> lines = allLines(kMany);
    for (auto _ : state) {
        state.PauseTiming();
        CSondrelDoc doc;
        doc.replaceComponents(manyComponents(kMany, 10));
        state.ResumeTiming();
        doc.deleteComponents(lines);
        benchmark::DoNotOptimize(doc.componentCount());
    }
}
BENCHMARK(BM_DeleteAllComponents)->Unit(benchmark::kMillisecond);

void BM_DeleteAllPoints(benchmark::State& state)
{
    const std::vector<int32_t> points = allLines(kMany);
    for (auto _ : state) {
        state.PauseTiming();
        CSondrelDoc doc;
        doc.replaceComponents(manyComponents(1, kMany));
        state.ResumeTiming();
        doc.deletePoints(points);
        benchmark::DoNotOptimize(doc.component(0).pointCount);
    }
}
BENCHMARK(BM_DeleteAllPoints)->Unit(benchmark::kMillisecond);

}  // namespace
