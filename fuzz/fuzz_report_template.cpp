// Feeds arbitrary templates to the Word report writer, both formats. An
// input starting with "PK" is the .docx itself (the container reader's
// side); any other input lists the parts as text, each after a line
// "@@ name", and is packed first (the parts' side, which deflated bytes
// would hide from mutation). Whatever the template, the writer either
// refuses it or writes a report whose every part reads back and whose main
// part is well-formed UTF-8 XML.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "reports/docx/DocxPackageReader.h"
#include "reports/docx/DocxXmlText.h"
#include "reports/docx/DocxZipWriter.h"
#include "document/ComponentRecord.h"
#include "platform/gbk/GbkCodec.h"
#include "reports/docx/WordReportWriter.h"

namespace {

// One component of seven points around a design of 100 (+8 / -5).
ReportComponent component()
{
    ComponentRecord record;
    GbkCodec::setField(record.name, ComponentRecord::kNameWidth, "B1");
    GbkCodec::setField(record.description, ComponentRecord::kDescriptionWidth, "floor");
    record.design = 100;
    record.plusDeviation = 8;
    record.minusDeviation = -5;
    record.values = {100, 101, 90, 120, 99, 100, 104};
    record.numbers = {1, 2, 3, 4, 5, 6, 7};
    record.pointCount = 7;
    return ReportComponent::of(record);
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

const std::filesystem::path& folder()
{
    static const std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() / ("sondrel-fuzz-template-" + std::to_string(getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return path;
}

std::vector<DocxEntry> partsOf(std::string_view text)
{
    std::vector<DocxEntry> parts;
    constexpr std::string_view kMark = "@@ ";
    std::size_t at = text.rfind(kMark, 0) == 0 ? 0 : text.find(std::string("\n") + std::string(kMark));
    while (at != std::string_view::npos) {
        if (text[at] == '\n')
            ++at;
        const std::size_t nameEnd = std::min(text.find('\n', at), text.size());
        const std::size_t next = text.find(std::string("\n") + std::string(kMark), nameEnd);
        const std::size_t contentAt = std::min(nameEnd + 1, text.size());
        const std::size_t contentEnd = next == std::string_view::npos ? text.size() : next;
        parts.push_back({std::string(text.substr(at + kMark.size(), nameEnd - at - kMark.size())),
                         std::string(text.substr(contentAt, contentEnd > contentAt ? contentEnd - contentAt : 0))});
        at = next;
    }
    return parts;
}

bool makeTemplate(std::string_view input, const std::string& path)
{
    if (input.rfind("PK", 0) == 0) {
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(input.data(), std::streamsize(input.size()));
        return true;
    }
    DocxZipWriter zip;
    if (!zip.open(path, {}))
        return false;
    for (const DocxEntry& part : partsOf(input))
        zip.addEntry(part.name, part.bytes);
    return zip.close();
}

void checkReport(const std::string& path)
{
    std::vector<DocxEntry> entries;
    check(DocxPackageReader::read(path, entries));
    for (const DocxEntry& e : entries) {
        if (e.name != "word/document.xml")
            continue;
        pugi::xml_document document;
        check(DocxXmlText::parse(document, e.bytes, nullptr));
        check(e.bytes.rfind("\xFF\xFE", 0) != 0 && e.bytes.rfind("\xFE\xFF", 0) != 0);
        return;
    }
    check(false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size)
{
    const std::string templatePath = (folder() / "template.docx").string();
    const std::string outputPath = (folder() / "report.docx").string();
    std::filesystem::remove(templatePath);
    if (!makeTemplate(std::string_view(reinterpret_cast<const char*>(bytes), size), templatePath))
        return 0;
    for (int32_t format : {ReportParameters::Ordinary, ReportParameters::Yunnan}) {
        WordReportJob job;
        job.parameters = ReportParameters::defaults();
        job.parameters.format = format;
        job.snapshot.components.push_back(component());
        job.reportDate = {2026, 12, 13};
        job.templatePath = templatePath;
        job.outputPath = outputPath;
        std::string error;
        const bool written = WordReportWriter::write(job, &error);
        check(written == std::filesystem::exists(outputPath));
        check(written || error.rfind("报告模板文件已损坏：", 0) == 0);
        if (written)
            checkReport(outputPath);
        std::filesystem::remove(outputPath);
    }
    return 0;
}
