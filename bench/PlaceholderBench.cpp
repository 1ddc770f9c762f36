// Filling one paragraph that holds N placeholders, each split over three
// runs as an editor may leave it: the time per placeholder stays flat as N
// grows (one pass over the paragraph).
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

#include "reports/docx/DocxPlaceholders.h"

namespace {

std::string crowdedParagraph(int64_t copies)
{
    std::string xml = "<w:body xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:p>";
    for (int64_t i = 0; i < copies; ++i)
        xml += "<w:r><w:t>«工程</w:t></w:r><w:r><w:t>名称</w:t></w:r><w:r><w:t>»，</w:t></w:r>";
    return xml + "</w:p></w:body>";
}

void BM_PlaceholdersInOneParagraph(benchmark::State& state)
{
    const std::string xml = crowdedParagraph(state.range(0));
    const DocxPlaceholders::Fields fields = {{"报告编号", "BH-1"}, {"工程名称", "滨江花园"}, {"工程地址", "江北区"}};
    for (auto _ : state) {
        state.PauseTiming();
        pugi::xml_document document;
        document.load_buffer(xml.data(), xml.size());
        state.ResumeTiming();
        benchmark::DoNotOptimize(DocxPlaceholders::fill(document, fields));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlaceholdersInOneParagraph)->Arg(2000)->Arg(16000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
