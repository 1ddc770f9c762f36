// The plain-data export of 1,000,000 points (1000 components of 1000) against
// writing the same bytes with one buffered write: through the same file
// writer, and with stdio alone.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ManyComponents.h"
#include "document/ByteSink.h"
#include "reports/CsvExport.h"

namespace {

namespace fs = std::filesystem;

// The job shared by the benchmarks: 1000 checked components of 1000 points each. Its folder is
// named after the process id, so runs happening at the same time do not clash.
struct CsvJob {
    CSondrelDoc doc;
    std::vector<int32_t> indices;
    fs::path folder = fs::temp_directory_path() / ("sondrel-csv-bench-" + std::to_string(getpid()));
    std::string target = (folder / "points.csv").string();

    CsvJob()
    {
        fillCheckedJob(doc, 1000, 1000);
        indices = doc.checkedIndices();
        fs::create_directories(folder);
    }
    ~CsvJob()
    {
        std::error_code ec;
        // The error_code overload keeps cleanup from throwing inside the destructor.
        fs::remove_all(folder, ec);
    }
    // Renders the export into memory once, so the other benchmarks write exactly the bytes that
    // the real export produces.
    std::string bytes() const
    {
        struct StringSink : ByteSink {
            std::string bytes;
            bool write(const void* data, std::size_t size) override
            {
                bytes.append(static_cast<const char*>(data), size);
                return true;
            }
        } sink;
        CsvExport::write(sink, doc, indices);
        return sink.bytes;
    }
};

void BM_CsvExport1MPoints(benchmark::State& state)
{
    CsvJob job;
    for (auto _ : state)
        if (!CsvExport::save(job.doc, job.indices, job.target))
            state.SkipWithError("save failed");
    // The size of the file left by the last iteration serves as the size of one run, multiplied by
    // the iteration count.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(job.target)));
}

void BM_SameBytesOneWriteThroughWriter(benchmark::State& state)
{
    CsvJob job;
    const std::string bytes = job.bytes();
    // Uses the same file writer as the real save but feeds it a single block, which separates the
    // writer's cost from the cost of formatting rows.
    for (auto _ : state)
        if (!AtomicFileWriter::write(job.target, [&](ByteSink& sink) { return sink.write(bytes.data(), bytes.size()); }))
            state.SkipWithError("save failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_SameBytesOneWriteStdio(benchmark::State& state)
{
    CsvJob job;
    const std::string bytes = job.bytes();
    for (auto _ : state) {
        // A baseline using stdio alone; a failure to open, write or close marks the run as an
        // error.
        std::FILE* f = std::fopen(job.target.c_str(), "wb");
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

} // namespace

BENCHMARK(BM_CsvExport1MPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SameBytesOneWriteThroughWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SameBytesOneWriteStdio)->Unit(benchmark::kMillisecond);

namespace {

// The formatting alone, into a sink that keeps nothing.
void BM_CsvRowsOnly1MPoints(benchmark::State& state)
{
    CsvJob job;
    struct NullSink : ByteSink {
        std::size_t bytes = 0;
        bool write(const void*, std::size_t size) override
        {
            // The sink only counts bytes, so this run measures formatting without any storage.
            bytes += size;
            return true;
        }
    } sink;
    for (auto _ : state)
        CsvExport::write(sink, job.doc, job.indices);
    // sink.bytes has grown across every iteration, so it is already the total, unlike the other
    // benchmarks, which multiply a size by the iteration count.
    state.SetBytesProcessed(int64_t(sink.bytes));
}

} // namespace

BENCHMARK(BM_CsvRowsOnly1MPoints)->Unit(benchmark::kMillisecond);
