/*
 * Appends the lines, texts and polylines of one printed page to the caller's display list, in
 * fixed page coordinates. Each public method draws one part of the page at a y the caller
 * supplies. table and chart take their position and their first point from a PagePart and walk the
 * points in blocks, whose row and block heights come from Pagination, so that what is drawn
 * matches the space that was reserved. The display list is the only state the composer keeps.
 */
#include "PageComposer.h"

#include <cstdio>

#include "document/ChartNumberStride.h"
#include "document/ChartRange.h"
#include "document/ComponentRecord.h"
#include "document/ComponentStatistics.h"
#include "platform/gbk/GbkCodec.h"
#include "document/PointDetail.h"

namespace {

constexpr double kHeaderTop = 5;
constexpr double kHeaderBottom = 33;
constexpr double kHeaderRule = 35;
constexpr double kFooterRule = 550;
constexpr double kFooterTop = 553;
constexpr double kFooterBottom = 568;
constexpr double kRow = Pagination::kRow;
constexpr double kBlock = Pagination::kBlock;

constexpr double kAxisX = 53;       // the chart's vertical axis
constexpr double kTickEnd = 360;    // last tick and end of the reference lines
constexpr double kPlotHeight = 60;  // axis to band top
constexpr double kNumberGap = 1;    // least room between two point numbers

// These are byte counts in the GBK text, not character counts.
constexpr std::size_t kFirstLineMax = 84;
constexpr std::size_t kFirstLineCut = 83;
constexpr std::size_t kSecondLineCut = 168;

// snprintf always terminates the string, so any result longer than 63 bytes is cut short rather
// than overflowing the buffer.
std::string format(const char* fmt, auto... args)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, fmt, args...);
    return buffer;
}

// There are six rows per block, in the order of the kinds that cellText handles.
const char* const kRowHeaders[6] = {"序 号", "测点号", "厚度值", "偏 差", "相对偏差", "合 格"};

// Kind 0 is the 1-based sequence number and kind 1 the point number padded to five digits. Kind 5,
// and any larger kind, is the pass or fail mark taken from `within`.
std::string cellText(int32_t kind, int32_t index, const PointDetail& d, bool within)
{
    switch (kind) {
    case 0: return format("%d", index + 1);
    case 1: return format("%05d", d.number);
    case 2: return format("%d", d.value);
    case 3: return d.deviationText();
    case 4: return d.relativeText(1);
    default: return within ? "√" : "×";
    }
}

}  // namespace

void PageComposer::line(double x1, double y1, double x2, double y2)
{
    m_list.lines.push_back({{x1, y1}, {x2, y2}});
}

void PageComposer::text(std::string s, double l, double t, double r, double b, PageAlign a, PageVAlign v, PageFont f)
{
    m_list.texts.push_back({std::move(s), l, t, r, b, f, a, v});
}

void PageComposer::decorations(const PrintSettings& settings, const std::string& numberText)
{
    // Positions 0 to 2 place the page number in the header and 3 to 5 in the footer. Both sets
    // index the same left, centre and right alignments.
    const int32_t position = settings.numberPosition();
    const PageAlign aligns[3] = {PageAlign::Left, PageAlign::Centre, PageAlign::Right};
    // The rule is drawn when either the text or the page number is printed in that band.
    if (settings.printHeader != 0 || settings.numberInHeader()) {
        line(kLeft, kHeaderRule, kRight, kHeaderRule);
        if (settings.printHeader != 0)
            text(GbkCodec::toUtf8(settings.headerText), kLeft, kHeaderTop, kRight, kHeaderBottom, PageAlign::Centre,
                 PageVAlign::Bottom);
        if (settings.numberInHeader())
            text(numberText, kLeft, kHeaderTop, kRight, kHeaderBottom, aligns[position], PageVAlign::Bottom);
    }
    if (settings.printFooter != 0 || settings.numberInFooter()) {
        line(kLeft, kFooterRule, kRight, kFooterRule);
        if (settings.printFooter != 0)
            text(GbkCodec::toUtf8(settings.footerText), kLeft, kFooterTop, kRight, kFooterBottom, PageAlign::Centre,
                 PageVAlign::Top);
        // The footer position is shifted down by 3 to reach the same alignments, so position 5
        // gives Right.
        if (settings.numberInFooter())
            text(numberText, kLeft, kFooterTop, kRight, kFooterBottom, aligns[position - 3], PageVAlign::Top);
    }
}

void PageComposer::title()
{
    text("ORVEX 非金属板厚度测试仪测量数据结果", kLeft, 43, kRight, 60, PageAlign::Centre, PageVAlign::Top,
         PageFont::Title);
}

