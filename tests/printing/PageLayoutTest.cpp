/*
 * Tests the printed report built from a document's checked components. PageLayout spreads each
 * component over pages as an information block, 10-point table blocks and chart bands, and page(n)
 * composes a display list of texts, lines, polylines and boxes. An acceptance rule changes the
 * point marks and information lines and can append summary pages with a component table and a
 * histogram. Job pairs a document with default print settings that a case may change before
 * layout(), and the helpers turn parts and display lists into strings and counts so geometry can
 * be compared in page units.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>

#include "tests/core/DocFixture.h"
#include "printing/PageComposer.h"
#include "printing/PageLayout.h"
#include "printing/SummaryHistogram.h"

namespace {

// Values run upward from `from` in a cycle of 11 (195, 196 ... 205, 195 ...), so with design 200
// and +8/-5 every value lies within 195..208.
std::vector<int32_t> rising(int32_t n, int32_t from = 195)
{
    std::vector<int32_t> v(std::size_t(n), 0);
    for (int32_t i = 0; i < n; ++i)
        v[std::size_t(i)] = from + i % 11;
    return v;
}

// checkFlag 1 puts the component on the print list that checkedIndices() returns.
ComponentRecord checkedComponent(int32_t points, int32_t design = 200)
{
    ComponentRecord c = makeComponent("B1", design, 8, -5, rising(points));
    c.checkFlag = 1;
    return c;
}

struct Job {
    CSondrelDoc doc;
    PrintSettings settings = PrintSettings::defaults();

    explicit Job(std::vector<ComponentRecord> components) { doc.replaceComponents(std::move(components)); }
    // Each call builds a new layout from the current settings, so a case may change them first.
    PageLayout layout() const { return PageLayout(doc, doc.checkedIndices(), settings); }
};

// Renders a part as kind@y and eEntry, adding the first index and block count for tables and
// charts and the band width for charts, for example "table@127 e0 from 0 x1". The kinds array
// follows the order of PagePart::Kind.
std::string show(const PagePart& p)
{
    static const char* kinds[] = {"title", "info", "table", "chart"};
    std::string s = kinds[int(p.kind)];
    if (p.kind != PagePart::Kind::Title)
        s += "@" + std::to_string(p.y) + " e" + std::to_string(p.entry);
    if (p.kind == PagePart::Kind::Table || p.kind == PagePart::Kind::Chart)
        s += " from " + std::to_string(p.first) + " x" + std::to_string(p.count);
    if (p.kind == PagePart::Kind::Chart)
        s += " h" + std::to_string(p.bandWidth);
    return s;
}

std::vector<std::string> showParts(const PageLayout& layout, int32_t page)
{
    std::vector<std::string> out;
    for (const PagePart& p : layout.parts(page))
        out.push_back(show(p));
    return out;
}

// Keeps only texts in the given font, Text by default, so titles and chart labels are kept apart.
std::vector<std::string> texts(const PageDisplayList& list, PageFont font = PageFont::Text)
{
    std::vector<std::string> out;
    for (const PageText& t : list.texts)
        if (t.font == font)
            out.push_back(t.text);
    return out;
}

bool has(const std::vector<std::string>& all, const std::string& s)
{
    return std::find(all.begin(), all.end(), s) != all.end();
}

// The numbers under the chart's long ticks, in drawing order.
std::vector<std::string> tickNumbers(const PageDisplayList& list)
{
    std::vector<std::string> out;
    for (const PageText& t : list.texts)
        if (t.font == PageFont::Chart && t.align == PageAlign::Centre)
            out.push_back(t.text);
    return out;
}

// Counts vertical lines right of x = 53, which leaves out the chart's vertical axis, whose height
// from.y - to.y equals length: 3 for long ticks and 2 for short ones.
int countTicks(const PageDisplayList& list, double length)
{
    return int(std::count_if(list.lines.begin(), list.lines.end(), [&](const PageLine& l) {
        return l.from.x == l.to.x && l.from.x > 53 && l.from.y - l.to.y == length;
    }));
}

// Looks for a horizontal rule across the page width, from x 35 to 370, at height y.
bool hasRule(const PageDisplayList& list, double y)
{
    return std::any_of(list.lines.begin(), list.lines.end(), [&](const PageLine& l) {
        return l.from.x == 35 && l.to.x == 370 && l.from.y == y && l.to.y == y;
    });
}

}  // namespace

TEST(PageLayout, TenPointsFitOnePage)
{
    Job job({checkedComponent(10)});
    const PageLayout layout = job.layout();
    ASSERT_EQ(layout.pageCount(), 1);
    // The info block is at 67 and the table at 127. A table takes 12 for its head, 72 per 10-point
    // block and 12 more, so the chart starts at 127 + 12 + 72 + 12 = 223. Ten points take one
    // chart band of width 21.
    EXPECT_EQ(showParts(layout, 1), (std::vector<std::string>{"title", "info@67 e0", "table@127 e0 from 0 x1",
                                                              "chart@223 e0 from 0 x1 h21"}));
    const PageDisplayList page = layout.page(1);
    const auto all = texts(page);
    EXPECT_TRUE(has(all, "测量数据：(单位mm)"));
    EXPECT_TRUE(has(all, "统计图：(单位mm)"));
    EXPECT_TRUE(has(texts(page, PageFont::Title), "ORVEX 非金属板厚度测试仪测量数据结果"));
    // Row rules every 12 from 139 to 211 close the table's rows; none is drawn at the chart's top
    // at 223.
    for (double y = 139; y <= 211; y += 12)
        EXPECT_TRUE(hasRule(page, y)) << y;
    EXPECT_FALSE(hasRule(page, 223));
    EXPECT_EQ(countTicks(page, 3), 20);  // the tick at k = 0 lies on the vertical axis
    EXPECT_EQ(layout.pageNumberText(1), "--1--");
}

TEST(PageLayout, HundredFiftyPointsRunOverThreePages)
{
    Job job({checkedComponent(150)});
    const PageLayout layout = job.layout();
    ASSERT_EQ(layout.pageCount(), 3);
    // 150 points make 15 table blocks. Page 1 takes 5 (127 + 24 + 5 × 72 = 511), and page 2 takes
    // 6 from 37. Page 3 takes 4, and its chart follows at 37 + 24 + 4 × 72 = 349 with two bands of
    // 100 points.
    EXPECT_EQ(showParts(layout, 1), (std::vector<std::string>{"title", "info@67 e0", "table@127 e0 from 0 x5"}));
    EXPECT_EQ(showParts(layout, 2), (std::vector<std::string>{"table@37 e0 from 50 x6"}));
    EXPECT_EQ(showParts(layout, 3),
              (std::vector<std::string>{"table@37 e0 from 110 x4", "chart@349 e0 from 0 x2 h100"}));
    EXPECT_TRUE(has(texts(layout.page(2)), "续表"));
    // The continued table numbers its rows from 51 to 110.
    EXPECT_TRUE(has(texts(layout.page(2)), "51"));
    EXPECT_TRUE(has(texts(layout.page(2)), "110"));
    const PageDisplayList last = layout.page(3);
    EXPECT_TRUE(has(texts(last), "统计图：(单位mm)"));
    std::vector<std::string> expected;
    // Each band numbers every fifth long tick from its own first point: 1, 6 ... 96, then 101 ...
    // 146.
    for (int k = 1; k <= 100; k += 5)
        expected.push_back(std::to_string(k));
    for (int k = 101; k <= 150; k += 5)
        expected.push_back(std::to_string(k));
    EXPECT_EQ(tickNumbers(last), expected);
}

TEST(PageLayout, ChartTicksAndNumbers)
{
    struct Case {
        int32_t points;
        int longTicks;   // right of the axis
        int shortTicks;
        std::vector<std::string> numbers;
    };
    auto seq = [](int from, int to, int step) {
        std::vector<std::string> v;
        for (int i = from; i <= to; i += step)
            v.push_back(std::to_string(i));
        return v;
    };
    // 21 points fill a 21-wide band with a long tick each, 20 of them right of the axis. 22 points
    // get long ticks every other point with short ones between, numbered 1, 3 ... 21. 5 points
    // keep the 20 long ticks but number only their own 5.
    const Case cases[] = {
        {21, 20, 0, seq(1, 21, 1)},
        {22, 10, 11, seq(1, 21, 2)},
        {5, 20, 0, seq(1, 5, 1)},
    };
    for (const Case& c : cases) {
        Job job({checkedComponent(c.points)});
        job.settings.printData = 0;
        const PageDisplayList page = job.layout().page(1);
        EXPECT_EQ(countTicks(page, 3), c.longTicks) << c.points;
        EXPECT_EQ(countTicks(page, 2), c.shortTicks) << c.points;
        EXPECT_EQ(tickNumbers(page), c.numbers) << c.points;
        // A single band gives one polyline holding one vertex per point.
        ASSERT_EQ(page.polylines.size(), 1u);
        EXPECT_EQ(page.polylines[0].size(), std::size_t(c.points));
    }
}

TEST(PageLayout, SectionsSwitchedOff)
{
    Job dataOff({checkedComponent(10)});
    dataOff.settings.printData = 0;
    // With the table off, the chart takes the table's place at 127.
    EXPECT_EQ(showParts(dataOff.layout(), 1),
              (std::vector<std::string>{"title", "info@67 e0", "chart@127 e0 from 0 x1 h21"}));

    std::vector<ComponentRecord> many;
    for (int i = 0; i < 16; ++i)
        many.push_back(checkedComponent(30));
    Job bothOff(std::move(many));
    bothOff.settings.printData = 0;
    bothOff.settings.printCurve = 0;
    // Info blocks alone are 60 high. Seven fit on page 1 from 67 to 427, seven more start at 37 on
    // page 2 with entry 7, and the last 2 of the 16 go on page 3.
    const PageLayout layout = bothOff.layout();
    ASSERT_EQ(layout.pageCount(), 3);
    const auto first = layout.parts(1);
    ASSERT_EQ(first.size(), 8u);  // the title and seven blocks
    EXPECT_EQ(first[1].y, 67);
    EXPECT_EQ(first[7].y, 427);
    const auto second = layout.parts(2);
    ASSERT_EQ(second.size(), 7u);
    EXPECT_EQ(second[0].y, 37);
    EXPECT_EQ(second[0].entry, 7);
    EXPECT_EQ(layout.parts(3).size(), 2u);
}

TEST(PageLayout, PageNumbersCountFromTheStartPage)
{
    Job twoPages({checkedComponent(100)});
    twoPages.settings.printCurve = 0;
    twoPages.settings.startPage = 3;
    twoPages.settings.pageNumberFormat = 4;
    const PageLayout layout = twoPages.layout();
    ASSERT_EQ(layout.pageCount(), 2);
    // The total is startPage + pages - 1 = 3 + 2 - 1 = 4.
    EXPECT_EQ(layout.pageNumberText(1), "共4页   第3页");
    EXPECT_EQ(layout.pageNumberText(2), "共4页   第4页");
    EXPECT_TRUE(has(texts(layout.page(2)), "共4页   第4页"));

    twoPages.settings.printPageNumber = 0;
    EXPECT_EQ(twoPages.layout().pageNumberText(1), "");
}

// A settings file may hold any 32-bit start page; the numbers count on past
// the 32-bit range instead of turning negative.
TEST(PageLayout, PageNumbersAtTheEndsOfTheStoredRange)
{
    // With start 2147483647, the second page and the total are 2147483648. With INT32_MIN, the
    // total is INT32_MIN + 1 = -2147483647, so the arithmetic runs wider than 32 bits.
    const struct {
        int32_t start;
        const char* first;
        const char* second;
    } cases[] = {
        {2147483647, "共2147483648页   第2147483647页", "共2147483648页   第2147483648页"},
        {2147483646, "共2147483647页   第2147483646页", "共2147483647页   第2147483647页"},
        {-2147483647 - 1, "共-2147483647页   第-2147483648页", "共-2147483647页   第-2147483647页"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        Job twoPages({checkedComponent(100)});
        twoPages.settings.printCurve = 0;
        twoPages.settings.startPage = c.start;
        twoPages.settings.pageNumberFormat = 4;
        const PageLayout layout = twoPages.layout();
        ASSERT_EQ(layout.pageCount(), 2);
        EXPECT_EQ(layout.pageNumberText(1), c.first);
        EXPECT_EQ(layout.pageNumberText(2), c.second);
    }
}

TEST(PageLayout, HeaderAndFooterFollowTheSettings)
{
    struct Case {
        int32_t header, footer, number, position;
        bool headerRule, footerRule;
        const char* numberText;  // where the page number goes: "top", "bottom" or ""
    };
    // The header rule is at 35 and the footer rule at 550. A header rule appears with the header
    // or with a page number at the top (position 0). A footer rule appears with the footer or with
    // a page number at the bottom. Positions 9, 6, -1 and INT32_MIN place the number at the
    // bottom, like 4.
    const Case cases[] = {
        {1, 0, 1, 4, true, true, "bottom"},
        {0, 0, 1, 4, false, true, "bottom"},  // no header rule for a bottom page number alone
        {0, 0, 1, 0, true, false, "top"},
        {0, 0, 0, 0, false, false, ""},
        {0, 1, 0, 2, false, true, ""},
        {0, 0, 1, 9, false, true, "bottom"},  // a position outside the table is the default
        {0, 0, 1, 6, false, true, "bottom"},
        {0, 0, 1, -1, false, true, "bottom"},
        {0, 0, 1, INT32_MIN, false, true, "bottom"},
    };
    for (const Case& c : cases) {
        Job job({checkedComponent(10)});
        job.settings.printHeader = c.header;
        job.settings.printFooter = c.footer;
        job.settings.printPageNumber = c.number;
        job.settings.pageNumberPosition = c.position;
        const PageDisplayList page = job.layout().page(1);
        EXPECT_EQ(hasRule(page, 35), c.headerRule) << c.position;
        EXPECT_EQ(hasRule(page, 550), c.footerRule) << c.position;
        std::string where;
        for (const PageText& t : page.texts)
            if (t.text == "--1--")
                where = t.top == 5 && t.valign == PageVAlign::Bottom ? "top" : t.top == 553 ? "bottom" : "?";
        EXPECT_EQ(where, c.numberText) << c.position;
        // The header and footer text is present whenever either is switched on.
        EXPECT_EQ(has(texts(page), "岚衡科技有限公司"), c.header || c.footer);
    }
}

TEST(PageLayout, EmptyPrintListGivesOnePageOfDecorations)
{
    // The only component is unchecked, so the page holds nothing but the footer text, the page
    // number and two lines.
    Job job({makeComponent("A", 200, 8, -5, rising(10))});  // not checked
    const PageLayout layout = job.layout();
    ASSERT_EQ(layout.pageCount(), 1);
    EXPECT_TRUE(layout.parts(1).empty());
    const PageDisplayList page = layout.page(1);
    EXPECT_EQ(texts(page), (std::vector<std::string>{"岚衡科技有限公司", "--1--"}));
    EXPECT_EQ(page.lines.size(), 2u);
}

TEST(PageLayout, ComponentWithoutPoints)
{
    Job job({checkedComponent(0)});
    const PageLayout layout = job.layout();
    // Without points the table keeps its head (12 + 12, so the chart is at 151), and the chart
    // part draws no polyline and no numbers. Mean and extremes print as 0.
    EXPECT_EQ(showParts(layout, 1), (std::vector<std::string>{"title", "info@67 e0", "table@127 e0 from 0 x0",
                                                              "chart@151 e0 from 0 x0 h21"}));
    const PageDisplayList page = layout.page(1);
    EXPECT_TRUE(hasRule(page, 139));
    EXPECT_TRUE(has(texts(page), "平均值：0 mm"));
    EXPECT_TRUE(has(texts(page), "厚度最大(最小)值：0(0) mm"));
    EXPECT_TRUE(page.polylines.empty());
    EXPECT_TRUE(tickNumbers(page).empty());
}

TEST(PageLayout, InformationBlockAndTableTexts)
{
    // With design 0 and limits -5..8, the relative deviation prints ∞ and both points fail (×).
    // Point numbers are padded to five digits, and the mean is (199 + 207) / 2 = 203.
    ComponentRecord c = makeComponent("B7", 0, 8, -5, {199, 207}, {12, 345});
    std::string description;
    GbkCodec::fromUtf8("楼板", description);
    GbkCodec::setField(c.description, ComponentRecord::kDescriptionWidth, description);
    c.checkFlag = 1;
    Job job({c});
    const auto all = texts(job.layout().page(1));
    for (const char* s : {"构件名(描述信息)：B7(楼板)", "平均值：203 mm", "设计值：0 mm",
                          "允许最大(最小)偏差：8(-5) mm", "测点数：2", "厚度最大(最小)值：207(199) mm", "序 号",
                          "测点号", "厚度值", "偏 差", "相对偏差", "合 格", "00012", "00345", "∞", "×"})
        EXPECT_TRUE(has(all, s)) << s;

    // With design 200 and values 195..197, the deviations are -5, -4 and -3, printed relatively as
    // -2.5%, -2.0% and so on. 195 sits on the lower limit and qualifies (√).
    Job designed({checkedComponent(3)});
    const auto more = texts(designed.layout().page(1));
    for (const char* s : {"-2.5%", "-2.0%", "√", "-5", "-4"})
        EXPECT_TRUE(has(more, s)) << s;
}

TEST(PageLayout, ScaleLabelsShareTheDataSpan)
{
    Job job({checkedComponent(10)});  // values 195..204, limits 195 and 208: range 193..210
    const PageDisplayList page = job.layout().page(1);
    std::vector<std::pair<std::string, double>> labels;
    for (const PageText& t : page.texts)
        if (t.font == PageFont::Chart && t.align == PageAlign::Right)
            labels.emplace_back(t.text, (t.top + t.bottom) / 2);
    // The band top is 235 and the band is 60 high. Labels divide 193..210 in four steps of 17/4,
    // at 197.25, 201.5 and 205.75, printed without the fraction and placed 15 apart above the
    // axis.
    const double axis = 235 + 60;
    EXPECT_EQ(labels, (std::vector<std::pair<std::string, double>>{
                          {"193", axis}, {"197", axis - 15}, {"201", axis - 30}, {"205", axis - 45}, {"210", axis - 60}}));
}

TEST(PageLayout, InfoLineSplitNeverCutsACharacter)
{
    auto gbkOf = [](const std::string& utf8) {
        std::string out;
        GbkCodec::fromUtf8(utf8, out);
        return out;
    };
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += s;
        return out;
    };
    struct Case {
        std::string text;
        std::size_t first, second;
    };
    const std::string ce = gbkOf("测");
    const std::string low = "\x81\x40";  // a character whose second byte is below 0x80
    // Lengths are in bytes. 84 one-byte characters fit one line, 100 split 83 + 17, and 300 give
    // 83 + 85. 100 two-byte characters split 82 + 86, and a leading a shifts that to 83 + 84.
    // Characters with the low trail byte 0x40 split exactly like the others.
    const Case cases[] = {
        {std::string(84, 'a'), 84, 0},
        {std::string(100, 'a'), 83, 17},
        {std::string(300, 'a'), 83, 85},
        {repeat(ce, 100), 82, 86},
        {"a" + repeat(ce, 100), 83, 84},
        {"a" + repeat(low, 100), 83, 84},
    };
    for (const Case& c : cases) {
        const auto [first, second] = PageComposer::splitInfoLine(c.text);
        EXPECT_EQ(first.size(), c.first) << c.text.size();
        EXPECT_EQ(second.size(), c.second) << c.text.size();
    }
}

TEST(PageLayout, EveryPointIsPrintedOnceAcrossPages)
{
    std::vector<ComponentRecord> comps;
    // The sizes sit around the 10-point table blocks and the chart band widths (21/22, 100/101),
    // plus long runs. The unchecked component must print nothing.
    const int32_t sizes[] = {0, 1, 9, 10, 11, 21, 22, 59, 60, 61, 100, 101, 150, 333, 1000};
    for (int32_t n : sizes)
        comps.push_back(checkedComponent(n));
    comps.push_back(makeComponent("skipped", 200, 8, -5, rising(40)));
    Job job(std::move(comps));
    const PageLayout layout = job.layout();
    std::vector<int32_t> tablePoints(std::size(sizes), 0), chartPoints(std::size(sizes), 0);
    std::vector<int> infos(std::size(sizes), 0);
    for (int32_t p = 1; p <= layout.pageCount(); ++p) {
        for (const PagePart& part : layout.parts(p)) {
            if (part.kind == PagePart::Kind::Title)
                continue;
            // No part may start above 37 or, counted as 12 plus 72 per block, end below 522.
            ASSERT_GE(part.y, 37);
            ASSERT_LE(part.y + 12 + 72 * part.count, 510 + 12);
            if (part.kind == PagePart::Kind::Info)
                ++infos[std::size_t(part.entry)];
            if (part.kind == PagePart::Kind::Table) {
                // Tables must cover each entry's points in consecutive 10-point blocks and charts
                // in consecutive bands, each starting where the previous one ended.
                EXPECT_EQ(part.first, tablePoints[std::size_t(part.entry)]);
                tablePoints[std::size_t(part.entry)] += 10 * part.count;
            }
            if (part.kind == PagePart::Kind::Chart) {
                EXPECT_EQ(part.first, chartPoints[std::size_t(part.entry)]);
                chartPoints[std::size_t(part.entry)] += part.bandWidth * part.count;
            }
        }
    }
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        EXPECT_EQ(infos[i], 1);
        // Totals round up to whole blocks: 333 points give 340 table places, and charts cover a
        // whole number of bands.
        EXPECT_EQ(tablePoints[i], (sizes[i] + 9) / 10 * 10) << sizes[i];
        const int32_t h = Pagination::bandWidth(sizes[i]);
        EXPECT_EQ(chartPoints[i], (sizes[i] + h - 1) / h * h) << sizes[i];
    }
}

// Values a crafted file can hold: the printed figures are the exact 64-bit
// ones and the chart stays inside its band (the sanitizer build checks that
// nothing overflows on the way).
TEST(PageLayout, ExtremeValuesPrintExactFiguresInsideTheBand)
{
    const int32_t lo = std::numeric_limits<int32_t>::min();
    const int32_t hi = std::numeric_limits<int32_t>::max();
    // Design INT32_MIN with plus INT32_MAX and minus INT32_MIN; the value INT32_MAX deviates by
    // 4294967295, which must print exactly.
    ComponentRecord c = makeComponent("X", lo, hi, lo, {hi, lo, 0});
    c.checkFlag = 1;
    Job job({c});
    const PageDisplayList page = job.layout().page(1);
    EXPECT_TRUE(has(texts(page), "4294967295")) << "deviation of INT32_MAX from INT32_MIN";
    // The first page's chart band runs from 235 down to the axis at 295, and every vertex must
    // stay within it.
    const double bandTop = 235, axis = bandTop + 60;
    ASSERT_EQ(page.polylines.size(), 1u);
    for (const std::vector<PagePoint>& polyline : page.polylines)
        for (const PagePoint& point : polyline)
            EXPECT_TRUE(point.y >= bandTop && point.y <= axis) << point.y;
}

namespace {

struct PrintedNumber {
    double x;  // centre of its box: its tick
    std::string text;
};

// The point numbers of every chart band of a job, band by band.
std::vector<std::vector<PrintedNumber>> bandNumbers(const PageLayout& layout)
{
    // Groups centred chart texts into bands: a new band begins whenever the texts' top changes,
    // and each list keeps drawing order.
    std::vector<std::vector<PrintedNumber>> bands;
    for (int32_t p = 1; p <= layout.pageCount(); ++p) {
        double bandTop = -1;
        for (const PageText& t : layout.page(p).texts) {
            if (t.font != PageFont::Chart || t.align != PageAlign::Centre)
                continue;
            if (t.top != bandTop)
                bands.emplace_back();
            bandTop = t.top;
            bands.back().push_back({(t.left + t.right) / 2, t.text});
        }
    }
    return bands;
}

double figureWidth(const std::string& text)
{
    // The estimated printed width is digit count times the per-digit width ratio times the chart
    // font height.
    return double(text.size()) * kPageDigitWidth * pageFontHeight(PageFont::Chart);
}

}  // namespace

// Numbers under the long ticks keep at least half a millimetre apart; they
// are thinned only where they would touch, and then to every 2nd, 5th, 10th
// ... long tick, as the screen chart thins its numbers.
TEST(PageLayout, PrintedPointNumbersNeverTouch)
{
    struct Case {
        int32_t points;
        std::size_t band;               // a band to look at closely
        std::vector<std::string> shown; // its numbers, first to last
    };
    auto seq = [](int from, int to, int step) {
        std::vector<std::string> v;
        for (int i = from; i <= to; i += step)
            v.push_back(std::to_string(i));
        return v;
    };
    // With 100 points, band 0 numbers every fifth long tick (1 ... 96). 9999 points still number
    // every fifth in band 99 (9901 ... 9996). At 10100 points, the five-digit numbers of band 100
    // drop to every tenth (10001 ... 10091).
    const Case cases[] = {
        {9, 0, seq(1, 9, 1)},                   // one digit
        {100, 0, seq(1, 96, 5)},                // up to three digits at the narrowest spacing
        {9999, 99, seq(9901, 9996, 5)},         // four digits still fit every long tick
        {10100, 100, seq(10001, 10091, 10)},    // five digits: every second long tick
        {20000, 195, seq(19501, 19591, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        Job job({checkedComponent(c.points)});
        job.settings.printData = 0;
        const auto bands = bandNumbers(job.layout());
        ASSERT_GT(bands.size(), c.band);
        std::vector<std::string> shown;
        for (const PrintedNumber& n : bands[c.band])
            shown.push_back(n.text);
        EXPECT_EQ(shown, c.shown);
        for (const auto& band : bands)
            for (std::size_t i = 1; i < band.size(); ++i) {
                // Room between neighbours is the distance between centres minus half of each
                // number's width, and it must be at least 1.0 in page units.
                const double room = band[i].x - band[i - 1].x
                                  - (figureWidth(band[i].text) + figureWidth(band[i - 1].text)) / 2;
                ASSERT_GE(room, 1.0) << band[i - 1].text << " " << band[i].text;
            }
    }
}

namespace {

// Texts of a display list in every face, in order.
std::vector<std::string> allTexts(const PageDisplayList& list)
{
    std::vector<std::string> out;
    for (const PageText& t : list.texts)
        out.push_back(t.text);
    return out;
}

bool holds(const std::vector<std::string>& all, const std::string& text)
{
    return std::find(all.begin(), all.end(), text) != all.end();
}

// Slabs of design 200: a passing one (+10 at most), one passing only by its
// mean (+12 and -8: mean +2) and one failing (-6 and -7), plus one without points.
Job ruleJob()
{
    std::vector<ComponentRecord> records = {
        makeComponent("P1", 200, 8, -5, {205, 210}),
        makeComponent("M2", 200, 8, -5, {212, 192}),
        makeComponent("F3", 200, 8, -5, {194, 193}),
        makeComponent("E4", 200, 8, -5, {}),
    };
    // Every slab is checked, so all four print and enter the summary.
    for (ComponentRecord& r : records)
        r.checkFlag = 1;
    return Job(std::move(records));
}

} // namespace

// Under the per-point rule every page is what it was: the same display
// lists as a layout made without a rule.
TEST(PageRule, DefaultRuleChangesNoPage)
{
    const Job job = ruleJob();
    const PageLayout plain = job.layout();
    // This constructor also takes a rule and a flag that appends summary pages. Under perPoint
    // without them, the pages must match the plain layout, and no boxes are drawn.
    const PageLayout ruled(job.doc, job.doc.checkedIndices(), job.settings, AcceptanceRule::perPoint(), false);
    ASSERT_EQ(plain.pageCount(), ruled.pageCount());
    for (int32_t p = 1; p <= plain.pageCount(); ++p) {
        const PageDisplayList a = plain.page(p);
        const PageDisplayList b = ruled.page(p);
        EXPECT_EQ(allTexts(a), allTexts(b));
        ASSERT_EQ(a.lines.size(), b.lines.size());
        for (std::size_t i = 0; i < a.lines.size(); ++i)
            EXPECT_TRUE(a.lines[i].from.x == b.lines[i].from.x && a.lines[i].from.y == b.lines[i].from.y &&
                        a.lines[i].to.x == b.lines[i].to.x && a.lines[i].to.y == b.lines[i].to.y);
        EXPECT_TRUE(b.boxes.empty());
    }
}

// The points' marks follow the rule's tolerance: 210 is outside +8 but
// inside GB 50204's +10.
TEST(PageRule, PointMarksFollowTheRule)
{
    const Job job = ruleJob();
    auto marks = [&](const AcceptanceRule& rule) {
        const PageLayout layout(job.doc, job.doc.checkedIndices(), job.settings, rule, false);
        const std::vector<std::string> all = allTexts(layout.page(1));
        return std::count(all.begin(), all.end(), std::string("√"));
    };
    // The own limits 195..208 pass only 205; gb50204's 195..210 adds 210.
    EXPECT_EQ(marks(AcceptanceRule::perPoint()), 1);   // 205
    EXPECT_EQ(marks(AcceptanceRule::gb50204()), 2);    // 205, 210
}

// The summary page shows the figures of the project summary of the printed
// components, under each rule.
TEST(PageRule, SummaryPageShowsTheSummaryFigures)
{
    const Job job = ruleJob();
    AcceptanceRule custom;
    custom.kind = AcceptanceRule::Kind::Custom;
    custom.name = "本中心规则";
    custom.tolerance = AcceptanceRule::Tolerance::Fixed;
    custom.plus = 10;
    custom.minus = -8;
    custom.judged = AcceptanceRule::Judged::Point;
    // The custom rule fixes 192..210 per point and passes at 500 per mille. It passes 5 of 6
    // points (only 212 fails), which is 83.3%. Per point with the own limits, 1 of 6 is 16.7%.
    // gb50204 judges slabs: 2 of 3 passing is printed as 66.6%, cut rather than rounded.
    custom.passPermille = 500;
    const struct {
        AcceptanceRule rule;
        const char* rate;
        const char* verdict;
    } cases[] = {
        {AcceptanceRule::perPoint(), "合格点率：16.7%", "结论：不合格"},
        {AcceptanceRule::gb50204(), "板合格率：66.6%", "结论：不合格"},
        {AcceptanceRule::gb50204(true), "板合格率：66.6%", "结论：不合格"},
        {custom, "合格点率：83.3%", "结论：合格"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule.title());
        const PageLayout layout(job.doc, job.doc.checkedIndices(), job.settings, c.rule, true);
        const PageLayout without(job.doc, job.doc.checkedIndices(), job.settings, c.rule, false);
        // The summary is one extra page at the end. It has no layout parts because SummaryPages
        // composes it, and it draws boxes.
        ASSERT_EQ(layout.pageCount(), without.pageCount() + 1);
        const int32_t last = layout.pageCount();
        EXPECT_TRUE(layout.parts(last).empty());
        const ProjectSummary summary = ProjectSummary::of(job.doc, c.rule);
        ASSERT_TRUE(layout.summaryPages());
        EXPECT_EQ(layout.summaryPages()->summary().points, summary.points);
        const std::vector<std::string> all = allTexts(layout.page(last));
        EXPECT_TRUE(holds(all, "项目汇总"));
        EXPECT_TRUE(holds(all, "验收规则：" + c.rule.title()));
        EXPECT_TRUE(holds(all, "判定板数：" + std::to_string(summary.slabs)));
        EXPECT_TRUE(holds(all, "合格板数：" + std::to_string(summary.passingSlabs)));
        EXPECT_TRUE(holds(all, "测点数：" + std::to_string(summary.points)));
        EXPECT_TRUE(holds(all, "合格点数：" + std::to_string(summary.passingPoints)));
        EXPECT_TRUE(holds(all, c.rate));
        EXPECT_TRUE(holds(all, c.verdict));
        EXPECT_TRUE(holds(all, std::string("结论：") + summary.verdictText()));
        // Every component has its line; the one without points has no verdict.
        for (const char* name : {"P1", "M2", "F3", "E4"})
            EXPECT_TRUE(holds(all, name)) << name;
        // A dash marks E4's line, which has no verdict.
        EXPECT_TRUE(holds(all, "—"));
        EXPECT_FALSE(layout.page(last).boxes.empty());
    }
}

// Under GB 50204 the slab passing by its mean is marked 合格 in the table, the
// failing one 不合格; the table carries each slab's mean and mean deviation.
TEST(PageRule, SummaryTableLinesJudgeSlabs)
{
    const Job job = ruleJob();
    const PageLayout layout(job.doc, job.doc.checkedIndices(), job.settings, AcceptanceRule::gb50204(), true);
    const SummaryPages& pages = *layout.summaryPages();
    // The columns are name, description, design, points, mean, minimum, maximum, mean deviation
    // and verdict. M2's mean of 202 deviates +2.0 and passes although 212 lies outside the limits.
    // F3's -6.5 is beyond -5.
    const std::vector<std::string> expected[] = {
        {"P1", "", "200", "2", "207.5", "205", "210", "+7.5", "合格"},
        {"M2", "", "200", "2", "202.0", "192", "212", "+2.0", "合格"},
        {"F3", "", "200", "2", "193.5", "193", "194", "-6.5", "不合格"},
        {"E4", "", "200", "0", "", "", "", "", "—"},
    };
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(pages.tableLine(i), expected[i]) << i;
}

// The component table continues over further pages: 15 lines on the first
// summary page, 37 on each further one, every line once.
TEST(PageRule, SummaryTableContinuesOverPages)
{
    for (const int32_t n : {1, 15, 16, 52, 53, 200}) {
        SCOPED_TRACE(n);
        std::vector<ComponentRecord> records;
        for (int32_t i = 0; i < n; ++i) {
            records.push_back(makeComponent("C" + std::to_string(i), 100, 8, -5, {100 + i % 20 - 10}));
            records.back().checkFlag = 1;
        }
        Job job(std::move(records));
        job.settings.printData = 0;
        job.settings.printCurve = 0;
        const PageLayout layout(job.doc, job.doc.checkedIndices(), job.settings, AcceptanceRule::gb50204(), true);
        const SummaryPages& pages = *layout.summaryPages();
        // The first summary page holds 15 lines and each further page 37. So 16 and 52 lines need
        // 2 pages, 53 need 3, and 200 need 1 + ceil(185 / 37) = 6.
        EXPECT_EQ(pages.pageCount(), 1 + (std::max(0, n - 15) + 36) / 37);
        int32_t next = 0;
        for (int32_t p = 1; p <= pages.pageCount(); ++p) {
            for (const SummaryPart& part : pages.parts(p)) {
                if (part.kind != SummaryPart::Kind::Table)
                    continue;
                EXPECT_EQ(part.first, next);
                // A table part needs 12 per line plus two more rows within the content limit.
                EXPECT_LE(part.y + 12 * (part.count + 2), Pagination::kContentLimit);
                next += part.count;
            }
        }
        EXPECT_EQ(next, n);
        const std::vector<std::string> last = allTexts(layout.page(layout.pageCount()));
        EXPECT_TRUE(holds(last, "C" + std::to_string(n - 1)));
    }
}

// The histogram's bars stand for the bins' counts, bars of several
// millimetres once the deviations spread wide, and the tolerance band is
// the rule's.
TEST(PageRule, HistogramBarsAndBand)
{
    ProjectSummary summary;
    summary.rule = AcceptanceRule::gb50204();
    // Bins at -6, 0 and 3 have counts 1, 4 and 2. The tallest, count 4, sets the full height, so
    // the others are 1/4 and 1/2 of it.
    summary.histogram = {{-6, 1}, {0, 4}, {3, 2}};
    EXPECT_EQ(SummaryHistogram::band(summary)->lower, -5);
    EXPECT_EQ(SummaryHistogram::band(summary)->upper, 10);
    PageDisplayList list;
    SummaryHistogram::compose(list, summary, {0, 0, 335, 150});
    ASSERT_EQ(list.boxes.size(), 3u);
    const double full = list.boxes[1].bottom - list.boxes[1].top;
    EXPECT_NEAR(list.boxes[0].bottom - list.boxes[0].top, full / 4, 1e-9);
    EXPECT_NEAR(list.boxes[2].bottom - list.boxes[2].top, full / 2, 1e-9);
    EXPECT_TRUE(holds(allTexts(list), "+10"));
    EXPECT_TRUE(holds(allTexts(list), "−5"));

    // barWidth steps from 1 to 2 between 150 and 151, and deviations spread over 2000 give bars
    // wider than 1.
    EXPECT_EQ(SummaryHistogram::barWidth(150), 1);
    EXPECT_EQ(SummaryHistogram::barWidth(151), 2);
    summary.histogram = {{-1000, 1}, {1000, 1}};
    PageDisplayList wide;
    SummaryHistogram::compose(wide, summary, {0, 0, 335, 150});
    EXPECT_EQ(wide.boxes.size(), 2u);
    for (const PageBox& b : wide.boxes)
        EXPECT_GT(b.right - b.left, 1.0);

    // Components of different own limits under the per-point rule: no band.
    summary.rule = AcceptanceRule::perPoint();
    summary.lines.resize(2);
    summary.lines[0].points = summary.lines[1].points = 1;
    summary.lines[0].design = summary.lines[1].design = 100;
    summary.lines[0].limits = {95, 108};
    summary.lines[1].limits = {95, 110};
    // Under perPoint, a band exists only when every line's limits sit at the same offsets from its
    // design. 95..108 and 95..110 around 100 differ; two lines of 95..108 give +8.
    EXPECT_FALSE(SummaryHistogram::band(summary));
    summary.lines[1].limits = {95, 108};
    EXPECT_EQ(SummaryHistogram::band(summary)->upper, 8);
}

// The information block shows the tolerance a fixed rule holds the points
// to and, under a rule judging slab means, the slab's verdict.
TEST(PageRule, InformationBlockFollowsTheRule)
{
    const Job job = ruleJob();
    const PageLayout plain = job.layout();
    const PageLayout gb(job.doc, job.doc.checkedIndices(), job.settings, AcceptanceRule::gb50204(), false);
    auto everyPage = [](const PageLayout& layout) {
        std::vector<std::string> out;
        for (int32_t p = 1; p <= layout.pageCount(); ++p)
            for (std::string& t : allTexts(layout.page(p)))
                out.push_back(std::move(t));
        return out;
    };
    const std::vector<std::string> before = everyPage(plain);
    const std::vector<std::string> after = everyPage(gb);
    EXPECT_TRUE(holds(before, "允许最大(最小)偏差：8(-5) mm"));
    // gb50204's fixed tolerance replaces each component's own +8/-5 in the information block, and
    // a slab-mean verdict line is added.
    EXPECT_TRUE(holds(after, "允许最大(最小)偏差：10(-5) mm"));
    EXPECT_FALSE(holds(before, "板均值判定：合格"));
    EXPECT_TRUE(holds(after, "板均值判定：合格"));   // P1 and M2
    EXPECT_TRUE(holds(after, "板均值判定：不合格"));  // F3
}
