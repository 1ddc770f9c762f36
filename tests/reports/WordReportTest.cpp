// The Word report as a reader finds it: the .docx is written, unzipped and
// parsed, and its texts, rows and merges are compared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DocxProbe.h"
#include "platform/gbk/GbkCodec.h"
#include "document/SondrelDoc.h"
#include "reports/OrdinaryReport.h"
#include "reports/ReportClock.h"
#include "reports/ReportTemplates.h"
#include "reports/YunnanReport.h"
#include "reports/docx/DocxPlaceholders.h"
#include "reports/docx/DocxRowHeights.h"
#include "reports/docx/DocxXmlText.h"
#include "reports/docx/DocxZipWriter.h"
#include "reports/docx/WordReportWriter.h"
#include "tests/core/TempDir.h"

namespace {

// Converts a UTF-8 literal into the GBK bytes that report fields and parameters hold, so expected
// texts stay readable here while the writer gets GBK; the result starts empty and holds whatever
// GbkCodec::fromUtf8 writes.
std::string gbk(const std::string& utf8)
{
    std::string out;
    GbkCodec::fromUtf8(utf8, out);
    return out;
}

// A report's copy of a component with these limits and values; the name
// and description may be longer than a record's fields hold.
ReportComponent component(const std::string& name, const std::string& description, int design,
                          const std::vector<int32_t>& values, int lower = 95, int upper = 108)
{
    // The limits are stored as deviations from the design: with design 100 and the default lower
    // 95 and upper 108, plusDeviation becomes 8 and minusDeviation -5, so a point passes from 95
    // to 108, as the ordinary cases below rely on.
    ComponentRecord record;
    record.design = design;
    record.plusDeviation = upper - design;
    record.minusDeviation = lower - design;
    record.values = values;
    // Numbers mirror the values one for one and pointCount follows their size, so an empty vector
    // gives a component without points.
    record.numbers = values;
    record.pointCount = int32_t(values.size());
    ReportComponent c = ReportComponent::of(record);
    // Name and description are set on the copy after ReportComponent::of has built it, each
    // converted to GBK.
    c.name = gbk(name);
    c.description = gbk(description);
    return c;
}

// Consecutive values from `from`: run(100, 6) gives 100 to 105 and run(101, 7) gives 101 to 107; a
// count of zero or less gives an empty vector.
std::vector<int32_t> run(int from, int count)
{
    std::vector<int32_t> v;
    for (int i = 0; i < count; ++i)
        v.push_back(from + i);
    return v;
}

// Each test gets a fresh fixture, so a test's changes to `parameters` before calling write apply
// to that test only, and every output lands in the test's own temporary folder.
class WordReportTest : public ::testing::Test {
protected:
    // Builds a job from the fixture's parameters with the given format. The report date is fixed
    // so the output does not depend on the clock, and the template is looked up only in the
    // build's template folder. Failure is reported with EXPECT, because gtest's ASSERT cannot be
    // used in a function that returns a value, so the path is returned either way. Writing the
    // same format twice reuses the same file name, and the later write replaces the earlier file.
    std::string write(ReportSnapshot snapshot, int32_t format = ReportParameters::Ordinary)
    {
        WordReportJob job;
        job.parameters = parameters;
        job.parameters.format = format;
        job.snapshot = std::move(snapshot);
        job.reportDate = ReportDate{2026, 12, 13};
        job.templatePath = ReportTemplates::locate(format, ReportTemplates::Folders::only(SONDREL_TEMPLATES), nullptr);
        job.outputPath = dir.file(format == ReportParameters::Yunnan ? "y.docx" : "o.docx");
        std::string error;
        EXPECT_TRUE(WordReportWriter::write(job, &error)) << error;
        return job.outputPath;
    }

    // The results table of an ordinary report (the first table of the body).
    static pugi::xml_node resultsTable(const DocxProbe& probe)
    {
        // Returns a null node instead of indexing an empty vector when the body holds no table.
        const auto tables = probe.tables();
        return tables.empty() ? pugi::xml_node() : tables.front();
    }

    // The pieces of a long table: `first` and the tables that follow it with
    // one empty paragraph between.
    static std::vector<pugi::xml_node> piecesFrom(pugi::xml_node first)
    {
        // Starting from `first`, the loop appends the table that follows an empty paragraph after
        // the last table found. It stops at a sibling that is not such a paragraph, or at a
        // paragraph not followed by a table. For example, tbl, empty p, tbl, empty p, tbl, then a
        // text paragraph gives three tables. pugixml's null node has an empty name, so the body's
        // end also stops the loop.
        std::vector<pugi::xml_node> tables{first};
        for (pugi::xml_node between = tables.back().next_sibling();
             std::string(between.name()) == "w:p" && DocxProbe::text(between).empty() &&
             std::string(between.next_sibling().name()) == "w:tbl";
             between = tables.back().next_sibling())
            tables.push_back(between.next_sibling());
        return tables;
    }