std::pair<std::string, std::string> PageComposer::splitInfoLine(std::string_view gbk)
{
    // A text of up to 84 bytes fits on one line, so the second line is left empty.
    if (gbk.size() <= kFirstLineMax)
        return {std::string(gbk), std::string()};
    // Both lines end on a character boundary; the second ends by byte 168
    // of the whole text.
    const std::string_view first = GbkCodec::prefix(gbk, kFirstLineCut);
    // The second line's budget is 168 minus the first line's length, which keeps both lines within
    // 168 bytes. For example, a first line of 82 bytes leaves at most 86 bytes for the second.
    const std::string_view second = GbkCodec::prefix(gbk.substr(first.size()), kSecondLineCut - first.size());
    return {std::string(first), std::string(second)};
}

void PageComposer::info(const ComponentRecord& c, int32_t top, const AcceptanceRule& rule, std::optional<bool> slabPasses)
{
    // The label is encoded once and reused, so the whole line is split in GBK bytes and converted
    // to UTF-8 only after splitting.
    static const std::string prefix = GbkCodec::encode("构件名(描述信息)：");
    std::string whole = prefix;
    whole.append(c.nameBytes()).append("(").append(c.descriptionBytes()).append(")");
    const auto [first, second] = splitInfoLine(whole);
    const ComponentStatistics stats = ComponentStatistics::of(c);
    const double y = top;
    auto at = [this](std::string s, double x, double y) {
        text(std::move(s), x, y, kRight, y + kRow, PageAlign::Left, PageVAlign::Top);
    };
    at(GbkCodec::toUtf8(first), kLeft, y);
    at(GbkCodec::toUtf8(second), kLeft, y + 12);
    at(format("平均值：%0.0f mm", double(stats.mean)), kLeft, y + 24);
    at(format("设计值：%d mm", c.design), kLeft, y + 36);
    // Under a fixed tolerance the rule's own deviations are printed; otherwise the component's
    // deviations are printed.
    const bool fixed = rule.tolerance == AcceptanceRule::Tolerance::Fixed;
    at(format("允许最大(最小)偏差：%d(%d) mm", fixed ? rule.plus : c.plusDeviation, fixed ? rule.minus : c.minusDeviation),
       kSecondColumn, y + 36);
    // The slab verdict shares the mean's row, in the second column, and appears only when a
    // verdict is given.
    if (slabPasses)
        at(std::string("板均值判定：") + (*slabPasses ? "合格" : "不合格"), kSecondColumn, y + 24);
    at(format("测点数：%d", c.pointCount), kLeft, y + 48);
    at(format("厚度最大(最小)值：%d(%d) mm", stats.maximum, stats.minimum), kSecondColumn, y + 48);
}

void PageComposer::table(const ComponentRecord& c, const PagePart& part, const AcceptanceRule::Limits& limits)
{
    const double y = part.y;
    text(part.first == 0 ? "测量数据：(单位mm)" : "续表", kLeft, y, kRight, y + kRow, PageAlign::Left,
         PageVAlign::Top);
    const double top = y + kRow;
    const int32_t rows = 6 * part.count;
    // There is one more rule than there are rows, so every row is closed at both its top and its
    // bottom.
    for (int32_t i = 0; i <= rows; ++i)
        line(kLeft, top + kRow * i, kRight, top + kRow * i);
    PointDetail detail;
    for (int32_t b = 0; b < part.count; ++b) {
        const double blockTop = top + kBlock * b;
        for (int32_t kind = 0; kind < 6; ++kind) {
            const double rowTop = blockTop + kRow * kind;
            text(kRowHeaders[kind], kLeft, rowTop, 70, rowTop + kRow, PageAlign::Centre, PageVAlign::Centre);
        }
        for (int32_t j = 0; j < 10; ++j) {
            // Each block holds ten points. For example, with part.first 20, block 1 and column 3,
            // the point is index 33 and its sequence number is 34.
            const int32_t k = part.first + 10 * b + j;
            if (k >= c.pointCount)
                break;
            detail.fill(c, k);
            // The ten 30-wide value columns start at x 70 and end at 370, the right edge.
            const double left = 70 + 30 * j;
            for (int32_t kind = 0; kind < 6; ++kind) {
                const double rowTop = blockTop + kRow * kind;
                text(cellText(kind, k, detail, limits.contains(detail.value)), left, rowTop, left + 30, rowTop + kRow, PageAlign::Centre,
                     PageVAlign::Centre);
            }
        }
        // These twelve vertical lines bound the header column and the ten value columns.
        for (double x : {35, 70, 100, 130, 160, 190, 220, 250, 280, 310, 340, 370})
            line(x, blockTop, x, blockTop + kBlock);
    }
}

