// Importing large received-data files: time, and the peak of heap memory in
// use during the import against the file's size. Every allocation of this
// program is counted (its own operator new), so it runs apart from the
// other benchmarks.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "document/SondrelDoc.h"
#include "transfer/ReceivedDataImport.h"
#include "transfer/ReplyBuilder.h"
#include "transfer/StdioByteSource.h"

namespace {

std::atomic<std::size_t> g_inUse{0};
std::atomic<std::size_t> g_peak{0};

void* counted(std::size_t size)
{
    // The size is kept in front of the block so that delete can count it back.
    auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
    if (!block)
        throw std::bad_alloc();
    *block = size;
    const std::size_t now = g_inUse.fetch_add(size) + size;
    std::size_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}

void release(void* p)
{
    if (!p)
        return;
    auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(p) - sizeof(std::max_align_t));
    g_inUse.fetch_sub(*block);
    std::free(block);
}

struct Shape {
    const char* name;
    int components;
    int points;
};

// The largest replies the link carries (16-bit length): one long component
// and many short ones; then a file as large as the format allows far more.
constexpr Shape kShapes[] = {
    {"one component, largest reply", 1, 32761},
    {"606 x 50, largest reply", 606, 50},
    {"20000 x 1000 (40 MB)", 20000, 1000},
};

// Written directly (the reply builder stops at the link's 64 KB).
std::string benchFile(const Shape& shape)
{
    const auto path = std::filesystem::temp_directory_path()
        / ("sondrel-bench-" + std::to_string(shape.components) + "x" + std::to_string(shape.points) + ".tem");
    if (std::filesystem::exists(path))
        return path.string();
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    const uint8_t header[12] = {'P', 'Q', 'N', '1', '.', '0', 0, 0, 0, 0, uint8_t(shape.components >> 8),
                                uint8_t(shape.components)};
    std::fwrite(header, 1, sizeof header, f);
    for (int c = 0; c < shape.components; ++c) {
        const uint8_t head[8] = {1, 2, 3, uint8_t(c % 36), uint8_t(shape.points >> 8), uint8_t(shape.points), 0, 120};
        std::fwrite(head, 1, sizeof head, f);
        for (int p = 0; p < shape.points; ++p) {
            const uint8_t value[2] = {0, uint8_t(100 + (c + p) % 50)};
            std::fwrite(value, 1, 2, f);
        }
    }
    std::fclose(f);
    return path.string();
}

void BM_ImportReceivedData(benchmark::State& state)
{
    const Shape& shape = kShapes[state.range(0)];
    const std::string path = benchFile(shape);
    const double fileSize = double(std::filesystem::file_size(path));
    double peakRatio = 0;
    for (auto _ : state) {
        CSondrelDoc doc;
        const std::size_t base = g_inUse.load();
        g_peak = base;
        StdioByteSource source(std::fopen(path.c_str(), "rb"));
        if (ReceivedDataImport::importInto(doc, source) != ReceivedDataImport::Status::Read)
            state.SkipWithError("import refused the file");
        peakRatio = double(g_peak.load() - base) / fileSize;
        benchmark::DoNotOptimize(doc.componentCount());
    }
    state.SetLabel(shape.name);
    state.counters["file_bytes"] = fileSize;
    state.counters["peak_x_file"] = peakRatio;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fileSize));
}
BENCHMARK(BM_ImportReceivedData)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
