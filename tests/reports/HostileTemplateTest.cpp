// Templates made to break the report writer: each is refused as a damaged
// template (nothing written) or turned into a sound report. The writer runs
// on a thread with a small stack, as in the window's worker.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "DocxProbe.h"
#include "SmallStack.h"
#include "document/ComponentRecord.h"
#include "platform/gbk/GbkCodec.h"
#include "reports/ReportTemplates.h"
#include "reports/docx/WordReportWriter.h"
#include "tests/core/TempDir.h"

namespace {

using Entries = std::vector<DocxEntry>;

// The placeholder the shipped template carries for the project name. Cases splice their hostile
// markup right after it, so a report that is written must still show the filled name "工程名称：P-1".
constexpr const char* kProjectMark = "«工程名称»";
// Prefix of the error for a refused template; the loop expects the template's path to follow it
// directly.
constexpr const char* kDamaged = "报告模板文件已损坏：";

// Reads the template that ReportTemplates::locate finds for index 0 in the SONDREL_TEMPLATES
// folder. Each case calls this again, so one case's edits never carry over to the next.
Entries shippedTemplate()
{
    Entries entries;
    EXPECT_TRUE(DocxPackageReader::read(ReportTemplates::locate(0, ReportTemplates::Folders::only(SONDREL_TEMPLATES), nullptr), entries));
    return entries;
}

// Looks up an entry by exact name and returns its bytes for editing in place. When the name is
// missing it records a non-fatal failure and returns the first entry's bytes, so the caller still
// gets a reference.
std::string& part(Entries& entries, const std::string& name)
{
    for (DocxEntry& e : entries)
        if (e.name == name)
            return e.bytes;
    ADD_FAILURE() << "no " << name;
    return entries.front().bytes;
}

std::string& documentXml(Entries& entries)
{
    return part(entries, "word/document.xml");
}

// Replaces only the first occurrence. ASSERT_NE in a void function records the failure with the
// text that was sought, then returns early and leaves `text` unchanged.
void replaceFirst(std::string& text, const std::string& what, const std::string& with)
{
    const std::size_t at = text.find(what);
    ASSERT_NE(at, std::string::npos) << what;
    text.replace(at, what.size(), with);
}

// Concatenates `piece` `times` times; for example, repeated("<w:r>", 2) is "<w:r><w:r>". Reserving
// space first keeps the multi-megabyte bodies below from reallocating as they grow.
std::string repeated(const std::string& piece, std::size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Walks QString's UTF-16 code units behind a byte order mark. Each unit is split into a high and a
// low byte, with the low byte first for little-endian. For example, "A" (0x0041) becomes FF FE 41
// 00 little-endian and FE FF 00 41 big-endian.
std::string utf16(const std::string& utf8, bool littleEndian)
{
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        out += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return out;
}

// The shipped document part re-encoded as UTF-16 and declared so.
void asUtf16(Entries& entries, bool littleEndian)
{
    // The declaration is changed before the bytes are re-encoded, so the declared and actual
    // encodings agree. The "UTF-16 declared, UTF-8 written" case changes only the declaration and
    // must be refused.
    std::string& xml = documentXml(entries);
    replaceFirst(xml, "encoding=\"UTF-8\"", "encoding=\"UTF-16\"");
    xml = utf16(xml, littleEndian);
}

// One hostile template: `edit` changes the shipped entries, and `refused` says whether the writer
// must reject the result as damaged rather than write a report.
struct Hostile {
    const char* title;
    std::function<void(Entries&)> edit;
    bool refused;
};

class HostileTemplateTest : public ::testing::Test {
protected:
    // Deletes the previous case's package first, so the file written here holds only this case's
    // entries.
    std::string makeTemplate(const Entries& entries)
    {
        const std::string path = dir.file("hostile.docx");
        std::filesystem::remove(path);
        writeDocxPackage(path, entries);
        return path;
    }

    // Builds a job with one component "B1" of two points, project name P-1 and a fixed report
    // date. The write runs through onSmallStack, so input that would need deep recursion shows up
    // here. `written` and `error` are read after the lambda returns.
    bool write(const std::string& templatePath, std::string& error)
    {
        WordReportJob job;
        job.parameters = ReportParameters::defaults();
        job.parameters.projectName = "P-1";
        ComponentRecord record;
        GbkCodec::setField(record.name, ComponentRecord::kNameWidth, "B1");
        record.design = 100;
        record.plusDeviation = 8;
        record.minusDeviation = -5;
        record.values = {100, 101};
        record.numbers = {1, 2};
        record.pointCount = 2;
        job.snapshot.components.push_back(ReportComponent::of(record));
        job.reportDate = {2026, 12, 13};
        job.templatePath = templatePath;
        job.outputPath = output;
        bool written = false;
        onSmallStack([&] { written = WordReportWriter::write(job, &error); });
        return written;
    }

    TempDir dir;
    std::string output = dir.file("report.docx");
};

TEST_F(HostileTemplateTest, RefusedAsDamagedOrWrittenSound)
{
    // "word/" (5 bytes) plus ".xml" (4 bytes) plus kMaxNameBytes - 9 letters makes exactly
    // kMaxNameBytes, the longest name that must be accepted. The next case adds one byte, which
    // must be refused.
    const std::string longName = "word/" + std::string(DocxPackageReader::kMaxNameBytes - 9, 'n') + ".xml";
    const std::vector<Hostile> cases = {
        {"80,000 nested runs",
         [](Entries& e) {
             // Closes the placeholder's w:t, nests 80,000 empty runs and reopens a w:t, so the XML
             // stays well formed. The 200-deep case below must be written, which puts the nesting
             // limit between the two depths.
             replaceFirst(documentXml(e), kProjectMark,
                          std::string(kProjectMark) + "</w:t>" + repeated("<w:r>", 80000) + repeated("</w:r>", 80000) +
                              "<w:t>");
         },
         true},
        {"nesting within the limit",
         [](Entries& e) {
             replaceFirst(documentXml(e), kProjectMark,
                          std::string(kProjectMark) + "</w:t>" + repeated("<w:r>", 200) + repeated("</w:r>", 200) +
                              "<w:t>");
         },
         false},
        {"a name of the longest length", [&](Entries& e) { e.push_back({longName, "<x/>"}); }, false},
        {"a name one byte longer", [&](Entries& e) { e.push_back({longName + "x", "<x/>"}); }, true},
        {"a name outside the package", [](Entries& e) { e.push_back({"../evil.txt", "x"}); }, true},
        {"an absolute name", [](Entries& e) { e.push_back({"/tmp/evil.txt", "x"}); }, true},
        {"a backslash", [](Entries& e) { e.push_back({"..\\evil.txt", "x"}); }, true},
        {"an empty segment", [](Entries& e) { e.push_back({"word//evil.xml", "x"}); }, true},
        {"a dot segment", [](Entries& e) { e.push_back({"word/./evil.xml", "x"}); }, true},
        {"a control character", [](Entries& e) { e.push_back({"word/ev\x01il.xml", "x"}); }, true},
        {"the main part twice", [](Entries& e) { e.push_back({"word/document.xml", documentXml(e)}); }, true},
        {"a part twice in other case", [](Entries& e) { e.push_back({"WORD/Document.XML", "x"}); }, true},
        {"a folder entry", [](Entries& e) { e.insert(e.begin(), DocxEntry{"word/", ""}); }, false},
        {"UTF-16 little-endian", [](Entries& e) { asUtf16(e, true); }, false},
        {"UTF-16 big-endian", [](Entries& e) { asUtf16(e, false); }, false},
        {"UTF-16 declared, UTF-8 written",
         [](Entries& e) { replaceFirst(documentXml(e), "encoding=\"UTF-8\"", "encoding=\"UTF-16\""); }, true},
        {"GBK declared", [](Entries& e) { replaceFirst(documentXml(e), "encoding=\"UTF-8\"", "encoding=\"GBK\""); },
         true},
        {"a main part of 5 MB",
         [](Entries& e) {
             // Six-byte "<w:p/>" copies, (5 × 1,048,576) / 6 = 873,813 of them, add 5,242,878
             // bytes to the main part.
             replaceFirst(documentXml(e), "<w:body>", "<w:body>" + repeated("<w:p/>", (5u << 20) / 6));
         },
         true},
        {"a header of 5 MB",
         [](Entries& e) { replaceFirst(part(e, "word/header1.xml"), "<w:p>", "<w:p/>" + repeated("<w:p/>", (5u << 20) / 6) + "<w:p>"); },
         true},
        {"more unpacked than a template holds",
         [](Entries& e) {
             // One part of kMaxTotalBytes spaces plus its tags pushes the unpacked total over the
             // limit, even though its name and the entry count are acceptable.
             e.push_back({"word/glossary.xml", "<x>" + std::string(DocxPackageReader::kMaxTotalBytes, ' ') + "</x>"});
         },
         true},
        {"more parts than a template has",
         [](Entries& e) {
             // kMaxEntries extra parts on top of the shipped ones exceed the entry limit, however
             // many parts the template already has.
             for (int i = 0; i < int(DocxPackageReader::kMaxEntries); ++i)
                 e.push_back({"custom/" + std::to_string(i), ""});
         },
         true},
        {"no main part",
         [](Entries& e) {
             // The erase-remove idiom drops every entry named word/document.xml.
             e.erase(std::remove_if(e.begin(), e.end(), [](const DocxEntry& x) { return x.name == "word/document.xml"; }),
                     e.end());
         },
         true},
        {"a main part without a body",
         [](Entries& e) { documentXml(e) = "<?xml version=\"1.0\"?><w:document xmlns:w=\"x\"/>"; }, true},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.title);
        Entries entries = shippedTemplate();
        c.edit(entries);
        const std::string path = makeTemplate(entries);
        std::string error;
        const bool written = write(path, error);
        // A refusal must give false, an error that starts with the damaged prefix and the path
        // (rfind at position 0 is a starts-with test), and no output file.
        if (c.refused) {
            EXPECT_FALSE(written);
            EXPECT_EQ(error.rfind(kDamaged + path, 0), 0u) << error;
            EXPECT_FALSE(std::filesystem::exists(output));
            continue;
        }
        // An ASSERT here ends the whole loop at the first sound case that fails to write, since
        // the probing below needs the output.
        ASSERT_TRUE(written) << error;
        DocxProbe probe(output);
        ASSERT_TRUE(probe.ok);
        EXPECT_NE(probe.bodyText().find("工程名称：P-1"), std::string::npos);
        // Every entry of the template arrives once, under its own name.
        std::vector<std::string> names, expected;
        for (const DocxEntry& e : probe.entries)
            names.push_back(e.name);
        // Folder entries such as "word/" end in '/' and are not expected back. The output must
        // list the template's files in the same order.
        for (const DocxEntry& e : entries)
            if (e.name.back() != '/')
                expected.push_back(e.name);
        EXPECT_EQ(names, expected);
        // The main part is written as UTF-8 and says so.
        const std::string& xml = documentXml(probe.entries);
        // The part must start with a UTF-8 declaration, so the UTF-16 templates must have been
        // re-encoded, not passed through.
        EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u) << xml.substr(0, 60);
        // Removing the report lets a later refused case check that nothing was written.
        std::filesystem::remove(output);
    }
}

} // namespace
