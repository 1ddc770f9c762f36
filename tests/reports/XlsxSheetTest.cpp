// The data sheet written to .xlsx and read back: cells, merges, widths,
// alignments, the frame and the row heights that keep long labels inside
// their blocks, for the shapes of documents that matter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

#include "tests/core/DocFixture.h"
#include "tests/core/TempDir.h"
#include "XlsxReader.h"
#include "platform/gbk/GbkCodec.h"
#include "reports/CellTextLines.h"
#include "reports/ExcelSheet.h"
#include "reports/xlsx/XlsxSheetWriter.h"

namespace {

// Builds a stored component record whose points run first, first + 1 and so on: 13 points from 101
// give 101 to 113. The description is written into its fixed-width field, and checked sets
// checkFlag, which decides whether the report includes the component.
ComponentRecord component(const std::string& name, int32_t design, int points, bool checked,
                          const std::string& description = "", int32_t first = 101)
{
    std::vector<int32_t> values;
    for (int i = 0; i < points; ++i)
        values.push_back(first + i);
    ComponentRecord c = makeComponent(name, design, 8, -5, values);
    GbkCodec::setField(c.description, ComponentRecord::kDescriptionWidth, description);
    c.checkFlag = checked ? 1 : 0;
    return c;
}

// One document shape and what the written sheet must show. lastRow is 1-based, and blockMerges
// lists the label merges beyond the three fixed heading merges.
struct Case {
    const char* title;
    std::vector<ComponentRecord> components;
    int lastRow;
    std::vector<std::string> blockMerges;
    std::map<std::string, std::string> values;  // cells that must hold these values (column A as text)
    std::vector<std::string> empty;             // cells without a value
};

// Each row holds six points in C to H, under two heading rows. In the first case, 13 points need
// rows 3, 4 and 5 (6 + 6 + 1), so A3:A5 and B3:B5 merge, C4 starts at 107 and C5 holds 113 alone.
// A block with no points still takes one row, and with nothing checked only the headings remain,
// so lastRow is 2.
std::vector<Case> cases()
{
    return {
        {"13 points make a block of three rows",
         {component("B1", 120, 13, true, "slab")},
         5,
         {"A3:A5", "B3:B5"},
         {{"A3", "B1(slab)"}, {"B3", "120"}, {"C3", "101"}, {"H3", "106"}, {"C4", "107"}, {"H4", "112"}, {"C5", "113"}},
         {"D5", "H5", "A4", "B5"}},
        {"no points take one row", {component("N", 100, 0, true)}, 3, {}, {{"A3", "N()"}, {"B3", "100"}}, {"C3", "H3"}},
        {"6 and 7 points",
         {component("S", 100, 6, true), component("T", 110, 7, true, "", 201)},
         5,
         {"A4:A5", "B4:B5"},
         {{"A3", "S()"}, {"H3", "106"}, {"A4", "T()"}, {"B4", "110"}, {"C4", "201"}, {"H4", "206"}, {"C5", "207"}},
         {"D5"}},
        {"nothing checked", {component("U", 100, 4, false), component("V", 100, 9, false)}, 2, {}, {}, {"A3"}},
        {"unchecked components leave no gap",
         {component("P", 100, 1, true), component("Q", 100, 1, false), component("R", 100, 1, true, "", 301)},
         4,
         {},
         {{"A3", "P()"}, {"A4", "R()"}, {"C4", "301"}},
         {"A5"}},
        {"design 0 is written as 0", {component("Z", 0, 2, true)}, 3, {}, {{"B3", "0"}, {"D3", "102"}}, {}},
        {"a name like a formula stays text", {component("=1+1", 100, 1, true, "+2")}, 3, {}, {{"A3", "=1+1(+2)"}}, {}},
    };
}

// Edge bits that the outer frame of A1:H(lastRow) gives a cell; column 7 is H. With lastRow 5, A1
// gets top and left, H5 gets bottom and right, and C3 gets none.
uint8_t frameEdges(int row, int column, int lastRow)
{
    uint8_t edges = 0;
    if (row == 1)
        edges |= EdgeTop;
    if (row == lastRow)
        edges |= EdgeBottom;
    if (column == 0)
        edges |= EdgeLeft;
    if (column == 7)
        edges |= EdgeRight;
    return edges;
}

// Writes only the checked components, as a report of the document would, then reads the file back;
// a failed write is reported with its message.
XlsxBook writeAndRead(const CSondrelDoc& doc, const TempDir& dir)
{
    const std::string path = dir.file("sheet.xlsx");
    const ExcelSheet sheet(ReportSnapshot::ofChecked(doc).components);
    std::string error;
    EXPECT_TRUE(XlsxSheetWriter::write(sheet, path, &error)) << error;
    return readXlsx(path);
}

void expectHeadings(const XlsxBook& book)
{
    EXPECT_EQ(book.sheetName, "ORVEX报表");
    EXPECT_EQ(book.cell("A1")->value, "构件名称和描述");
    EXPECT_EQ(book.cell("B1")->value, "设计厚度(mm)");
    EXPECT_EQ(book.cell("C1")->value, "实 测 厚 度 (mm)");
    // Row 2 numbers the six point columns 1 to 6, and they are stored as numbers rather than text.
    for (int col = 2; col < 8; ++col) {
        const XlsxCell* c = book.cell(cellRef(2, col));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->type, "");  // a number
        EXPECT_EQ(c->value, std::to_string(col - 1));
    }
    for (const char* ref : {"A1", "A2", "B1", "B2", "C1", "H1"}) {
        EXPECT_EQ(book.format(ref)->horizontal, "center") << ref;
        EXPECT_EQ(book.format(ref)->vertical, "distributed") << ref;
    }
    for (const char* ref : {"C2", "H2"}) {
        EXPECT_EQ(book.format(ref)->horizontal, "left") << ref;
        EXPECT_EQ(book.format(ref)->vertical, "justify") << ref;
    }
    // There are two column ranges: A:B (1-based 1 to 2) for label and design, and C:H (3 to 8) for
    // points. Both carry the left/justify format as their default style.
    ASSERT_EQ(book.columns.size(), 2u);
    EXPECT_EQ(book.columns[0].min, 1);
    EXPECT_EQ(book.columns[0].max, 2);
    EXPECT_NEAR(book.columns[0].width, 20, 1);  // the file holds the width plus the cell padding
    EXPECT_EQ(book.columns[1].min, 3);
    EXPECT_EQ(book.columns[1].max, 8);
    EXPECT_NEAR(book.columns[1].width, 7, 1);
    for (const XlsxColumn& c : book.columns) {
        EXPECT_EQ(book.formats[std::size_t(c.style)].horizontal, "left");
        EXPECT_EQ(book.formats[std::size_t(c.style)].vertical, "justify");
    }
}

