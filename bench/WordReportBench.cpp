// The Word report of a million points: writing the .docx against the floor
// of deflating the same document XML at the same level, and the writer's
// peak memory for growing point counts (measured in a child process).
#include <benchmark/benchmark.h>
#include <minizip/unzip.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "document/ComponentRecord.h"
#include "platform/gbk/GbkCodec.h"
#include "reports/ReportTemplates.h"
#include "reports/docx/DocxZipWriter.h"
#include "reports/docx/WordReportWriter.h"

namespace {

constexpr int kPointsPerComponent = 60;

// Builds a report job of `points` points in components of kPointsPerComponent. For 1,000,000
// points that makes 16,667 components, and the last holds 40 points (1,000,000 − 16,666 × 60).
// Each value is 110 plus its running index mod 25, so values cycle through 110..134 around the
// design of 120.
WordReportJob jobFor(int points, int32_t format)
{
    WordReportJob job;
    job.parameters = ReportParameters::defaults();
    job.parameters.format = format;
    for (int made = 0; made < points; made += kPointsPerComponent) {
        std::vector<int32_t> values;
        for (int k = 0; k < kPointsPerComponent && made + k < points; ++k)
            values.push_back(110 + (made + k) % 25);
        ComponentRecord record;
        GbkCodec::setField(record.name, ComponentRecord::kNameWidth, "B" + std::to_string(made));
        GbkCodec::setField(record.description, ComponentRecord::kDescriptionWidth, "floor");
        record.design = 120;
        record.plusDeviation = 8;
        record.minusDeviation = -5;
        record.values = values;
        record.numbers = values;
        record.pointCount = int32_t(values.size());
        job.snapshot.components.push_back(ReportComponent::of(record));
    }
    job.reportDate = {2026, 12, 13};
    // The template for the requested format is looked up only in the SONDREL_TEMPLATES folder.
    job.templatePath = ReportTemplates::locate(format, ReportTemplates::Folders::only(SONDREL_TEMPLATES), nullptr);
    // The process id keeps parallel runs apart. Every iteration of one process writes the same
    // file, and the child process of the peak measure writes its own.
    job.outputPath = (std::filesystem::temp_directory_path() / ("sondrel-bench-" + std::to_string(getpid()) + ".docx")).string();
    return job;
}

void BM_WordReportWrite(benchmark::State& state)
{
    const WordReportJob job = jobFor(int(state.range(0)), int32_t(state.range(1)));
    for (auto _ : state) {
        std::string error;
        if (!WordReportWriter::write(job, &error))
            state.SkipWithError(error.c_str());
    }
    // The size is that of the file the last iteration left.
    state.counters["MB_out"] = double(std::filesystem::file_size(job.outputPath)) / 1e6;
    std::filesystem::remove(job.outputPath);
}
BENCHMARK(BM_WordReportWrite)->Args({1000000, ReportParameters::Ordinary})->Args({1000000, ReportParameters::Yunnan})
    ->Unit(benchmark::kMillisecond)->Iterations(3);

// Returns the uncompressed word/document.xml of a .docx. It returns an empty string if the archive
// cannot be opened, if the entry is absent, or if fewer bytes are read than the entry's header
// states.
std::string documentXml(const std::string& path)
{
    std::string xml;
    unzFile zip = unzOpen64(path.c_str());
    unz_file_info64 info;
    if (zip && unzLocateFile(zip, "word/document.xml", 1) == UNZ_OK &&
        unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK &&
        unzOpenCurrentFile(zip) == UNZ_OK) {
        xml.resize(std::size_t(info.uncompressed_size));
        if (unzReadCurrentFile(zip, xml.data(), unsigned(xml.size())) != int(xml.size()))
            xml.clear();
        unzCloseCurrentFile(zip);
    }
    if (zip)
        unzClose(zip);
    return xml;
}

// The floor: deflating the report's own document XML at the writer's level.
void BM_WordReportZlibFloor(benchmark::State& state)
{
    const WordReportJob job = jobFor(int(state.range(0)), int32_t(state.range(1)));
    std::string error;
    // The report is written once, outside the timed loop, only to recover its XML, and the file is
    // removed at once.
    std::string xml = WordReportWriter::write(job, &error) ? documentXml(job.outputPath) : std::string();
    std::filesystem::remove(job.outputPath);
    if (xml.empty()) {
        state.SkipWithError("no report to read the XML from");
        return;
    }
    // compressBound sizes the output so that one deflate call with Z_FINISH can hold the whole
    // compressed stream.
    std::vector<unsigned char> out(compressBound(uLong(xml.size())));
    for (auto _ : state) {
        z_stream z{};
        // Negative window bits give raw deflate with no zlib header or checksum, the form a zip
        // entry stores. The level is the writer's own, so both compress alike.
        deflateInit2(&z, DocxZipWriter::kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        z.next_in = reinterpret_cast<Bytef*>(xml.data());
        z.avail_in = uInt(xml.size());
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        deflate(&z, Z_FINISH);
        deflateEnd(&z);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["MB_xml"] = double(xml.size()) / 1e6;
}
BENCHMARK(BM_WordReportZlibFloor)->Args({1000000, ReportParameters::Ordinary})->Args({1000000, ReportParameters::Yunnan})
    ->Unit(benchmark::kMillisecond)->Iterations(3);

// Returns the number after `field` in /proc/self/status, since atol skips the blanks and stops at
// the unit: "VmRSS:   51234 kB" gives 51234. It returns -1 if the file cannot be read or the field
// is absent.
long statusKb(const char* field)
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    char line[256];
    long kb = -1;
    while (f && std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, std::strlen(field)) == 0)
            kb = std::atol(line + std::strlen(field));
    if (f)
        std::fclose(f);
    return kb;
}

// In a fresh process of this program (so that nothing the benchmark itself
// holds or has freed counts): the resident memory once the points exist, and
// the peak while the report is written. Their difference is what the writer
// needs beyond the document.
struct Peak {
    // -1 stays in place when a figure could not be read.
    long documentKb = -1;
    long peakKb = -1;
};

// Set in the child's environment and holding the point count; its presence is what turns the
// program into the child.
constexpr const char* kChildVariable = "SONDREL_WORD_REPORT_PEAK";

// Runs before the benchmark's main when this program is started as the child.
const bool kChild = [] {
    const char* points = std::getenv(kChildVariable);
    if (!points)
        return false;
    // The job is built before VmRSS is read, so documentKb includes the points.
    WordReportJob job = jobFor(std::atoi(points), ReportParameters::Ordinary);
    Peak peak;
    peak.documentKb = statusKb("VmRSS:");
    std::string error;
    // VmHWM is the resident high-water mark of the whole process, so it covers both the job and
    // the write. peakKb stays -1 if the write fails.
    if (WordReportWriter::write(job, &error))
        peak.peakKb = statusKb("VmHWM:");
    std::filesystem::remove(job.outputPath);
    std::printf("%ld %ld\n", peak.documentKb, peak.peakKb);
    // _exit flushes no stdio buffers, so the line must be flushed here. _exit also skips static
    // destructors and ends the child before the benchmark's main would run.
    std::fflush(stdout);
    _exit(0);
}();

// Starts this same executable through the shell with the variable set, then reads its one output
// line. If two numbers are not read, peak goes back to -1 for both fields through the default
// member initializers.
Peak childPeak(int points)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = std::string(kChildVariable) + "=" + std::to_string(points) + " '" + self + "'";
    Peak peak;
    if (std::FILE* child = popen(command.c_str(), "r")) {
        if (std::fscanf(child, "%ld %ld", &peak.documentKb, &peak.peakKb) != 2)
            peak = {};
        pclose(child);
    }
    return peak;
}

void BM_WordReportPeakMemory(benchmark::State& state)
{
    Peak peak;
    for (auto _ : state)
        peak = childPeak(int(state.range(0)));
    state.counters["document_MB"] = double(peak.documentKb) / 1024.0;
    state.counters["peak_MB"] = double(peak.peakKb) / 1024.0;
    // With a document of 800 MB and a peak of 950 MB, writer_MB is 150. A failed child gives
    // negative figures.
    state.counters["writer_MB"] = double(peak.peakKb - peak.documentKb) / 1024.0;
}
// One iteration per size, since each iteration starts a whole process.
BENCHMARK(BM_WordReportPeakMemory)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
