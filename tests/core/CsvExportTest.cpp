// The plain-data export: bytes of a whole file, the cell rules, and figures
// that stay right when many points share a value.
#include <gtest/gtest.h>

#include "DocFixture.h"
#include "LbyBuilder.h"
#include "TempDir.h"
#include "reports/CsvExport.h"

namespace {

// Saves the chosen component indices to a temporary file, fails the calling test with the reported
// error if saving fails, and returns the file's bytes as a string.
std::string exported(const CSondrelDoc& doc, const std::vector<int32_t>& indices)
{
    TempDir dir;
    const std::string path = dir.file("out.csv");
    std::string error;
    EXPECT_TRUE(CsvExport::save(doc, indices, path, &error)) << error;
    const auto bytes = TempDir::read(path);
    return {bytes.begin(), bytes.end()};
}

} // namespace

TEST(CsvExportTest, AFileOfChosenComponents)
{
    CSondrelDoc doc;
    std::vector<ComponentRecord> records;
    // Point numbers 1, 2 and 7 are what the point-number column shows, not the positions 1 to 3.
    records.push_back(makeComponent(gbk("一层板"), 120, 8, -5, {118, 130, 114}, {1, 2, 7}));
    // The comma and quotes in the description force the cell into quotes, with each inner quote
    // doubled.
    GbkCodec::setField(records.back().description, ComponentRecord::kDescriptionWidth, gbk("楼板, \"B\"区"));
    records.push_back(makeComponent("skipped", 100, 8, -5, {100}));
    // A name starting with = gets a leading apostrophe, and design 0 makes the relative deviation
    // ∞.
    records.push_back(makeComponent("=HYPERLINK(1)", 0, 3, -3, {2}));
    doc.replaceComponents(std::move(records));

    // Only indices 0 and 2 are written, in that order. For 118 against design 120 the deviation is
    // -2 and relative -2 / 120 = -1.67%; 130 is 10 over, beyond +8, so over; 114 is 6 under,
    // beyond -5, so under.
    EXPECT_EQ(exported(doc, {0, 2}),
              "\xEF\xBB\xBF"
              "构件名称,构件描述,设计厚度(mm),允许正偏差(mm),允许负偏差(mm),测点号,厚度值(mm),偏差(mm),相对偏差,判定\r\n"
              "一层板,\"楼板, \"\"B\"\"区\",120,8,-5,1,118,-2,-1.67%,合格\r\n"
              "一层板,\"楼板, \"\"B\"\"区\",120,8,-5,2,130,10,8.33%,不合格（偏厚）\r\n"
              "一层板,\"楼板, \"\"B\"\"区\",120,8,-5,7,114,-6,-5.00%,不合格（偏薄）\r\n"
              "'=HYPERLINK(1),,0,3,-3,1,2,2,∞,合格\r\n");
    // With no indices the file holds only the prefix bytes and the header row.
    EXPECT_EQ(exported(doc, {}), "\xEF\xBB\xBF" + std::string(CsvExport::kHeader) + "\r\n");
}

TEST(CsvExportTest, TextCellsStayTextAndQuoteAsNeeded)
{
    // A leading =, +, -, @ or tab gets an apostrophe; a comma, quote, CR or newline puts the cell
    // in quotes with quotes doubled; both rules apply together, as for \r and =a,b, and such
    // characters after the first one change nothing.
    const struct {
        const char* text;
        const char* cell;
    } cases[] = {
        {"B001", "B001"},
        {"", ""},
        {"=1+2", "'=1+2"},
        {"+86", "'+86"},
        {"-5", "'-5"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tB1", "'\tB1"},
        {"\rB1", "\"'\rB1\""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"=a,b", "\"'=a,b\""},
        {"B-1=2", "B-1=2"},
        {"板=1", "板=1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvExport::textCell(c.text), c.cell) << c.text;
}

TEST(CsvExportTest, EveryPointHasItsComponentsFigures)
{
    // The same value judged against different requirements, and values that
    // fall on the same place of the writer's table of recent values.
    CSondrelDoc doc;
    std::vector<int32_t> values;
    // Values run from -50 to 4049, and because 1031 shares no factor with 4100 the 3000 values are
    // all different; B repeats them against narrower requirements.
    for (int i = 0; i < 3000; ++i)
        values.push_back((i * 1031) % 4100 - 50);
    std::vector<ComponentRecord> records;
    records.push_back(makeComponent("A", 100, 8, -5, values));
    records.push_back(makeComponent("B", 110, 1, -1, values));
    // The requirements of B again, and of A, with other values.
    records.push_back(makeComponent("C", 110, 1, -1, {4049, 110, 1}));
    records.push_back(makeComponent("D", 100, 8, -5, {0, 108, 3000}));
    doc.replaceComponents(std::move(records));
    // The expected rows come from doc.pointDetail for each point, so every exported row must match
    // the document's own judgement and deviation texts.
    const std::string csv = exported(doc, {0, 1, 2, 3});

    std::string expected;
    for (int32_t c = 0; c < 4; ++c)
        for (int32_t p = 0; p < doc.component(c).pointCount; ++p) {
            PointDetail d;
            ASSERT_TRUE(doc.pointDetail(c, p, d));
            const ComponentRecord& r = doc.component(c);
            // Any judgement other than Qualified or Over maps to the under verdict.
            const char* verdict = d.judgement == PointJudgement::Qualified ? CsvExport::kQualified
                                  : d.judgement == PointJudgement::Over    ? CsvExport::kOver
                                                                           : CsvExport::kUnder;
            // The empty cell between the two commas is the description, which makeComponent leaves
            // unset.
            expected += std::string(r.nameBytes()) + ",," + std::to_string(r.design) + "," +
                        std::to_string(r.plusDeviation) + "," + std::to_string(r.minusDeviation) + "," +
                        std::to_string(p + 1) + "," + std::to_string(d.value) + "," + d.deviationText() + "," +
                        d.relativeText(2) + "," + verdict + "\r\n";
        }
    // Body rows start after the header line's CRLF; the prefix and header are covered by
    // AFileOfChosenComponents.
    const std::size_t bodyStart = csv.find("\r\n") + 2;
    EXPECT_EQ(csv.substr(bodyStart), expected);
}
