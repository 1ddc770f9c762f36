// A file may hold any 32-bit design, deviation and value: the table, the
// panel and the chart show exact, sane figures for all of them.
#include <climits>

#include "UiFixture.h"
#include "document/ChartGeometry.h"

namespace {

// values holds one entry per point, in order. cells, mean, maxDeviation and minDeviation hold the
// exact texts the table and panel must show.
struct ExtremeCase {
    const char* name;
    int design, plus, minus;
    std::vector<int> values;
    // Expected table texts per point: deviation, relative deviation, judgement.
    std::vector<std::array<const char*, 3>> cells;
    const char* mean;
    const char* maxDeviation;
    const char* minDeviation;
};

// Deviations are computed beyond 32 bits. In the first case, INT_MIN − INT_MAX = −4294967295, and
// divided by the design INT_MAX that is about −2.0000000005, shown as −200.00%. A design of 0
// gives an infinite relative deviation.
const ExtremeCase kExtremes[] = {
    {"largest design, widest tolerance", INT_MAX, INT_MAX, INT_MIN, {INT_MIN, INT_MAX},
     {{{"-4294967295", "-200.00%", "×"}}, {{"0", "0.00%", "√"}}}, "0", "0", "-4294967295"},
    {"smallest design, limits crossed", INT_MIN, INT_MIN, INT_MAX, {INT_MAX, 0},
     {{{"4294967295", "-200.00%", "×"}}, {{"2147483648", "-100.00%", "×"}}}, "1073741824", "4294967295",
     "2147483648"},
    {"design 1, largest value", 1, 0, 0, {INT_MAX}, {{{"2147483646", "214748364800.00%", "×"}}}, "2147483648",
     "2147483646", "2147483646"},
    {"design -1, smallest value", -1, 0, 0, {INT_MIN}, {{{"-2147483647", "214748364800.00%", "×"}}},
     "-2147483648", "-2147483647", "-2147483647"},
    {"design 0", 0, INT_MAX, INT_MIN, {INT_MIN, INT_MAX}, {{{"-2147483648", "∞", "√"}}, {{"2147483647", "∞", "√"}}},
     "0", "2147483647", "-2147483648"},
};

// gtest calls this to print a failing case by its name instead of dumping its bytes.
void PrintTo(const ExtremeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExtremeValues : public UiTest, public ::testing::WithParamInterface<ExtremeCase> {};

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// Table row i + 1 holds point i. Columns 2 to 5 hold the value, the deviation, the relative
// deviation and the judgement.
TEST_P(ExtremeValues, TableChartAndPanelStaySane)
{
    const ExtremeCase& k = GetParam();
    // Through a file, as a crafted one would come.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("extreme.lby"));
    CSondrelDoc source;
    source.replaceComponents({makeComponent("X", k.design, k.plus, k.minus, k.values)});
    ASSERT_TRUE(source.saveAll(path.toStdString()));
    ASSERT_TRUE(app->openDocumentFile(path));

    CDataListView* table = frame()->table();
    for (std::size_t i = 0; i < k.cells.size(); ++i) {
        SCOPED_TRACE(i);
        const int row = static_cast<int>(i) + 1;
        EXPECT_EQ(table->gridCell(row, 2).text, QString::number(k.values[i]));
        EXPECT_EQ(table->gridCell(row, 3).text, text(k.cells[i][0]));
        EXPECT_EQ(table->gridCell(row, 4).text, text(k.cells[i][1]));
        EXPECT_EQ(table->gridCell(row, 5).text, text(k.cells[i][2]));
    }

    CParameterView* panel = frame()->parameters();
    EXPECT_EQ(panel->field(1006)->text(), text(k.mean));
    EXPECT_EQ(panel->field(1010)->text(), text(k.maxDeviation));
    EXPECT_EQ(panel->field(1013)->text(), text(k.minDeviation));

    // At 700 × 400, the design and tolerance lines may sit one pixel above the area that starts 10
    // pixels below the chart's top. Every plotted point has to stay inside that area.
    const ChartLayout l = ChartGeometry::compute(doc(), 700, 400);
    ASSERT_TRUE(l.drawn);
    EXPECT_LT(l.lo, l.hi);
    const int top = l.chart.top + 10;
    const int bottom = l.chart.bottom;
    for (const int y : {l.designY, l.upperY, l.lowerY}) {
        EXPECT_GE(y, top - 1);
        EXPECT_LE(y, bottom);
    }
    for (const PlottedPoint& p : l.points) {
        EXPECT_GE(p.y, top);
        EXPECT_LE(p.y, bottom);
    }
    // The scale reads upwards from lo to hi, in texts short enough for the
    // label box (ten-digit values in a compact form such as "5.15e9").
    ASSERT_EQ(l.scaleLabels.size(), 5u);
    // The lowest label must be within 1% of lo. Every label must be no longer than seven
    // characters and larger than the one below it.
    EXPECT_NEAR(std::stod(l.scaleLabels.front().text), double(l.lo), std::abs(double(l.lo)) / 100);
    for (std::size_t i = 0; i < l.scaleLabels.size(); ++i) {
        EXPECT_LE(l.scaleLabels[i].text.size(), 7u) << l.scaleLabels[i].text;
        if (i > 0) {
            EXPECT_LT(std::stod(l.scaleLabels[i - 1].text), std::stod(l.scaleLabels[i].text));
        }
    }
    EXPECT_LE(std::stod(l.scaleLabels.back().text), double(l.hi) * 1.01);
    // The repaint puts these layouts through the real painting code.
    frame()->chart()->repaint();
}

// Each case's name becomes the test name, with every character that is not a letter or digit
// replaced by an underscore. For example, "design 0" becomes design_0.
INSTANTIATE_TEST_SUITE_P(Table, ExtremeValues, ::testing::ValuesIn(kExtremes),
                         [](const ::testing::TestParamInfo<ExtremeCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });
