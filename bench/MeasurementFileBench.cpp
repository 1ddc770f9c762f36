// Reading and saving large measurement files, against a plain read of the
// same bytes into memory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "document/SondrelDoc.h"

namespace {

struct Shape {
    int components;
    int points;
};

constexpr Shape kShapes[] = {{20000, 50}, {1, 20000}};

std::string benchFile(const Shape& shape)
{
    const auto path = std::filesystem::temp_directory_path()
        / ("sondrel-bench-" + std::to_string(shape.components) + "x" + std::to_string(shape.points) + ".lby");
    if (!std::filesystem::exists(path)) {
        CSondrelDoc doc;
        std::vector<ComponentRecord> records(std::size_t(shape.components));
        for (ComponentRecord& r : records) {
            r.values.assign(std::size_t(shape.points), 120);
            r.numbers.assign(std::size_t(shape.points), 1);
            r.pointCount = shape.points;
        }
        doc.replaceComponents(std::move(records));
        doc.saveAll(path.string());
    }
    return path.string();
}

void setBytes(benchmark::State& state, const std::string& path)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path)));
}

void BM_PlainRead(benchmark::State& state)
{
    const std::string path = benchFile(kShapes[state.range(0)]);
    std::vector<char> buffer(std::filesystem::file_size(path));
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        in.read(buffer.data(), std::streamsize(buffer.size()));
        benchmark::DoNotOptimize(buffer.data());
    }
    setBytes(state, path);
}

// The same into a buffer allocated for each read, as a document's memory is:
// shows how much of a read is the operating system handing out fresh pages.
void BM_PlainReadFreshBuffer(benchmark::State& state)
{
    const std::string path = benchFile(kShapes[state.range(0)]);
    const std::size_t size = std::filesystem::file_size(path);
    for (auto _ : state) {
        std::vector<char> buffer(size);
        std::ifstream in(path, std::ios::binary);
        in.read(buffer.data(), std::streamsize(size));
        benchmark::DoNotOptimize(buffer.data());
    }
    setBytes(state, path);
}

void BM_ReadFile(benchmark::State& state)
{
    const std::string path = benchFile(kShapes[state.range(0)]);
    for (auto _ : state) {
        CSondrelDoc doc;
        if (doc.readFile(path) != CSondrelDoc::OpenResult::Read)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(doc.componentCount());
    }
    setBytes(state, path);
}

void BM_SaveFile(benchmark::State& state)
{
    const std::string path = benchFile(kShapes[state.range(0)]);
    CSondrelDoc doc;
    doc.readFile(path);
    const std::string out = path + ".out";
    for (auto _ : state) {
        if (!doc.saveAll(out))
            state.SkipWithError("save failed");
    }
    setBytes(state, path);
    std::filesystem::remove(out);
}

} // namespace

// Argument 0: 20000 components of 50 points; 1: one component of 20000 points.
BENCHMARK(BM_PlainRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadFreshBuffer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