void PageComposer::chart(const ComponentRecord& c, const PagePart& part, const AcceptanceRule::Limits& limits)
{
    text(part.first == 0 ? "统计图：(单位mm)" : "续图", kLeft, part.y, kRight, part.y + kRow, PageAlign::Left,
         PageVAlign::Top);
    // One range serves every band of the part, so all of its bands share the same scale.
    const ChartRange range = ChartRange::of(c, limits.lower, limits.upper);
    for (int32_t b = 0; b < part.count; ++b)
        band(c, part, b, range.lo, range.hi, limits);
}

void PageComposer::band(const ComponentRecord& c, const PagePart& part, int32_t b, int64_t lo, int64_t hi,
                        const AcceptanceRule::Limits& limits)
{
    // The first band starts one row below the heading, and each band after it starts kBlock lower.
    const double top = part.y + kRow + kBlock * b;
    const double axis = top + kPlotHeight;
    line(kAxisX, axis, kRight, axis);
    line(kRight, axis, kRight - 5, axis - 2);
    line(kRight, axis, kRight - 5, axis + 2);
    line(kAxisX, axis, kAxisX, top);
    line(kAxisX, top, kAxisX + 2, top + 5);
    line(kAxisX, top, kAxisX - 2, top + 5);

    const int32_t h = part.bandWidth;
    // A long tick falls on every m-th point. With 50 points per band, m is 50/21+1 = 3; with 21 or
    // fewer, every tick is long.
    const int32_t m = h > 21 ? h / 21 + 1 : 1;
    const int32_t first = part.first + b * h;
    // The h points span h-1 equal steps from the axis to kTickEnd. With h = 50, each step is
    // 307/49, about 6.27.
    auto xOf = [h](int32_t k) { return kAxisX + k * (kTickEnd - kAxisX) / (h - 1); };
    // The last number printed in the band is the smaller of first+h and the point count, so the
    // width check uses the widest number that can actually appear.
    const int32_t stride = numberStride(std::min(first + h, c.pointCount), xOf(m) - xOf(0));
    for (int32_t k = 0; k < h; ++k) {
        const double x = xOf(k);
        const bool longTick = k % m == 0;
        line(x, axis, x, axis - (longTick ? 3 : 2));
        // A number is printed only on long ticks whose long-tick index is a multiple of the
        // stride, and only where a point exists.
        if (longTick && k / m % stride == 0 && first + k < c.pointCount)
            text(format("%d", first + k + 1), x - 10, axis + 2, x + 10, axis + 10, PageAlign::Centre,
                 PageVAlign::Top, PageFont::Chart);
    }
    // The scale labels share the data's span: hi sits at the band's top.
    for (int32_t i = 0; i <= 4; ++i) {
        // The division is done on integers. For example, lo 100 and hi 140 give the labels 100,
        // 110, 120, 130 and 140.
        const long long value = lo + (hi - lo) * i / 4;
        const double ly = axis - kPlotHeight * i / 4;
        text(format("%lld", value), 35, ly - 10, 51, ly + 10, PageAlign::Right, PageVAlign::Centre, PageFont::Chart);
        line(kAxisX, ly, kAxisX + 3, ly);
    }
    const double span = double(hi) - double(lo);
    // lo maps to the axis and hi to the band's top.
    auto yOf = [&](int64_t v) { return axis - (double(v) - double(lo)) / span * kPlotHeight; };
    std::vector<PagePoint> points;
    // The polyline covers only points that exist, so a band without points adds no polyline.
    for (int32_t k = 0; k < h && first + k < c.pointCount; ++k)
        points.push_back({xOf(k), yOf(c.values[std::size_t(first + k)])});
    if (!points.empty())
        m_list.polylines.push_back(std::move(points));
    // The design line uses longer dashes than the two limit lines.
    dashed(yOf(c.design), 5, 10);
    dashed(yOf(limits.upper), 3, 6);
    dashed(yOf(limits.lower), 3, 6);
}

// Long ticks keep their numbers while the band's widest number, its last,
// fits between them; where numbers would touch, every stride-th long tick
// keeps its number, as on the screen.
int32_t PageComposer::numberStride(int32_t lastNumber, double spacing)
{
    const double digits = double(std::to_string(lastNumber).size());
    // The widest number's width is its digit count times the per-digit width at the chart font's
    // height, plus the least gap allowed between numbers.
    const double widest = digits * kPageDigitWidth * pageFontHeight(PageFont::Chart) + kNumberGap;
    return ChartNumberStride::choose(spacing, widest);
}

void PageComposer::dashed(double y, double dash, double period)
{
    double x = kAxisX;
    for (; x + period < kTickEnd; x += period)
        line(x, y, x + dash, y);
    // The closing segment runs from the last step to kTickEnd and can be longer than a dash. With
    // a period of 10 from x 53, the loop stops at 353 and the final segment is 7 long.
    line(x, y, kTickEnd, y);
}
