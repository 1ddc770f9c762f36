// The data sheet of many points written as .xlsx, against libxlsxwriter
// writing the same numbers with no formatting, merges or frame (the floor).
// Peak memory: run one size per process, e.g.
//   core_bench --benchmark_filter='XlsxSheet/1000000$'
// and read the peak_rss_MB counter.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <xlsxwriter.h>

#include "platform/gbk/GbkCodec.h"
#include "reports/ExcelSheet.h"
#include "reports/xlsx/XlsxSheetWriter.h"

namespace {

constexpr int kPointsPerComponent = 100;

// Builds points / kPointsPerComponent components of 100 values each and drops any remainder:
// 100000 points give 1000 components. One counter runs across all components, so values cycle
// through 100..149 over the whole sheet.
std::vector<ReportComponent> components(int64_t points)
{
    std::vector<ReportComponent> list(std::size_t(points / kPointsPerComponent));
    int32_t value = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].name = GbkCodec::encode("构件" + std::to_string(i));
        list[i].description = GbkCodec::encode("三层楼板");
        list[i].design = 120;
        list[i].values.resize(kPointsPerComponent);
        for (int32_t& v : list[i].values)
            v = 100 + (value++ % 50);
    }
    return list;
}

std::string benchPath(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::string("sondrel-bench-") + std::to_string(getpid()) + name))
        .string();
}

// ru_maxrss is in kilobytes on Linux and is the peak of the whole process, which is why sizes are
// meant to be measured one per process.
void reportMemory(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_XlsxSheet(benchmark::State& state)
{
    // The sheet is built once outside the loop, so only the writing is timed.
    const ExcelSheet sheet(components(state.range(0)));
    const std::string path = benchPath("-sheet.xlsx");
    for (auto _ : state) {
        std::string error;
        if (!XlsxSheetWriter::write(sheet, path, &error))
            state.SkipWithError(error.c_str());
    }
    std::filesystem::remove(path);
    reportMemory(state);
}

void BM_XlsxFloor(benchmark::State& state)
{
    const ExcelSheet sheet(components(state.range(0)));
    const std::string path = benchPath("-floor.xlsx");
    for (auto _ : state) {
        lxw_workbook_options options{};
        // Constant-memory mode writes each row as it goes and needs rows in ascending order. Here
        // row only grows, and j / 6 only grows within a component.
        options.constant_memory = LXW_TRUE;
        lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
        lxw_worksheet* worksheet = workbook_add_worksheet(workbook, nullptr);
        lxw_row_t row = ExcelSheet::kHeadingRows;
        for (const ReportComponent& c : sheet.components()) {
            for (std::size_t j = 0; j < c.values.size(); ++j)
                worksheet_write_number(worksheet, row + lxw_row_t(j / 6), lxw_col_t(2 + j % 6), c.values[j], nullptr);
            row += lxw_row_t(ExcelSheet::blockRows(c.values.size()));
        }
        // The file is written out on close, so a failure to write shows here.
        if (workbook_close(workbook) != LXW_NO_ERROR)
            state.SkipWithError("workbook_close failed");
    }
    std::filesystem::remove(path);
    reportMemory(state);
}

} // namespace

BENCHMARK(BM_XlsxSheet)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlsxFloor)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