    ReportParameters parameters = ReportParameters::defaults();
    TempDir dir;
};

// One ordinary-report case: the number of rows expected in the results table and the expected
// conclusion sentence; an empty summary skips the text check.
struct OrdinaryCase {
    const char* title;
    std::vector<ReportComponent> components;
    int tableRows;
    std::string summary;
};

TEST_F(WordReportTest, OrdinaryTableRowsAndSummary)
{
    // The default parameters' project name, as the summary sentence is expected to show it.
    const std::string project = "(填写工程名称)";
    // Expected rows are the title row, two header rows, one row per block of up to six points (a
    // component without points still takes one row) and the conclusion row. So no points gives
    // 3+1+1 = 5, seven points 3+2+1 = 6, and no component 3+0+1 = 4. Under the default limits of
    // 95 to 108 the value 90 fails: 9 of 10 (90.0%) is expected to pass and 8 of 9 (88.9%) to
    // fail. Zero points give 0.0% and fail. The case without components expects its own wording,
    // matched exactly.
    const std::vector<OrdinaryCase> cases = {
        {"no point", {component("B1", "一层", 120, {})}, 5,
         "    本次检测的" + project + "楼板厚度共计0点，其中合格点0个，合格点率为0.0%，" + project +
             "工程的楼板厚度检测结果为不合格。"},
        {"six points", {component("B1", "一层", 100, run(100, 6))}, 5,
         "    本次检测的" + project + "楼板厚度共计6点，其中合格点6个，合格点率为100.0%，" + project +
             "工程的楼板厚度检测结果为合格。"},
        {"seven points", {component("B1", "一层", 100, run(100, 7))}, 6, ""},
        {"9 of 10", {component("B1", "", 100, {100, 100, 100, 100, 100, 100, 100, 100, 100, 90})}, 6,
         "    本次检测的" + project + "楼板厚度共计10点，其中合格点9个，合格点率为90.0%，" + project +
             "工程的楼板厚度检测结果为合格。"},
        {"8 of 9", {component("B1", "", 100, {100, 100, 100, 100, 100, 100, 100, 100, 90})}, 6,
         "    本次检测的" + project + "楼板厚度共计9点，其中合格点8个，合格点率为88.9%，" + project +
             "工程的楼板厚度检测结果为不合格。"},
        {"no component", {}, 4,
         "    本次检测的" + project + "工程楼板厚度共计0点，其中合格点0点个，合格点率为0.0%，" + project +
             "工程的楼板厚度检测结果为不合格。"},
    };
    // SCOPED_TRACE adds the case title to every failure reported inside the loop.
    for (const OrdinaryCase& c : cases) {
        SCOPED_TRACE(c.title);
        DocxProbe probe(write(ReportSnapshot{c.components}));
        ASSERT_TRUE(probe.ok);
        const auto rows = DocxProbe::rows(resultsTable(probe));
        ASSERT_EQ(int(rows.size()), c.tableRows);
        // The conclusion row is a single cell spanning all eight grid columns, the name and design
        // columns plus six point columns.
        const auto last = DocxProbe::cells(rows.back());
        ASSERT_EQ(last.size(), 1u);
        EXPECT_EQ(last[0].child("w:tcPr").child("w:gridSpan").attribute("w:val").as_int(), 8);
        // The cell's text is the sentence between a fixed heading and a fixed closing mark.
        if (!c.summary.empty()) {
            EXPECT_EQ(DocxProbe::text(last[0]), "四、检测结论：" + c.summary + "（以下空白）");
        }
    }
}

TEST_F(WordReportTest, OrdinaryBlocksOfSixPointsWithMergedNameAndDesign)
{
    // B1 has seven points, which take two rows with 107 alone on the second. B2 has none and takes
    // one empty row. B3 has six and fills one row. So the table holds the title, two header rows,
    // four data rows and the conclusion.
    DocxProbe probe(write(ReportSnapshot{{component("B1", "一层", 100, run(101, 7)), component("B2", "", 120, {}),
                                          component("B3", "三层", 110, run(90, 6))}}));
    const auto rows = DocxProbe::rows(resultsTable(probe));
    ASSERT_EQ(rows.size(), 4u + 4u);
    using V = std::vector<std::string>;
    EXPECT_EQ(DocxProbe::text(rows[0]), "三、检测结果检  测  结   果");
    EXPECT_EQ(DocxProbe::cellTexts(rows[1]), (V{"构件名称和描述", "设计厚度(mm)", "实 测 厚 度 (mm)"}));
    EXPECT_EQ(DocxProbe::cellTexts(rows[2]), (V{"", "", "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(DocxProbe::cellTexts(rows[3]), (V{"B1(一层)", "100", "101", "102", "103", "104", "105", "106"}));
    EXPECT_EQ(DocxProbe::cellTexts(rows[4]), (V{"", "", "107", "", "", "", "", ""}));
    // An empty description still leaves the parentheses after the name.
    EXPECT_EQ(DocxProbe::cellTexts(rows[5]), (V{"B2()", "120", "", "", "", "", "", ""}));
    EXPECT_EQ(DocxProbe::cellTexts(rows[6]), (V{"B3(三层)", "110", "90", "91", "92", "93", "94", "95"}));
    const auto b1 = DocxProbe::cells(rows[3]), b1second = DocxProbe::cells(rows[4]);
    // A block of two rows merges its name and design cells: restart on the first row, continue on
    // the second.
    EXPECT_EQ(DocxProbe::merge(b1[0]) + "/" + DocxProbe::merge(b1[1]), "restart/restart");
    EXPECT_EQ(DocxProbe::merge(b1second[0]) + "/" + DocxProbe::merge(b1second[1]), "continue/continue");
    // A one-row block carries no vertical merge at all, which DocxProbe::merge reports as an empty
    // string.
    EXPECT_EQ(DocxProbe::merge(DocxProbe::cells(rows[5])[0]), "");
    // The header's first two columns are merged over both header rows.
    EXPECT_EQ(DocxProbe::merge(DocxProbe::cells(rows[1])[0]), "restart");
    EXPECT_EQ(DocxProbe::merge(DocxProbe::cells(rows[2])[0]), "continue");
    // The measured-thickness header cell spans the six point columns.
    EXPECT_EQ(DocxProbe::cells(rows[1])[2].child("w:tcPr").child("w:gridSpan").attribute("w:val").as_int(), 6);
    // Title and conclusion rows have their heights; points are 14 pt, not bold.
    EXPECT_EQ(rows[0].child("w:trPr").child("w:trHeight").attribute("w:val").as_int(), 1400);
    EXPECT_EQ(rows.back().child("w:trPr").child("w:trHeight").attribute("w:val").as_int(), 2600);
    // w:sz counts half-points, hence 28. The check needs w:b to be present with the value 0, not
    // merely absent.
    pugi::xml_node pointRun = DocxProbe::cells(rows[3])[2].child("w:p").child("w:r");
    EXPECT_STREQ(pointRun.child("w:rPr").child("w:sz").attribute("w:val").value(), "28");
    EXPECT_STREQ(pointRun.child("w:rPr").child("w:b").attribute("w:val").value(), "0");
}

TEST_F(WordReportTest, UncheckedComponentsAreLeftOut)
{
    CSondrelDoc doc;
    // Three records with limits 95 to 108 and the values 100 and 80, so each has one passing and
    // one failing point; only the middle one is left unchecked.
    std::vector<ComponentRecord> records(3);
    for (int i = 0; i < 3; ++i) {
        GbkCodec::setField(records[std::size_t(i)].name, ComponentRecord::kNameWidth, "K" + std::to_string(i));
        records[std::size_t(i)].design = 100;
        records[std::size_t(i)].plusDeviation = 8;
        records[std::size_t(i)].minusDeviation = -5;
        records[std::size_t(i)].setCapacity(2);
        records[std::size_t(i)].pointCount = 2;
        records[std::size_t(i)].values = {100, 80};
        records[std::size_t(i)].checkFlag = i == 1 ? 0 : 1;
    }
    doc.replaceComponents(std::move(records));
    // Taking the checked components drops the record whose checkFlag is 0, leaving K0 and K2 in
    // their order.
    const ReportSnapshot snapshot = ReportSnapshot::ofChecked(doc);
    ASSERT_EQ(snapshot.components.size(), 2u);
    OrdinaryReport report(parameters, snapshot, {});
    // Two components of two points each give 4 points: the two 100s pass and the two 80s fail.
    EXPECT_EQ(report.pointCount(), 4);
    EXPECT_EQ(report.passedCount(), 2);
    DocxProbe probe(write(snapshot));
    // Names show as "K0()" because the descriptions are empty; K1 must not occur anywhere in the
    // body.
    const std::string body = probe.bodyText();
    EXPECT_NE(body.find("K0()"), std::string::npos);
    EXPECT_EQ(body.find("K1()"), std::string::npos);
    EXPECT_NE(body.find("K2()"), std::string::npos);
}

TEST_F(WordReportTest, TemplateBlanksAreFilled)
{
    // Each text parameter is set in GBK, as the document model holds them; the start and test
    // dates are plain date values.
    parameters.reportNumber = gbk("BH-2026-001");
    parameters.projectName = gbk("滨江花园");
    parameters.projectAddress = gbk("江北区");
    parameters.projectStructure = gbk("框架");
    parameters.constructionUnit = gbk("一建公司");
    parameters.strengthGrade = gbk("C30");
    parameters.startDate = {2025, 3, 9};
    parameters.testDate = {2026, 11, 2};
    parameters.testingUnit = gbk("市质检站");
    DocxProbe probe(write(ReportSnapshot{{component("B1", "", 100, {100})}}));
    const auto paragraphs = probe.bodyParagraphs();
    auto has = [&](const std::string& text) {
        return std::find(paragraphs.begin(), paragraphs.end(), text) != paragraphs.end();
    };
    EXPECT_TRUE(has("报告编号：BH-2026-001"));
    EXPECT_TRUE(has("工程名称：滨江花园"));
    EXPECT_TRUE(has("2026年12月13日"));  // the report date, not the test date
    // The start date is expected with its year and month only.
    EXPECT_TRUE(has("    滨江花园工程位于江北区，为框架结构。由一建公司施工，开工时间为2025年3月。"
                    "根据设计要求，混凝土设计强度等级为C30。"));
    EXPECT_TRUE(has("    受一建公司委托，我所对滨江花园非金属板厚度进行了检测。 "));
    EXPECT_NE(probe.bodyText().find("2026年11月2日"), std::string::npos);  // test date in the closing block
    // No « left in the body means every placeholder in the template was filled.
    EXPECT_EQ(probe.bodyText().find("«"), std::string::npos);
    // Every page after the cover carries the heading with the page text.
    pugi::xml_document header;
    // The header part is loaded by its name in the package; its text joins the testing unit, the
    // title, the report number and the current results of the page fields.
    ASSERT_TRUE(probe.load("word/header1.xml", header));
    EXPECT_EQ(DocxProbe::text(header), "市质检站工程质量检测报告报告编号：BH-2026-001共1页第1页");
    // Its page count is the page of a bookmark in the body's last paragraph.
    EXPECT_TRUE(header.select_node("//w:instrText[contains(., 'PAGEREF _ReportEnd')]"));
    // The body's last child is normally the section properties, so the paragraph before it must
    // hold the bookmark; exactly one such bookmark may exist, so the page reference points to one
    // place.
    pugi::xml_node last = probe.document.child("w:document").child("w:body").last_child();
    if (std::string(last.name()) == "w:sectPr")
        last = last.previous_sibling();
    EXPECT_EQ(std::string(last.name()), "w:p");
    EXPECT_TRUE(last.select_node("w:bookmarkStart[@w:name='_ReportEnd']"));
    EXPECT_EQ(probe.document.select_nodes("//w:bookmarkStart[@w:name='_ReportEnd']").size(), 1u);
}

TEST_F(WordReportTest, TextsAreEscapedAndControlCharactersDropped)
{
    // The name holds the XML specials <, & and > and the control character 0x01, and the
    // description holds 0x1f. The specials must come back as text after parsing, while the control
    // characters vanish. The ordinary report writes name(description). Yunnan writes
    // description(name) in its second column, read here from the last row of its table.
    DocxProbe probe(write(ReportSnapshot{{component("A<&>\x01Z", "d\x1f", 100, {100})}}));
    ASSERT_TRUE(probe.ok);
    EXPECT_EQ(DocxProbe::cellTexts(DocxProbe::rows(resultsTable(probe))[3])[0], "A<&>Z(d)");
    DocxProbe yunnan(write(ReportSnapshot{{component("A<&>\x01Z", "d", 100, {100})}}, ReportParameters::Yunnan));
    ASSERT_TRUE(yunnan.ok);
    EXPECT_EQ(DocxProbe::cellTexts(DocxProbe::rows(yunnan.tables().front()).back())[1], "d(A<&>Z)");
}

TEST_F(WordReportTest, YunnanBlocksOfFivePointsWithMergedColumns)
{
    // B1 has twelve points, three rows of five (100–104, 105–109, 110–111). B2 has three points
    // and B3 none, one row each. All rows follow the template's heading row.
    DocxProbe probe(write(ReportSnapshot{{component("B1", "一层板", 100, run(100, 12)),
                                          component("B2", "二层板", 120, {100, 101, 101}),
                                          component("B3", "", 90, {})}},
                          ReportParameters::Yunnan));
    const auto rows = DocxProbe::rows(probe.tables().front());
    ASSERT_EQ(rows.size(), 1u + 5u);  // the template's header row and R = 3 + 1 + 1
    using V = std::vector<std::string>;
    // Columns are number, description(name), design, five point columns and the mean, which sits
    // on a block's first row. B1's values 100 to 111 average 105.5 and show as 105. B2's 100, 101
    // and 101 show as 100. B3, without points, shows 0.
    EXPECT_EQ(DocxProbe::cellTexts(rows[1]), (V{"1", "一层板(B1)", "100", "100", "101", "102", "103", "104", "105"}));
    EXPECT_EQ(DocxProbe::cellTexts(rows[2]), (V{"", "", "", "105", "106", "107", "108", "109", ""}));
    EXPECT_EQ(DocxProbe::cellTexts(rows[3]), (V{"", "", "", "110", "111", "", "", "", ""}));
    EXPECT_EQ(DocxProbe::cellTexts(rows[4]), (V{"2", "二层板(B2)", "120", "100", "101", "101", "", "", "100"}));
    EXPECT_EQ(DocxProbe::cellTexts(rows[5]), (V{"3", "(B3)", "90", "", "", "", "", "", "0"}));
    // Number, name, design and mean columns merge over a block: restart on its first row, continue
    // on the following ones, and no merge for a one-row block.
    for (std::size_t column : {0u, 1u, 2u, 8u}) {
        EXPECT_EQ(DocxProbe::merge(DocxProbe::cells(rows[1])[column]), "restart");
        EXPECT_EQ(DocxProbe::merge(DocxProbe::cells(rows[3])[column]), "continue");
        EXPECT_EQ(DocxProbe::merge(DocxProbe::cells(rows[4])[column]), "");
    }
    // Point cells are not merged, even on a block's inner rows.
    EXPECT_EQ(DocxProbe::merge(DocxProbe::cells(rows[2])[3]), "");
}

TEST_F(WordReportTest, YunnanWithoutComponentsKeepsTheEmptyDataRow)
{
    // Without components the template's empty data row stays, still with all nine cells.
    DocxProbe probe(write(ReportSnapshot{}, ReportParameters::Yunnan));
    const auto rows = DocxProbe::rows(probe.tables().front());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(DocxProbe::text(rows[1]), "");
    EXPECT_EQ(DocxProbe::cells(rows[1]).size(), 9u);
}

TEST_F(WordReportTest, MeanIsTruncatedSinglePrecision)
{
    // The mean is truncated toward zero: 302/3 ≈ 100.67 gives 100, and -7/2 = -3.5 gives -3 rather
    // than -4; no points give 0.
    EXPECT_EQ(YunnanReport::mean(component("m", "", 100, {100, 101, 101})), 100);
    EXPECT_EQ(YunnanReport::mean(component("m", "", 100, {})), 0);
    EXPECT_EQ(YunnanReport::mean(component("m", "", 100, {-3, -4})), -3);
}

TEST_F(WordReportTest, SameInputGivesSameBytes)
{
    // Twenty points make four rows. The first file is read before the second write because both
    // writes use o.docx. Equal bytes mean nothing in the package varies between runs with the same
    // input and report date.
    const ReportSnapshot snapshot{{component("B1", "一层", 100, run(95, 20))}};
    const auto first = TempDir::read(write(snapshot));
    const auto second = TempDir::read(write(snapshot));
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST_F(WordReportTest, ReportDateFollowsSourceDateEpoch)
{
    // The variable's prior value is saved so it can be restored or removed afterwards. EXPECT does
    // not leave the test, so the restore runs even when the date check fails. setenv and unsetenv
    // are POSIX calls.
    const char* saved = std::getenv("SOURCE_DATE_EPOCH");
    const std::string before = saved ? saved : "";
    setenv("SOURCE_DATE_EPOCH", "1765584000", 1);
    EXPECT_EQ(ReportClock::today(), (ReportDate{2025, 12, 13}));
    if (saved)
        setenv("SOURCE_DATE_EPOCH", before.c_str(), 1);
    else
        unsetenv("SOURCE_DATE_EPOCH");
}

TEST_F(WordReportTest, MissingOrDamagedTemplateWritesNothing)
{
    // A file that is not a zip archive serves as the damaged template; the other case points into
    // a folder that does not exist.
    std::ofstream(dir.file("报告样本.docx")) << "not a zip";
    struct Case {
        std::string templatePath;
        std::string message;
    };
    for (const Case& c : {Case{dir.file("nowhere/报告样本.docx"), "找不到报告模板文件："},
                          Case{dir.file("报告样本.docx"), "报告模板文件已损坏："}}) {
        WordReportJob job;
        job.parameters = parameters;
        job.templatePath = c.templatePath;
        job.outputPath = dir.file("out.docx");
        std::string error;
        EXPECT_FALSE(WordReportWriter::write(job, &error));
        // rfind(prefix, 0) == 0 tests that the message starts with the prefix; the message must
        // also name the template's path.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        EXPECT_NE(error.find(c.templatePath), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(job.outputPath));
    }
    // After both cases the folder holds only the damaged template, so a failed write leaves no
    // output file and no other file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A template saved by another word processor: placeholders split into
// runs, and the page break after the table's place saved as a break
// character inside the placeholder's paragraph.
TEST_F(WordReportTest, TemplateSavedByAnEditorKeepsItsBlanksAndPageBreaks)
{
    std::vector<DocxEntry> entries;
    // Reads every entry of the stock ordinary template; only the main part is rebuilt below.
    ASSERT_TRUE(DocxPackageReader::read(ReportTemplates::locate(0, ReportTemplates::Folders::only(SONDREL_TEMPLATES), nullptr), entries));
    for (DocxEntry& e : entries) {
        if (e.name != "word/document.xml")
            continue;
        pugi::xml_document d;
        ASSERT_TRUE(d.load_buffer(e.bytes.data(), e.bytes.size(), DocxXmlText::kParseFlags));
        pugi::xml_node place = DocxPlaceholders::findParagraph(d, "检测结果");
        ASSERT_TRUE(place);
        // The placeholder paragraph is emptied and refilled as three runs holding «, the name and
        // », then a run holding a page break character.
        place.remove_children();
        for (const char* text : {"«", "检测结果", "»"})
            place.append_child("w:r").append_child("w:t").text().set(text);
        // Assigning to the new attribute sets its value.
        place.append_child("w:r").append_child("w:br").append_attribute("w:type") = "page";
        pugi::xml_node closing = place.next_sibling("w:p");
        // The break now lives only in the placeholder's paragraph. The following paragraph's
        // pageBreakBefore is removed; on a paragraph without pPr, pugixml's remove_child on the
        // null node does nothing.
        closing.child("w:pPr").remove_child("w:pageBreakBefore");
        e.bytes = DocxXmlText::ofDocument(d);
    }
    const std::string edited = dir.file("edited.docx");
    // The entries are written back in their original order to a new package, which then serves as
    // the template.
    DocxZipWriter zip;
    ASSERT_TRUE(zip.open(edited, {}));
    for (const DocxEntry& e : entries)
        zip.addEntry(e.name, e.bytes);
    ASSERT_TRUE(zip.close());

    WordReportJob job;
    job.parameters = parameters;
    job.snapshot = ReportSnapshot{{component("B1", "", 100, {100})}};
    job.templatePath = edited;
    job.outputPath = dir.file("r.docx");
    std::string error;
    ASSERT_TRUE(WordReportWriter::write(job, &error)) << error;
    DocxProbe probe(job.outputPath);
    pugi::xml_node table = resultsTable(probe);
    ASSERT_TRUE(table);
    // The break must not end up inside the written table; the first paragraph after the table must
    // start a new page through pageBreakBefore instead.
    EXPECT_FALSE(table.select_node(".//w:pageBreakBefore"));
    pugi::xml_node after = table.next_sibling("w:p");
    EXPECT_EQ(DocxProbe::text(after), "五、检测信息");
    EXPECT_TRUE(after.child("w:pPr").child("w:pageBreakBefore"));
}

// Word refuses property elements whose children are out of the schema's
// order; check every one in the written parts against that order.
TEST_F(WordReportTest, PropertyChildrenFollowTheSchemaOrder)
{
    // Lists, for each property element, the child names allowed in it in their required order. A
    // child missing from its list stops the test. A name ranked before the previous child's is
    // reported as out of order. Equal ranks, repeated names, are accepted.
    const std::vector<std::pair<const char*, std::vector<std::string>>> orders = {
        {"w:rPr", {"w:rStyle", "w:rFonts", "w:b", "w:bCs", "w:i", "w:color", "w:kern", "w:sz", "w:szCs", "w:u",
                   "w:lang"}},
        {"w:pPr", {"w:pStyle", "w:keepNext", "w:pageBreakBefore", "w:widowControl", "w:pBdr", "w:tabs",
                   "w:snapToGrid", "w:spacing", "w:ind", "w:jc", "w:rPr", "w:sectPr"}},
        {"w:tcPr", {"w:tcW", "w:gridSpan", "w:vMerge", "w:tcBorders", "w:vAlign"}},
        {"w:tblPr", {"w:tblStyle", "w:tblW", "w:jc", "w:tblInd", "w:tblBorders", "w:tblLayout", "w:tblCellMar"}},
        {"w:sectPr", {"w:headerReference", "w:footerReference", "w:type", "w:pgSz", "w:pgMar", "w:pgNumType",
                      "w:cols", "w:titlePg", "w:docGrid"}},
    };
    for (int32_t format : {ReportParameters::Ordinary, ReportParameters::Yunnan}) {
        DocxProbe probe(write(ReportSnapshot{{component("B1", "一层", 100, run(95, 8))}}, format));
        // Only parts under word/ whose names contain .xml are examined, relationship parts
        // included; both formats are checked with eight points each.
        for (const DocxEntry& entry : probe.entries) {
            if (entry.name.rfind("word/", 0) != 0 || entry.name.find(".xml") == std::string::npos)
                continue;
            pugi::xml_document part;
            ASSERT_TRUE(probe.load(entry.name, part)) << entry.name;
            for (const auto& [element, order] : orders) {
                // The search runs from the root and finds nested elements too, so an rPr inside a
                // pPr is also checked against the run list.
                for (pugi::xpath_node x : part.select_nodes((std::string("//") + element).c_str())) {
                    std::size_t last = 0;
                    for (pugi::xml_node child : x.node().children()) {
                        const auto at = std::find(order.begin(), order.end(), child.name());
                        ASSERT_NE(at, order.end()) << entry.name << ": " << element << " holds " << child.name();
                        const auto rank = std::size_t(at - order.begin());
                        EXPECT_GE(rank, last) << entry.name << ": " << child.name() << " late in " << element;
                        last = rank;
                    }
                }
            }
        }
    }
}

} // namespace

namespace {

// A report beyond what a word processor opens is refused before anything
// is written, whichever format; one point less is not refused for its size.
TEST_F(WordReportTest, TooManyPointsAreRefusedBeforeWriting)
{
    // 600000 plus 400001 points make 1000001 in all. That total is refused with kTooLargeMessage,
    // which names kMaxPoints, and no file is created. Dropping one point leaves 1000000, which
    // passes the size check and fails on the absent template instead. This shows the size check
    // runs first and 1000000 points are not refused for size.
    for (int32_t format : {ReportParameters::Ordinary, ReportParameters::Yunnan}) {
        WordReportJob job;
        job.parameters = parameters;
        job.parameters.format = format;
        job.snapshot.components.push_back(component("B1", "", 100, std::vector<int32_t>(600000, 100)));
        job.snapshot.components.push_back(component("B2", "", 100, std::vector<int32_t>(400001, 100)));
        job.templatePath = dir.file("no template needed.docx");
        job.outputPath = dir.file("big.docx");
        std::string error;
        EXPECT_FALSE(WordReportWriter::write(job, &error));
        EXPECT_EQ(error, WordReportWriter::kTooLargeMessage);
        EXPECT_NE(error.find(std::to_string(WordReportWriter::kMaxPoints)), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(job.outputPath));
        job.snapshot.components.back().values.pop_back();
        EXPECT_FALSE(WordReportWriter::write(job, &error));
        EXPECT_EQ(error.rfind("找不到报告模板文件：", 0), 0u) << error;
    }
}

// An entry that may pass 4 GiB carries zip64 sizes (header id 1 in its
// local header's extra field) and still reads back; others stay plain.
TEST_F(WordReportTest, LargeEntriesAreWrittenWithZip64Sizes)
{
    const std::string path = dir.file("zip64.docx");
    DocxZipWriter zip;
    ASSERT_TRUE(zip.open(path, {}));
    // The first entry is begun without the large flag and the second with it; both hold only a few
    // bytes.
    ASSERT_TRUE(zip.beginEntry("plain.xml"));
    ASSERT_TRUE(zip.write("<a/>"));
    ASSERT_TRUE(zip.endEntry());
    ASSERT_TRUE(zip.beginEntry("word/document.xml", true));
    ASSERT_TRUE(zip.write("<b/>"));
    ASSERT_TRUE(zip.endEntry());
    ASSERT_TRUE(zip.close());
    const std::vector<unsigned char> bytes = TempDir::read(path);
    // Local headers: signature, then the extra field's length at 28 and the
    // name at 30.
    auto extraOf = [&](const std::string& name) {
        // Scans for a local header signature "PK\3\4". It reads the little-endian name length at
        // offset 26 and the extra length at 28, then returns the extra field of the entry with the
        // given name. at + 30 < size keeps the fixed header in range. If no entry matches, it
        // returns the single byte 0xFF, so the empty check and the header id check both fail.
        for (std::size_t at = 0; at + 30 < bytes.size(); ++at) {
            if (bytes[at] != 'P' || bytes[at + 1] != 'K' || bytes[at + 2] != 3 || bytes[at + 3] != 4)
                continue;
            const std::size_t nameLength = bytes[at + 26] | bytes[at + 27] << 8;
            const std::size_t extraLength = bytes[at + 28] | bytes[at + 29] << 8;
            if (std::string(bytes.begin() + long(at) + 30, bytes.begin() + long(at + 30 + nameLength)) == name)
                return std::vector<unsigned char>(bytes.begin() + long(at + 30 + nameLength),
                                                  bytes.begin() + long(at + 30 + nameLength + extraLength));
        }
        return std::vector<unsigned char>{0xFF};
    };
    EXPECT_TRUE(extraOf("plain.xml").empty());
    const std::vector<unsigned char> large = extraOf("word/document.xml");
    ASSERT_GE(large.size(), 4u);
    // The extra field's first two bytes are its header id, little-endian; 1 is the zip64 extended
    // information id.
    EXPECT_EQ(large[0] | large[1] << 8, 1);
    std::vector<DocxEntry> entries;
    // Reading the package back shows that its reader accepts the zip64 fields; the second entry
    // read must be the second one written, with its bytes intact.
    ASSERT_TRUE(DocxPackageReader::read(path, entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].bytes, "<b/>");
}

} // namespace

namespace {

// A long results table is written as a run of tables of about a page, cut
// between component blocks (and inside a block of more than two pages), with
// a paragraph between them that keeps word processors from joining them;
// read in order they hold every row once.
TEST_F(WordReportTest, LongResultsTableIsCutBetweenBlocks)
{
    ReportSnapshot snapshot;
    // Twelve components of 40 points take seven rows each (40 / 6 rounded up), B13's 400 points
    // take 67 rows and B14 takes one, so only B13 is long enough to be cut inside.
    for (int i = 1; i <= 12; ++i)
        snapshot.components.push_back(component("B" + std::to_string(i), "", 100, run(100, 40)));
    snapshot.components.push_back(component("B13", "", 100, run(100, 400)));
    snapshot.components.push_back(component("B14", "", 100, {}));
    DocxProbe probe(write(snapshot));
    const std::vector<pugi::xml_node> tables = piecesFrom(resultsTable(probe));
    ASSERT_GT(tables.size(), 2u);
    std::vector<pugi::xml_node> rows;
    std::vector<std::string> names;
    int cutsInsideBlocks = 0;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        SCOPED_TRACE(t);
        const auto own = DocxProbe::rows(tables[t]);
        if (t + 1 < tables.size()) {
            // Every piece except the last holds at least 30 rows.
            EXPECT_GE(own.size(), 30u);
        }
        if (t > 0) {
            // No piece starts with a continued merge, so no vertical merge reaches from one table
            // into the next.
            EXPECT_NE(DocxProbe::merge(DocxProbe::cells(own.front())[0]), "continue");
        }
        // A cut inside a long block: its merged cells start anew, without
        // the borders across the cut.
        if (t > 0 && DocxProbe::cellTexts(own.front())[0].empty()) {
            ++cutsInsideBlocks;
            const auto before = DocxProbe::cells(DocxProbe::rows(tables[t - 1]).back());
            const auto after = DocxProbe::cells(own.front());
            for (std::size_t column : {0u, 1u}) {
                EXPECT_EQ(DocxProbe::merge(after[column]), "restart");
                EXPECT_STREQ(after[column].select_node("w:tcPr/w:tcBorders/w:top/@w:val").attribute().value(), "nil");
                EXPECT_STREQ(before[column].select_node("w:tcPr/w:tcBorders/w:bottom/@w:val").attribute().value(),
                             "nil");
            }
            // The point cells at the cut keep no borders of their own.
            EXPECT_FALSE(after[2].child("w:tcPr").child("w:tcBorders"));
        }
        // Rows of all pieces are gathered in order; a row whose first cell starts with B is a
        // block's first row.
        for (pugi::xml_node r : own) {
            rows.push_back(r);
            const std::string name = DocxProbe::cellTexts(r)[0];
            if (name.rfind("B", 0) == 0)
                names.push_back(name);
        }
    }
    // 3 header rows + 12 × 7 + 67 + 1 for B14 + 1 conclusion = 156 rows, so no row is lost or
    // repeated across the cuts.
    EXPECT_EQ(rows.size(), 3u + 12u * 7u + 67u + 1u + 1u);
    EXPECT_EQ(DocxProbe::text(rows.front()), "三、检测结果检  测  结   果");
    EXPECT_EQ(DocxProbe::text(rows.back()).rfind("四、检测结论：", 0), 0u);
    EXPECT_EQ(cutsInsideBlocks, 1);  // the block of 67 rows
    ASSERT_EQ(names.size(), 14u);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], "B" + std::to_string(i + 1) + "()");
}

// A long Yunnan table is cut too. Each new table has the template table's
// properties and grid. Where the template marks its heading row to repeat on
// every page, the tables end where pages end (29 rows of the template's
// height after the heading on this template's A4 page) and each new one
// starts a page with the heading row; elsewhere they are cut between
// blocks as the ordinary report's, without the heading row.
TEST_F(WordReportTest, LongYunnanTableIsCutBetweenBlocks)
{
    ReportSnapshot snapshot;
    std::vector<std::string> points;
    // B1 to B12 start at 101 to 112 with 40 points each, and B13 starts at 200 with 400; `points`
    // records every value in order, to compare with what the pieces hold.
    for (int i = 1; i <= 12; ++i)
        snapshot.components.push_back(component("B" + std::to_string(i), "", 100, run(100 + i, 40)));
    snapshot.components.push_back(component("B13", "", 100, run(200, 400)));
    snapshot.components.push_back(component("B14", "", 100, {}));
    for (const ReportComponent& c : snapshot.components)
        for (int32_t v : c.values)
            points.push_back(std::to_string(v));
    // The template's heading row text as DocxProbe::text joins its cells.
    const std::string heading = "序号构件名称及部位设计厚度(mm)实测厚度(mm)平均值(mm)";

    struct Case {
        const char* title;
        std::string from, to;  // an edit of the template's main part
        bool headingMarked;
        bool headingRepeats;   // copied into every table, each starting a page
        int cutsInsideBlocks;
    };
    // The shipped template marks its heading row with tblHeader. The second case removes that
    // mark. The third keeps the mark but raises the heading's height to 13000, so repeating the
    // heading would leave too little of each page.
    const std::vector<Case> cases = {
        {"heading row marked to repeat", "", "", true, true, 6},
        {"heading row shown once", "<w:tblHeader/>", "", false, false, 1},
        {"heading row taller than most of a page", "<w:trHeight w:val=\"567\"/>", "<w:trHeight w:val=\"13000\"/>",
         true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        WordReportJob job;
        job.parameters = parameters;
        job.parameters.format = ReportParameters::Yunnan;
        job.snapshot = snapshot;
        job.reportDate = ReportDate{2026, 12, 13};
        job.templatePath = ReportTemplates::locate(ReportParameters::Yunnan, ReportTemplates::Folders::only(SONDREL_TEMPLATES), nullptr);
        // In an edited case, the first occurrence of `from` in the main part is replaced by `to`,
        // and the test stops if the template lacks it; the repacked file becomes the template.
        if (!c.from.empty()) {
            std::vector<DocxEntry> entries;
            ASSERT_TRUE(DocxPackageReader::read(job.templatePath, entries));
            for (DocxEntry& e : entries) {
                if (e.name != "word/document.xml")
                    continue;
                const std::size_t at = e.bytes.find(c.from);
                ASSERT_NE(at, std::string::npos);
                e.bytes.replace(at, c.from.size(), c.to);
            }
            job.templatePath = dir.file("edited.docx");
            DocxZipWriter zip;
            ASSERT_TRUE(zip.open(job.templatePath, {}));
            for (const DocxEntry& e : entries)
                zip.addEntry(e.name, e.bytes);
            ASSERT_TRUE(zip.close());
        }
        job.outputPath = dir.file("y.docx");
        std::string error;
        ASSERT_TRUE(WordReportWriter::write(job, &error)) << error;
        DocxProbe probe(job.outputPath);
        ASSERT_TRUE(probe.ok);

        const std::vector<pugi::xml_node> tables = piecesFrom(probe.tables().front());
        ASSERT_GT(tables.size(), 2u);
        std::vector<pugi::xml_node> rows;
        std::vector<std::string> numbers, values;
        int cutsInsideBlocks = 0;
        for (std::size_t t = 0; t < tables.size(); ++t) {
            SCOPED_TRACE(t);
            // Every piece's table properties and grid must serialise to the same XML as the first
            // piece's.
            EXPECT_EQ(DocxXmlText::of(tables[t].child("w:tblPr")), DocxXmlText::of(tables[0].child("w:tblPr")));
            EXPECT_EQ(DocxXmlText::of(tables[t].child("w:tblGrid")), DocxXmlText::of(tables[0].child("w:tblGrid")));
            auto own = DocxProbe::rows(tables[t]);
            // The first piece always has the heading row, later pieces only when it repeats; the
            // heading is taken off before the data rows are counted.
            const bool headed = t == 0 || c.headingRepeats;
            if (headed) {
                EXPECT_EQ(DocxProbe::text(own.front()), heading);
                EXPECT_EQ(bool(own.front().child("w:trPr").child("w:tblHeader")), c.headingMarked);
                own.erase(own.begin());
            }
            // With a repeating heading, each piece but the last holds exactly 29 data rows;
            // otherwise each holds at least 30.
            if (t + 1 < tables.size() && c.headingRepeats) {
                EXPECT_EQ(own.size(), 29u);
            } else if (t + 1 < tables.size()) {
                EXPECT_GE(own.size(), 30u);
            }
            if (t > 0) {
                // The paragraph between two pieces starts a new page exactly when the heading
                // repeats.
                const pugi::xml_node between = tables[t].previous_sibling();
                EXPECT_EQ(bool(between.child("w:pPr").child("w:pageBreakBefore")), c.headingRepeats);
                const auto before = DocxProbe::cells(DocxProbe::rows(tables[t - 1]).back());
                const auto after = DocxProbe::cells(own.front());
                // A piece whose first row has an empty number column starts inside a block.
                const bool insideBlock = DocxProbe::cellTexts(own.front())[0].empty();
                cutsInsideBlocks += insideBlock ? 1 : 0;
                // Inside a block the merged cells start anew; across a
                // page's end their borders stay, elsewhere they are left out.
                const char* open = insideBlock && !c.headingRepeats ? "nil" : "";
                for (std::size_t column : {0u, 1u, 2u, 8u}) {
                    EXPECT_NE(DocxProbe::merge(after[column]), "continue");
                    EXPECT_STREQ(after[column].select_node("w:tcPr/w:tcBorders/w:top/@w:val").attribute().value(),
                                 open);
                    EXPECT_STREQ(
                        before[column].select_node("w:tcPr/w:tcBorders/w:bottom/@w:val").attribute().value(), open);
                }
                EXPECT_FALSE(after[3].child("w:tcPr").child("w:tcBorders"));
            }
            for (pugi::xml_node r : own) {
                const auto texts = DocxProbe::cellTexts(r);
                // Each data row keeps all nine cells; numbers come from column 0 and point values
                // from columns 3 to 7.
                ASSERT_EQ(texts.size(), 9u);
                if (!texts[0].empty())
                    numbers.push_back(texts[0]);
                for (std::size_t k = 3; k < 8; ++k)
                    if (!texts[k].empty())
                        values.push_back(texts[k]);
                rows.push_back(r);
            }
        }
        // 12 × 8 + 80 + 1 = 177 data rows: 40 points take 8 rows of five, 400 take 80, and B14
        // takes one.
        EXPECT_EQ(rows.size(), 12u * 8u + 80u + 1u);
        EXPECT_EQ(cutsInsideBlocks, c.cutsInsideBlocks);
        ASSERT_EQ(numbers.size(), 14u);
        for (std::size_t i = 0; i < numbers.size(); ++i)
            EXPECT_EQ(numbers[i], std::to_string(i + 1));
        // The values must equal the input in order, so no point is lost or repeated at a cut.
        EXPECT_EQ(values, points);
    }
}

// Row heights where a page ends: the template row's height unless a text
// needs more; a merged cell's text is spread over its rows, and only what
// they cannot hold makes the last row taller; an exact height holds always.
TEST_F(WordReportTest, RowHeightsSpreadMergedTextOverTheirRows)
{
    // A one-cell template row with height 454, an optional height rule, a cell width and a run
    // size of 21 half-points.
    const auto templateRow = [](const char* rule) {
        return std::string("<w:tr><w:trPr><w:trHeight w:val=\"454\"") + rule +
               "/></w:trPr><w:tc><w:tcPr><w:tcW w:w=\"2438\" w:type=\"dxa\"/></w:tcPr><w:p><w:r><w:rPr>"
               "<w:sz w:val=\"21\"/></w:rPr></w:r></w:p></w:tc></w:tr>";
    };
    const std::string longText = "楼板东侧走廊靠近楼梯间位置楼板东侧走廊靠近楼梯间位置楼板东侧走廊"; // 4 lines
    using Merge = ReportCell::Merge;
    struct Row {
        std::string text;
        Merge merge;
        bool lastOfGroup;
    };
    struct Case {
        const char* title;
        const char* rule;
        std::vector<Row> rows;
        std::vector<int> atLeast;  // per row; 0: exactly the template's 454
    };
    // With 10.5-point lines, 4 × 210 = 840.
    const int fourLines = 4 * 210;  // four lines of 10.5 points at the least
    // One line fits in 454. Unmerged, the long text needs at least 840. Over three merged rows of
    // 454 each the text fits, so no row grows. Over two rows the first stays 454, and only the
    // last grows by what remains: at least 840 - 454 = 386, and in any case above 454. An exact
    // rule keeps 454 whatever the text.
    const std::vector<Case> cases = {
        {"one line", "", {{"1层板(B1)", Merge::None, true}}, {0}},
        {"long text in one row", "", {{longText, Merge::None, true}}, {fourLines}},
        {"long text over three rows", "", {{longText, Merge::Restart, false}, {"", Merge::Continue, false},
                                           {"", Merge::Continue, true}}, {0, 0, 0}},
        {"long text over two rows", "", {{longText, Merge::Restart, false}, {"", Merge::Continue, true}},
         {0, fourLines - 454}},
        {"exact height", " w:hRule=\"exact\"", {{longText, Merge::None, true}}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        pugi::xml_document d;
        const std::string xml = templateRow(c.rule);
        ASSERT_TRUE(d.load_buffer(xml.data(), xml.size()));
        // One DocxRowHeights serves all rows of a case, called in row order. A merged text's need
        // carries from its restart row to the row marked last of its group.
        DocxRowHeights heights(d.first_child());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            ReportRow row;
            row.cells.resize(1);
            // setSingle gives the cell its one text; the merge state is set separately.
            row.cells[0].setSingle(c.rows[i].text);
            row.cells[0].verticalMerge = c.rows[i].merge;
            const int height = heights.next(row, c.rows[i].lastOfGroup);
            if (c.atLeast[i] == 0) {
                EXPECT_EQ(height, 454) << i;
            } else {
                EXPECT_GE(height, c.atLeast[i]) << i;
                EXPECT_GT(height, 454) << i;
            }
        }
    }
}

} // namespace

namespace {

// The main part of a report, with its tables cut into pieces, merges and
// the template's parts, is valid against the WordprocessingML schema (when
// the schemas and xmllint are at hand).
TEST_F(WordReportTest, MainPartValidatesAgainstTheSchema)
{
    const std::string schema = std::string(SONDREL_OOXML_SCHEMAS) + "/wml.xsd";
    // The test is skipped when the schema file or xmllint is absent; std::system returns 0 only
    // when the command succeeded.
    if (!std::filesystem::exists(schema) || std::system("xmllint --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no xmllint or no schema at " << schema;
    ReportSnapshot snapshot;
    // Fourteen components of 41 to 54 points and one of 400 make both formats cut their tables,
    // one cut falling inside a block.
    for (int i = 1; i <= 14; ++i)
        snapshot.components.push_back(component("B" + std::to_string(i), "层", 100, run(95, 40 + i)));
    snapshot.components.push_back(component("B15", "层", 100, run(95, 400)));
    for (int32_t format : {ReportParameters::Ordinary, ReportParameters::Yunnan}) {
        SCOPED_TRACE(format);
        DocxProbe probe(write(snapshot, format));
        ASSERT_TRUE(probe.ok);
        // Only the main part is written to disk and validated, replacing the previous format's
        // copy; xmllint's errors go to the log printed on failure.
        const std::string part = dir.file("document.xml");
        for (const DocxEntry& e : probe.entries)
            if (e.name == "word/document.xml")
                std::ofstream(part, std::ios::binary) << e.bytes;
        const std::string command = "xmllint --noout --schema '" + schema + "' '" + part + "' 2>" + dir.file("log");
        EXPECT_EQ(std::system(command.c_str()), 0) << std::string(TempDir::read(dir.file("log")).begin(),
                                                                  TempDir::read(dir.file("log")).end());
    }
}

} // namespace

namespace {

// Slabs of design 200 (own limits +8/-5), checked: `passing` at 205 and 210
// (passing GB 50204 by their points and their mean), the others at 194 and 193.
void fillSlabs(CSondrelDoc& doc, int passing, int total)
{
    // The first `passing` slabs get 205 and 210, the rest 194 and 193, all checked and numbered 1
    // and 2. Against their own limits of 195 to 208, a passing slab has one passing point, since
    // 210 is above 208, and a failing slab has none. Their means are 207.5 and 193.5.
    std::vector<ComponentRecord> records;
    for (int i = 0; i < total; ++i) {
        ComponentRecord c;
        GbkCodec::setField(c.name, ComponentRecord::kNameWidth, "S" + std::to_string(i + 1));
        c.design = 200;
        c.plusDeviation = 8;
        c.minusDeviation = -5;
        c.values = i < passing ? std::vector<int32_t>{205, 210} : std::vector<int32_t>{194, 193};
        c.numbers = {1, 2};
        c.pointCount = 2;
        c.checkFlag = 1;
        records.push_back(c);
    }
    doc.replaceComponents(std::move(records));
}

AcceptanceRule customRule(const char* name, AcceptanceRule::Tolerance tolerance, AcceptanceRule::Judged judged)
{
    // Fixed deviations of +10/-6 and a threshold of 500 permille, which the sentences show as 50%.
    AcceptanceRule rule;
    rule.kind = AcceptanceRule::Kind::Custom;
    rule.name = name;
    rule.tolerance = tolerance;
    rule.plus = 10;
    rule.minus = -6;
    rule.judged = judged;
    rule.passPermille = 500;
    return rule;
}

// A copy of the ordinary template with «项目汇总» in a paragraph of its own
// before the results table.
std::string templateWithSummary(const std::string& path)
{
    // Reads the stock ordinary template, puts a new paragraph holding «项目汇总» just before the
    // results placeholder's paragraph, and writes the package to `path`; EXPECT is used because
    // the function returns a value.
    std::vector<DocxEntry> entries;
    EXPECT_TRUE(DocxPackageReader::read(
        ReportTemplates::locate(ReportParameters::Ordinary, ReportTemplates::Folders::only(SONDREL_TEMPLATES), nullptr),
        entries));
    for (DocxEntry& e : entries) {
        if (e.name != "word/document.xml")
            continue;
        pugi::xml_document d;
        // parse_ws_pcdata keeps text nodes made only of whitespace, so spaces inside the
        // template's runs survive the round trip.
        EXPECT_TRUE(d.load_buffer(e.bytes.data(), e.bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata));
        pugi::xml_node place = DocxPlaceholders::findParagraph(d, "检测结果");
        pugi::xml_node p = place.parent().insert_child_before("w:p", place);
        p.append_child("w:r").append_child("w:t").text().set("«项目汇总»");
        e.bytes = DocxXmlText::ofDocument(d);
    }
    writeDocxPackage(path, entries);
    return path;
}

// Writes the bytes to part.xml, validates them against the named schema with xmllint and hands
// back the tool's stderr through `log`; returns true only when xmllint exits with 0. Each call
// replaces the previous part and log files.
bool validates(const std::string& schemaName, const std::string& bytes, const TempDir& dir, std::string& log)
{
    const std::string schema = std::string(SONDREL_OOXML_SCHEMAS) + "/" + schemaName;
    const std::string part = dir.file("part.xml");
    std::ofstream(part, std::ios::binary) << bytes;
    const std::string command = "xmllint --noout --schema '" + schema + "' '" + part + "' 2>" + dir.file("log");
    const bool ok = std::system(command.c_str()) == 0;
    const std::vector<unsigned char> text = TempDir::read(dir.file("log"));
    log.assign(text.begin(), text.end());
    return ok;
}

// A PNG's first bytes: the writer takes the picture as given.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "picture";

} // namespace

// The conclusion names the rule applied, its tolerance and what it judged;
// under the per-point rule it stays the sentence the report always wrote.
TEST_F(WordReportTest, ConclusionFollowsTheRule)
{
    parameters.projectName = gbk("滨江花园");
    using T = AcceptanceRule::Tolerance;
    using J = AcceptanceRule::Judged;
    // Traced through fillSlabs. Per point, 3 of 4 slabs give 3 passing points of 8 (37.5%). Under
    // gb50204's +10/−5 on slab means, 207.5 passes and 193.5 (−6.5) fails: 4 of 5 (80.0%) passes,
    // 3 of 4 (75.0%) asks for a recheck, 2 of 3 fails. With both samples combined, 3 of 4 fails.
    // The fixed +10/−6 rule per point passes 205, 210 and 194 but not 193: 2 + 3 = 5 of 8 (62.5%).
    // By each slab's own +8/−5 on means, 1 of 3 passes (33.3%).
    const struct {
        AcceptanceRule rule;
        int passing, total;
        std::string sentence;
    } cases[] = {
        {AcceptanceRule::perPoint(), 3, 4,
         "    本次检测的滨江花园楼板厚度共计8点，其中合格点3个，合格点率为37.5%，滨江花园工程的楼板厚度检测结果为不合格。"},
        {AcceptanceRule::gb50204(), 4, 5,
         "    依据 GB 50204-2015 附录F，板厚允许偏差 +10mm/−5mm，本次检测的滨江花园楼板共5块（按各板测点厚度平均值判定），"
         "其中合格4块，合格率为80.0%（合格标准 ≥ 80%），滨江花园工程的楼板厚度检测结果为合格。"},
        {AcceptanceRule::gb50204(), 3, 4,
         "    依据 GB 50204-2015 附录F，板厚允许偏差 +10mm/−5mm，本次检测的滨江花园楼板共4块（按各板测点厚度平均值判定），"
         "其中合格3块，合格率为75.0%（合格标准 ≥ 80%），滨江花园工程的楼板厚度检测结果为需复检，应再抽取相同数量的楼板进行检验。"},
        {AcceptanceRule::gb50204(), 2, 3,
         "    依据 GB 50204-2015 附录F，板厚允许偏差 +10mm/−5mm，本次检测的滨江花园楼板共3块（按各板测点厚度平均值判定），"
         "其中合格2块，合格率为66.6%（合格标准 ≥ 80%），滨江花园工程的楼板厚度检测结果为不合格。"},
        {AcceptanceRule::gb50204(true), 3, 4,
         "    依据 GB 50204-2015 附录F（两次抽样合计），板厚允许偏差 +10mm/−5mm，本次检测的滨江花园楼板共4块（按各板测点厚度平均值判定），"
         "其中合格3块，合格率为75.0%（合格标准 ≥ 80%），滨江花园工程的楼板厚度检测结果为不合格。"},
        {customRule("本中心规则", T::Fixed, J::Point), 1, 4,
         "    依据“本中心规则”，板厚允许偏差 +10mm/−6mm，本次检测的滨江花园楼板厚度共计8点，其中合格点5个，"
         "合格点率为62.5%（合格标准 ≥ 50%），滨江花园工程的楼板厚度检测结果为合格。"},
        {customRule("", T::Components, J::SlabMean), 1, 3,
         "    依据“自定义”，板厚允许偏差按各构件的设计要求，本次检测的滨江花园楼板共3块（按各板测点厚度平均值判定），"
         "其中合格1块，合格率为33.3%（合格标准 ≥ 50%），滨江花园工程的楼板厚度检测结果为不合格。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        CSondrelDoc doc;
        fillSlabs(doc, c.passing, c.total);
        // The summary is computed when the snapshot is taken under the rule; the report's
        // sentence, verdict and rate text must agree with it.
        const ReportSnapshot snapshot = ReportSnapshot::ofChecked(doc, c.rule);
        const OrdinaryReport report(parameters, snapshot, {});
        EXPECT_EQ(report.summary(), c.sentence);
        EXPECT_EQ(report.verdict(), snapshot.summary.verdictText());
        EXPECT_EQ(report.rateText(), snapshot.summary.rateText());
    }
}

// Under the per-point rule the report is byte for byte the one written
// without a rule, also for a rate just under the threshold in single precision.
TEST_F(WordReportTest, DefaultRuleWritesTheSameReport)
{
    CSondrelDoc doc;
    // Nine of ten slabs pass, which per point gives 9 passing points of 20.
    fillSlabs(doc, 9, 10);
    // Writes a report with a fixed date and a summary picture and returns its bytes; the two calls
    // differ only in the rule.
    auto written = [&](ReportSnapshot snapshot, const std::string& name) {
        WordReportJob job;
        job.parameters = parameters;
        job.snapshot = std::move(snapshot);
        job.reportDate = ReportDate{2026, 12, 13};
        job.templatePath = ReportTemplates::locate(ReportParameters::Ordinary, ReportTemplates::Folders::only(SONDREL_TEMPLATES), nullptr);
        job.outputPath = dir.file(name);
        job.summaryPicture = kPng;
        std::string error;
        EXPECT_TRUE(WordReportWriter::write(job, &error)) << error;
        const std::vector<unsigned char> bytes = TempDir::read(job.outputPath);
        return std::string(bytes.begin(), bytes.end());
    };
    const std::string plain = written(ReportSnapshot::ofChecked(doc), "plain.docx");
    EXPECT_EQ(written(ReportSnapshot::ofChecked(doc, AcceptanceRule::perPoint()), "ruled.docx"), plain);
    // The ruled report carries no media part, so the given picture is not added to it.
    DocxProbe probe(dir.file("ruled.docx"));
    for (const DocxEntry& e : probe.entries)
        EXPECT_EQ(e.name.find("media/"), std::string::npos) << e.name;
}

// «项目汇总» becomes the figures, the histogram picture (its part,
// relationship and content type) and the component table, every part valid
// against the schemas.
TEST_F(WordReportTest, ProjectSummaryPlaceholder)
{
    CSondrelDoc doc;
    // Judged by gb50204: 205 and 210 pass while 194 and 193 fail, so 6 of 8 points. The slab means
    // are 207.5 and 193.5, so 3 of 4 slabs pass (75.0%) and the verdict is a recheck.
    fillSlabs(doc, 3, 4);
    WordReportJob job;
    job.parameters = parameters;
    job.snapshot = ReportSnapshot::ofChecked(doc, AcceptanceRule::gb50204());
    job.reportDate = ReportDate{2026, 12, 13};
    job.templatePath = templateWithSummary(dir.file("summary-template.docx"));
    job.outputPath = dir.file("summary.docx");
    job.summaryPicture = kPng;
    std::string error;
    ASSERT_TRUE(WordReportWriter::write(job, &error)) << error;
    DocxProbe probe(job.outputPath);
    ASSERT_TRUE(probe.ok);

    const std::string body = probe.bodyText();
    // The placeholder must be gone, replaced by the figures listed.
    EXPECT_EQ(body.find("«项目汇总»"), std::string::npos);
    for (const char* figure : {"判定板数：4", "合格板数：3", "测点数：8", "合格点数：6", "板合格率：75.0%", "结论：需复检"})
        EXPECT_NE(body.find(figure), std::string::npos) << figure;
    EXPECT_NE(body.find("验收规则：GB 50204-2015 附录F 板厚"), std::string::npos);

    // The summary table comes before the results table: a header and a line per slab.
    const auto tables = probe.tables();
    ASSERT_GE(tables.size(), 2u);
    std::vector<std::string> rows;
    for (pugi::xml_node tr : tables.front().children("w:tr"))
        rows.push_back(DocxProbe::text(tr));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], "构件名称构件描述设计值测点数平均值最小值最大值均值偏差判定");
    // S1's row: empty description, design 200, 2 points, mean 207.5, minimum 205, maximum 210,
    // deviation +7.5, a pass. S4's row has mean 193.5, 193, 194, -6.5 and a fail.
    EXPECT_EQ(rows[1], "S12002207.5205210+7.5合格");
    EXPECT_EQ(rows[4], "S42002193.5193194-6.5不合格");

    pugi::xml_document rels;
    ASSERT_TRUE(probe.load("word/_rels/document.xml.rels", rels));
    // The picture's relationship is found by its target. Its Id must be the one the drawing's blip
    // embeds, matched with local-name(), so the check does not depend on namespace prefixes.
    const pugi::xml_node image = rels.child("Relationships").find_child_by_attribute("Relationship", "Target", "media/sondrel-summary.png");
    ASSERT_TRUE(image);
    const std::string id = image.attribute("Id").value();
    EXPECT_TRUE(probe.document.select_node(("//*[local-name()='blip'][@*[local-name()='embed']='" + id + "']").c_str()));
    bool picture = false;
    for (const DocxEntry& e : probe.entries)
        picture = picture || (e.name == "word/media/sondrel-summary.png" && e.bytes == kPng);
    EXPECT_TRUE(picture);
    pugi::xml_document types;
    ASSERT_TRUE(probe.load("[Content_Types].xml", types));
    // A Default content type for the png extension must exist.
    EXPECT_TRUE(types.child("Types").find_child_by_attribute("Default", "Extension", "png"));

    // The skip comes after the content checks above, so those run even without the tools.
    if (!std::filesystem::exists(std::string(SONDREL_OOXML_SCHEMAS) + "/wml.xsd")
        || std::system("xmllint --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no xmllint or no schemas at " << SONDREL_OOXML_SCHEMAS;
    // Each part is validated against its own schema.
    for (const auto& [part, schema] : {std::pair{"word/document.xml", "wml.xsd"},
                                       std::pair{"word/_rels/document.xml.rels", "opc-relationships.xsd"},
                                       std::pair{"[Content_Types].xml", "opc-contentTypes.xsd"}}) {
        for (const DocxEntry& e : probe.entries) {
            if (e.name != part)
                continue;
            std::string log;
            EXPECT_TRUE(validates(schema, e.bytes, dir, log)) << part << "\n" << log;
        }
    }
}
