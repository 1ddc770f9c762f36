// Recording check-flag snapshots into a full history while the components
// hold 20000 points each.
#include <benchmark/benchmark.h>

#include "document/SondrelDoc.h"

namespace {

void BM_RecordCheckFlags(benchmark::State& state)
{
    CSondrelDoc doc;
    std::vector<ComponentRecord> records(2);
    for (ComponentRecord& r : records) {
        r.values.assign(20000, 120);
        r.numbers.assign(20000, 1);
        r.pointCount = 20000;
    }
    doc.replaceComponents(std::move(records));
    doc.selection().selectedPoint = 0;
    for (int i = 0; i < 100; ++i)
        doc.editPoint(i, i);  // a full history of 20000-point snapshots
    for (auto _ : state) {
        for (int i = 0; i < 20000; ++i)
            doc.recordCheckFlag(i & 1, 0);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 20000);
}

} // namespace

BENCHMARK(BM_RecordCheckFlags)->Unit(benchmark::kMicrosecond);

namespace {

// Undoing and redoing a point edit and a check mark: the cost must not grow
// with the number of components the document holds.
void BM_UndoRedo(benchmark::State& state)
{
    CSondrelDoc doc;
    std::vector<ComponentRecord> records(std::size_t(state.range(0)));
    for (ComponentRecord& r : records) {
        r.values.assign(100, 120);
        r.numbers.assign(100, 1);
        r.pointCount = 100;
    }
    doc.replaceComponents(std::move(records));
    doc.selection().selectedPoint = 0;
    doc.editPoint(130, 1);
    doc.recordCheckFlag(1, 1);
    for (auto _ : state) {
        doc.undo();
        doc.undo();
        doc.redo();
        doc.redo();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 4);
}

} // namespace

BENCHMARK(BM_UndoRedo)->Arg(100)->Arg(20000)->Unit(benchmark::kNanosecond);