// Medium lines exactly along the outside of A1:H(lastRow), nowhere else.
void expectFrame(const XlsxBook& book, int lastRow)
{
    // Scans one row past the last and one column past H, so a frame edge leaking outside is caught
    // as well as a missing one.
    for (int row = 1; row <= lastRow + 1; ++row)
        for (int col = 0; col < 9; ++col) {
            const std::string ref = cellRef(row, col);
            const uint8_t expected = row <= lastRow && col < 8 ? frameEdges(row, col, lastRow) : 0;
            const XlsxFormat* format = book.format(ref);
            // A cell outside the frame may have no format at all, but a framed cell must have one.
            if (expected != 0) {
                ASSERT_NE(format, nullptr) << ref;
            }
            const uint8_t medium = format ? format->mediumEdges : 0;
            const uint8_t any = format ? format->anyEdges : 0;
            EXPECT_EQ(medium, expected) << ref;
            // Requiring anyEdges to equal expected also rules out thin or other lines anywhere
            // else.
            EXPECT_EQ(any, expected) << ref;
        }
}

} // namespace

TEST(XlsxSheet, CellsMergesAndFrameOfEachShape)
{
    // Each shape gets a fresh document and its own temporary directory.
    for (Case& c : cases()) {
        SCOPED_TRACE(c.title);
        CSondrelDoc doc;
        doc.replaceComponents(std::move(c.components));
        TempDir dir;
        const XlsxBook book = writeAndRead(doc, dir);
        ASSERT_TRUE(book.ok) << book.error;
        expectHeadings(book);
        EXPECT_EQ(book.lastRow, c.lastRow);

        // The three heading merges are always present. Sorting both lists makes the comparison
        // independent of the order in which the writer emits merges.
        std::vector<std::string> merges = {"C1:H1", "A1:A2", "B1:B2"};
        merges.insert(merges.end(), c.blockMerges.begin(), c.blockMerges.end());
        std::vector<std::string> got = book.merges;
        std::sort(merges.begin(), merges.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, merges);
        // The mergeCells count attribute must agree with the number of merge elements.
        EXPECT_EQ(book.mergeCountAttribute, std::to_string(merges.size()));

        for (const auto& [ref, value] : c.values) {
            ASSERT_NE(book.cell(ref), nullptr) << ref;
            EXPECT_EQ(book.cell(ref)->value, value) << ref;
            // Column A labels are inline strings, so a name like "=1+1" stays text; the other
            // columns are numbers with no t attribute.
            EXPECT_EQ(book.cell(ref)->type, ref[0] == 'A' ? "inlineStr" : "") << ref;
            EXPECT_EQ(book.format(ref)->horizontal, "left") << ref;
            EXPECT_EQ(book.format(ref)->vertical, "justify") << ref;
        }
        // An absent cell and a cell with an empty value both count as empty.
        for (const std::string& ref : c.empty)
            EXPECT_TRUE(!book.cell(ref) || book.cell(ref)->value.empty()) << ref;
        expectFrame(book, c.lastRow);
    }
}

TEST(XlsxSheet, GbkNamesBecomeUnicodeText)
{
    // The name and description are stored as GBK bytes; the sheet must hold them as UTF-8, joined
    // as name(description).
    ComponentRecord c = component("", 100, 1, true);
    std::string gbk;
    ASSERT_TRUE(GbkCodec::fromUtf8("楼板一", gbk));
    GbkCodec::setField(c.name, ComponentRecord::kNameWidth, gbk);
    ASSERT_TRUE(GbkCodec::fromUtf8("三层顶板", gbk));
    GbkCodec::setField(c.description, ComponentRecord::kDescriptionWidth, gbk);
    std::vector<ComponentRecord> records;
    records.push_back(c);
    CSondrelDoc doc;
    doc.replaceComponents(std::move(records));
    TempDir dir;
    const XlsxBook book = writeAndRead(doc, dir);
    ASSERT_TRUE(book.ok) << book.error;
    EXPECT_EQ(book.cell("A3")->value, "楼板一(三层顶板)");
}

TEST(XlsxSheet, TooManyRowsIsRefusedBeforeAnythingIsWritten)
{
    std::vector<ReportComponent> fits(1), tooMany(1);
    // With two heading rows and six points per row, (kMaxRows - 2) * 6 points fill exactly
    // kMaxRows rows; one more point starts row kMaxRows + 1.
    fits[0].values.resize(std::size_t(ExcelSheet::kMaxRows - 2) * 6);
    tooMany[0].values.resize(fits[0].values.size() + 1);
    EXPECT_TRUE(ExcelSheet(std::move(fits)).fitsInSheet());
    const ExcelSheet sheet(std::move(tooMany));
    EXPECT_EQ(sheet.rowCount(), ExcelSheet::kMaxRows + 1);
    EXPECT_FALSE(sheet.fitsInSheet());

    TempDir dir;
    std::string error;
    bool visited = false;
    // The progress callback must never run and the directory must stay empty, so the row check
    // comes before any file is created.
    EXPECT_FALSE(XlsxSheetWriter::write(sheet, dir.file("big.xlsx"), &error, [&](int64_t, int64_t) {
        visited = true;
        return true;
    }));
    EXPECT_EQ(error, ExcelSheet::kTooManyRowsMessage);
    EXPECT_FALSE(visited);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(XlsxSheet, CancelOrFailureLeavesNothingAndKeepsAnOldFile)
{
    std::vector<ReportComponent> components(1);
    // 100000 points give 16667 block rows plus the headings, and the writer must report progress
    // at least once, as checked below.
    components[0].values.assign(100000, 150);
    const ExcelSheet sheet(std::move(components));
    TempDir dir;
    const std::string target = dir.file("old.xlsx");
    // An existing three-byte file that a cancelled write must leave as it is.
    std::FILE* f = std::fopen(target.c_str(), "wb");
    std::fputs("old", f);
    std::fclose(f);

    std::string error;
    int64_t reported = 0;
    // Returning false from the callback cancels the write at its first report.
    EXPECT_FALSE(XlsxSheetWriter::write(sheet, target, &error, [&](int64_t done, int64_t total) {
        EXPECT_EQ(total, sheet.rowCount());
        reported = done;
        return false;
    }));
    EXPECT_EQ(error, XlsxSheetWriter::kCancelledMessage);
    EXPECT_GT(reported, 0);
    EXPECT_EQ(TempDir::read(target).size(), 3u);
    // Only old.xlsx remains, so no partial or temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    error.clear();
    // A target inside a missing directory fails with a message, and the directory is not created.
    EXPECT_FALSE(XlsxSheetWriter::write(sheet, dir.file("missing/x.xlsx"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}

TEST(XlsxSheet, MoreThan65535MergesAreAllCounted)
{
    // Seven points give each block two rows (6 + 1), and each block merges A and B. So 32767
    // blocks make 65534 merges, and with the three heading merges the total is 65537, more than 16
    // bits can count.
    std::vector<ReportComponent> components(32767);
    for (ReportComponent& c : components) {
        c.name = "k";
        c.values = {1, 2, 3, 4, 5, 6, 7};
    }
    const ExcelSheet sheet(std::move(components));
    ASSERT_EQ(sheet.mergeCount(), 65537);
    TempDir dir;
    const std::string path = dir.file("many.xlsx");
    std::string error;
    ASSERT_TRUE(XlsxSheetWriter::write(sheet, path, &error)) << error;
    const XlsxBook book = readXlsx(path);
    ASSERT_TRUE(book.ok) << book.error;
    EXPECT_EQ(book.merges.size(), 65537u);
    EXPECT_EQ(book.mergeCountAttribute, "65537");
    // Blocks fill rows 3 to 65536. The last block takes rows 65535 and 65536, and its seventh
    // point lands alone in C65536.
    EXPECT_EQ(book.merges.back(), "B65535:B65536");
    EXPECT_EQ(book.cell("C65536")->value, "7");
    EXPECT_EQ(book.sheetName, "ORVEX报表");
    // Only the written file is left in the directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

namespace {

std::string repeat(const std::string& piece, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

} // namespace

TEST(XlsxSheet, LabelsWrapAsTheSuitesWrapThem)
{
    struct Case {
        const char* title;
        std::string text;
        int32_t units;
        int32_t lines;
    };
    // These cases imply that a Chinese character or full-width mark takes two units and a Latin
    // letter one. Eight characters use 16 of 17 units, and a ninth would need 18. "abcdefghij" at
    // 4 units splits 4 + 4 + 2 into three lines. Empty text still counts one line.
    const std::vector<Case> cases = {
        {"empty", "", 17, 1},
        {"a short name", "B1()", 17, 1},
        {"eight Chinese characters fill a line", repeat("板", 8), 17, 1},
        {"the ninth wraps", repeat("板", 9), 17, 2},
        {"a latin word is not split", "aaaaaa bbbbbb cccccc", 10, 3},
        {"a space at a line's end takes no room", "aaaaa bbbb", 5, 2},
        {"a word longer than a line is cut", "abcdefghij", 4, 3},
        {"a closing mark goes with its character", "一二三四，", 8, 2},
        {"an opening bracket goes with what follows", "一二三(四", 7, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellTextLines::count(c.text, c.units), c.lines) << c.title;
}

TEST(XlsxSheet, EveryLabelFitsTheHeightOfItsBlock)
{
    // Converts a column width of 20, the label column's width, into line units.
    const int32_t units = CellTextLines::unitsPerLine(20);
    // The label column holds about nine Chinese characters in Excel's font.
    EXPECT_GE(units, 16);
    EXPECT_LE(units, 19);
    // Names of up to 32 bytes and descriptions of up to 256, in Chinese,
    // Latin or both, over blocks of 1 to 20 rows.
    for (const std::string& piece : {std::string("楼"), std::string("ab "), std::string("C30楼板，")})
        for (int length = 0; length <= 260; length += 13) {
            // piece.size() is its UTF-8 byte count, so length / piece.size() repeats give a label
            // of about length bytes inside "B001(...)".
            const std::string label = "B001(" + repeat(piece, length / int(piece.size())) + ")";
            const int32_t lines = CellTextLines::count(label, units);
            for (int64_t rows = 1; rows <= 20; ++rows) {
                const double height = ExcelSheet::blockRowHeight(label, rows);
                // A height of 0 means the block keeps the default row height.
                const double rowHeight = height > 0 ? height : ExcelSheet::kDefaultRowHeight;
                SCOPED_TRACE(label + " over " + std::to_string(rows) + " rows");
                // Each wrapped line needs 15 points, and the block's rows together must hold all
                // of them.
                EXPECT_GE(rows * rowHeight, lines * 15.0);
                EXPECT_LE(rowHeight, 409);  // the most a spreadsheet row takes
                if (lines <= rows) {
                    EXPECT_EQ(height, 0);  // short labels keep the default height
                }
            }
        }
}

TEST(XlsxSheet, RowsOfALongLabelsBlockShareItsHeightAndGridLinesPrint)
{
    const std::string description = repeat("三层东侧卧室楼板，", 5);
    std::vector<ComponentRecord> records;
    std::string gbkDescription;
    ASSERT_TRUE(GbkCodec::fromUtf8(description, gbkDescription));
    records.push_back(component("L", 100, 1, true, gbkDescription));
    records.push_back(component("S", 100, 1, true, "short"));
    records.push_back(component("M", 100, 13, true, gbkDescription));
    CSondrelDoc doc;
    doc.replaceComponents(std::move(records));
    TempDir dir;
    const XlsxBook book = writeAndRead(doc, dir);
    ASSERT_TRUE(book.ok) << book.error;

    // Counted with the label column's units, the same way the written row heights are checked
    // against labels above.
    const int32_t lines = CellTextLines::count("L(" + description + ")", CellTextLines::unitsPerLine(20));
    ASSERT_GE(lines, 5);
    // The single row 3 of L gets a height of its own, while the heading rows and row 4 of the
    // short label keep the default.
    ASSERT_EQ(book.rowHeights.count(3), 1u);
    EXPECT_GE(book.rowHeights.at(3), lines * 15.0);
    for (int row : {1, 2, 4})
        EXPECT_EQ(book.rowHeights.count(row), 0u) << row;
    // The 13 points of M take rows 5 to 7. All three rows share one height, which spreads the
    // label over three rows and so is lower than row 3's.
    for (int row : {5, 6, 7}) {
        ASSERT_EQ(book.rowHeights.count(row), 1u) << row;
        EXPECT_EQ(book.rowHeights.at(row), book.rowHeights.at(5)) << row;
    }
    EXPECT_GE(3 * book.rowHeights.at(5), lines * 15.0);
    EXPECT_LT(book.rowHeights.at(5), book.rowHeights.at(3));
    EXPECT_EQ(book.cell("A5")->value, "M(" + description + ")");
    EXPECT_EQ(book.cell("C7")->value, "113");
    EXPECT_TRUE(book.printsGridLines);
}

// Printed on A4 pages (842 points high, 0.75-inch margins) under the
// repeated heading rows: a new page begins only with a block, and a page
// holds no more than fits.
TEST(XlsxSheet, PrintedPagesBeginWithAWholeBlock)
{
    // An A4 page is 842 points high; 0.75-inch top and bottom margins take 54 points each, and the
    // two repeated heading rows also take room.
    constexpr double kPageRoom = 842 - 2 * 54 - 2 * ExcelSheet::kDefaultRowHeight;
    std::vector<ReportComponent> components(60);
    for (std::size_t i = 0; i < components.size(); ++i) {
        components[i].name = "B" + std::to_string(i);
        components[i].description = GbkCodec::encode(repeat("楼板，", int(i % 4) * 12));
        // Blocks vary in size. When i % 7 == 3 a block gets 40 points (7 rows); the others get 0
        // to 4 points (one row). Descriptions of 0, 12, 24 or 36 repeats change the row height.
        components[i].values.assign(i % 7 == 3 ? 40 : i % 5, 100);
    }
    components[30].values.assign(600, 100);  // a block longer than a page
    const ExcelSheet sheet(components);
    std::vector<int64_t> blockStarts;
    std::vector<double> blockHeights;
    // Rows here count from 0, as page breaks do, so the first block starts at kHeadingRows.
    int64_t row = ExcelSheet::kHeadingRows;
    for (const ReportComponent& c : components) {
        const int64_t rows = ExcelSheet::blockRows(c.values.size());
        const double height = ExcelSheet::blockRowHeight(ExcelSheet::labelOf(c), rows);
        blockStarts.push_back(row);
        blockHeights.push_back(double(rows) * (height > 0 ? height : ExcelSheet::kDefaultRowHeight));
        row += rows;
    }
    const std::vector<int32_t> breaks = sheet.pageBreaks();
    ASSERT_GE(breaks.size(), 5u);
    std::size_t next = 0;
    double onPage = 0;
    for (std::size_t b = 0; b < components.size(); ++b) {
        // Breaks are matched in ascending order against block starts; a break anywhere else would
        // leave next short of breaks.size() at the end.
        const bool pageBegins = next < breaks.size() && breaks[next] == blockStarts[b];
        if (pageBegins) {
            ++next;
            onPage = 0;
        }
        onPage += blockHeights[b];
        // A block that fits on a page must not push that page's running total over the room.
        if (blockHeights[b] <= kPageRoom)
            EXPECT_LE(onPage, kPageRoom) << "block " << b;
        else
            onPage = 0;  // runs over pages of its own; what it leaves on its last page is not counted
    }
    EXPECT_EQ(next, breaks.size()) << "every break begins a block";

    TempDir dir;
    const std::string path = dir.file("pages.xlsx");
    std::string error;
    ASSERT_TRUE(XlsxSheetWriter::write(sheet, path, &error)) << error;
    const XlsxBook book = readXlsx(path);
    ASSERT_TRUE(book.ok) << book.error;
    // The file's brk ids must be the computed breaks, the paper must be A4 (paperSize 9), and rows
    // 1 and 2 must repeat as print titles.
    EXPECT_EQ(book.pageBreaks, std::vector<int>(breaks.begin(), breaks.end()));
    EXPECT_EQ(book.paperSize, "9");
    EXPECT_EQ(book.printTitles, "$1:$2");

    std::vector<ReportComponent> few(components.begin(), components.begin() + 3);
    // Three short blocks fit on one page, so no break is needed.
    EXPECT_TRUE(ExcelSheet(few).pageBreaks().empty());
}

namespace {

int runCli(const std::string& args)
{
    // Runs the command-line tool through the shell with stderr discarded; a process that did not
    // exit normally gives -1.
    const int raw = std::system((std::string(SONDREL_CLI) + " " + args + " 2>/dev/null").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

} // namespace

TEST(XlsxSheet, CommandLineWritesTheCheckedComponents)
{
    TempDir dir;
    CSondrelDoc doc;
    std::vector<ComponentRecord> records;
    // Only A is checked. Its 13 points take rows 3 to 5, so C5 holds 113, and the unchecked B adds
    // nothing.
    records.push_back(component("A", 100, 13, true));
    records.push_back(component("B", 100, 2, false));
    doc.replaceComponents(std::move(records));
    const std::string in = dir.file("in.lby");
    ASSERT_TRUE(doc.saveAll(in));
    const std::string out = dir.file("out.xlsx");

    EXPECT_EQ(runCli("xlsx " + in + " " + out), 0);
    const XlsxBook book = readXlsx(out);
    ASSERT_TRUE(book.ok) << book.error;
    EXPECT_EQ(book.lastRow, 5);
    EXPECT_EQ(book.cell("C5")->value, "113");

    const std::string other = dir.file("other.xlsx");
    // A missing output argument exits with 2. An absent input, an input that is not a measurement
    // file and an unwritable output each exit with 1, and none of the runs naming other.xlsx
    // creates it.
    EXPECT_EQ(runCli("xlsx " + in), 2);
    EXPECT_EQ(runCli("xlsx " + dir.file("absent.lby") + " " + other), 1);
    EXPECT_EQ(runCli("xlsx " + out + " " + other), 1);  // not a measurement file
    EXPECT_EQ(runCli("xlsx " + in + " " + dir.file("no/such/dir.xlsx")), 1);
    EXPECT_FALSE(std::filesystem::exists(other));
}
