// The cost of the one file writer: a file replaced by a complete new one
// against the same file written in place (locked, its old content copied to
// the user's data folder first).
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "document/AtomicFileWriter.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path = fs::temp_directory_path() / ("sondrel-save-bench-" + std::to_string(getpid()));
    Folder()
    {
        fs::create_directories(path / "data");
        ::setenv("XDG_DATA_HOME", (path / "data").c_str(), 1);
    }
    ~Folder()
    {
        ::chmod(path.c_str(), 0755);
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void save(benchmark::State& state, bool inPlace)
{
    Folder folder;
    const std::vector<unsigned char> bytes(std::size_t(state.range(0)) << 20, 0x5a);
    const std::string target = (folder.path / "f.lby").string();
    if (std::FILE* f = std::fopen(target.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    if (inPlace)
        ::chmod(folder.path.c_str(), 0555);
    for (auto _ : state) {
        const bool ok = AtomicFileWriter::write(target, [&](ByteSink& sink) { return sink.write(bytes.data(), bytes.size()); });
        if (!ok)
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_SaveReplacing(benchmark::State& state) { save(state, false); }
void BM_SaveInPlace(benchmark::State& state) { save(state, true); }

} // namespace

BENCHMARK(BM_SaveReplacing)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveInPlace)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);
