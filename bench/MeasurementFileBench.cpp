// Reading and saving large measurement files, as ratios against a plain read
// and a plain write with a flush to disk of the same bytes, in one run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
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

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

std::vector<char> fileBytes(const std::string& path)
{
    std::vector<char> bytes(std::filesystem::file_size(path));
    std::ifstream in(path, std::ios::binary);
    in.read(bytes.data(), std::streamsize(bytes.size()));
    return bytes;
}

// Both sides in every iteration, so that the ratio compares runs under the
// same load: "plain/x" above 1 means x is faster than the plain operation.
void report(benchmark::State& state, double plain, double ours, const char* name)
{
    const double n = double(state.iterations());
    state.counters["plain_ms"] = plain / n * 1000.0;
    state.counters[std::string(name) + "_ms"] = ours / n * 1000.0;
    state.counters[std::string("plain/") + name] = plain / ours;
}

// Opening a file against reading its bytes into a buffer that is reused, as
// a plain read of a file into memory would be.
void BM_ReadAgainstPlainRead(benchmark::State& state)
{
    const std::string path = benchFile(kShapes[state.range(0)]);
    std::vector<char> buffer(std::filesystem::file_size(path));
    double plain = 0;
    double ours = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        {
            std::ifstream in(path, std::ios::binary);
            in.read(buffer.data(), std::streamsize(buffer.size()));
            benchmark::DoNotOptimize(buffer.data());
        }
        plain += seconds(start);
        start = Clock::now();
        {
            CSondrelDoc doc;
            if (doc.readFile(path) != CSondrelDoc::OpenResult::Read)
                state.SkipWithError("read failed");
            benchmark::DoNotOptimize(doc.componentCount());
        }
        ours += seconds(start);
    }
    report(state, plain, ours, "read");
}

// Saving (staging file, flush to disk, rename) against writing the same
// bytes to a file with a flush to disk.
void BM_SaveAgainstPlainWrite(benchmark::State& state)
{
    const std::string path = benchFile(kShapes[state.range(0)]);
    const std::vector<char> bytes = fileBytes(path);
    CSondrelDoc doc;
    doc.readFile(path);
    const std::string out = path + ".out";
    const std::string plainOut = path + ".plain";
    double plain = 0;
    double ours = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        {
            const int fd = ::open(plainOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()) || ::fsync(fd) != 0)
                state.SkipWithError("plain write failed");
            ::close(fd);
        }
        plain += seconds(start);
        start = Clock::now();
        if (!doc.saveAll(out))
            state.SkipWithError("save failed");
        ours += seconds(start);
    }
    report(state, plain, ours, "save");
    std::filesystem::remove(out);
    std::filesystem::remove(plainOut);
}

} // namespace

// Argument 0: 20000 components of 50 points; 1: one component of 20000 points.
BENCHMARK(BM_ReadAgainstPlainRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAgainstPlainWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
