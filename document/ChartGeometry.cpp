#include "ChartGeometry.h"

#include <algorithm>
#include <cstdio>

#include "ChartRange.h"
#include "SondrelDoc.h"

namespace {

constexpr int32_t kMarginLeft = 50;
constexpr int32_t kMarginTop = 20;
constexpr int32_t kMarginRight = 50;
constexpr int32_t kMarginBottom = 50;
constexpr int32_t kMinStep = 25;
constexpr int32_t kMaxStep = 70;

int32_t pointStep(int32_t width, int32_t n)
{
    const auto s = static_cast<int32_t>(static_cast<double>(width - 10) / n);
    return std::max(std::min(s, kMaxStep), kMinStep);
}

void placeReferenceLines(ChartLayout& layout, const ComponentRecord& c, const AcceptanceRule::Limits& limits)
{
    layout.designY = static_cast<int32_t>(ChartGeometry::yOf(layout, c.design));
    layout.upperY = static_cast<int32_t>(ChartGeometry::yOf(layout, limits.upper));
    layout.lowerY = static_cast<int32_t>(ChartGeometry::yOf(layout, limits.lower));
    // A zero tolerance puts the limit on the design line: olive tells it apart.
    layout.upperStyle = limits.upper == c.design ? LimitStyle::Olive : LimitStyle::Red;
    layout.lowerStyle = limits.lower == c.design ? LimitStyle::Olive : LimitStyle::Red;
}

// "%d" of a scale value. Every figure of a real slab fits the 42-unit label
// box; the ten-digit values a crafted file can bring get a compact form
// ("5.15e9") that fits it, rather than being cut to their last digits.
std::string scaleText(int64_t value)
{
    if (value > -1000000 && value < 10000000)
        return std::to_string(value);
    char text[32];
    std::snprintf(text, sizeof text, "%.2e", static_cast<double>(value));
    std::string compact = text;
    const std::size_t e = compact.find('e');
    std::size_t digits = e + 1;
    if (compact[digits] == '+')
        compact.erase(digits, 1);
    else if (compact[digits] == '-')
        ++digits;
    while (digits + 1 < compact.size() && compact[digits] == '0')
        compact.erase(digits, 1);
    return compact;
}

// The labels keep clear of the arrowheads, whose wings reach 5 units beside
// their axis and are drawn 2 units wide. The point numbers start under the x
// axis's arrowhead: a point as near the axis's end as the ticks allow (9
// units) would otherwise have its number hidden by it. The scale labels end
// left of the y axis's arrowhead, which the top one meets.
constexpr int32_t kNumberTop = 7;
constexpr int32_t kScaleGap = 8;

void placeTicksAndLabels(ChartLayout& layout, int32_t h)
{
    const ChartRect& r = layout.chart;
    for (int32_t x = r.left; x == r.left || x < r.right - 9; x += layout.step)
        layout.xTicks.push_back(x);
    layout.visibleCount = static_cast<int32_t>(layout.xTicks.size());
    const int32_t q = (h - 10) / 4;
    for (int32_t i = 1; i <= 4; ++i)
        layout.yTicks.push_back(r.bottom - i * q);
    for (int32_t i = 0; i <= 4; ++i) {
        const int64_t value = layout.lo + static_cast<int64_t>(static_cast<float>(layout.hi - layout.lo) / 4 * i);
        const int32_t t = r.bottom - static_cast<int32_t>(static_cast<float>(h - 10) / 4 * i);
        layout.scaleLabels.push_back({scaleText(value), {r.left - 50, t - 30, r.left - kScaleGap, t + 5}});
    }
}

void plotPoints(ChartLayout& layout, const CSondrelDoc& doc, const ComponentRecord& c)
{
    const int32_t n = c.pointCount;
    // A negative first point (left by reading an empty file) starts at 0.
    const int32_t first = std::max(doc.selection().firstVisible, 0);
    layout.firstVisible = first;
    if (first >= n)
        return;
    const int32_t last = std::min(first + layout.visibleCount, n);
    const ChartRect& r = layout.chart;
    for (int32_t j = first; j < last; ++j) {
        PlottedPoint p;
        p.index = j;
        p.x = r.left + (j - first) * layout.step;
        float y = ChartGeometry::yOf(layout, c.values[std::size_t(j)]);
        y = std::min(y, static_cast<float>(r.bottom));
        y = std::max(y, static_cast<float>(r.top + 10));
        p.y = static_cast<int32_t>(y);
        p.qualified = doc.inTolerance(doc.selection().current, j) != 0;
        p.selected = j == doc.selection().selectedPoint;
        p.number = {std::to_string(j + 1), {p.x - 17, r.bottom + kNumberTop, p.x + 19, r.bottom + kNumberTop + 11}};
        layout.points.push_back(p);
    }
}

void placeScrollBar(ChartLayout& layout, int32_t n)
{
    if (n <= layout.visibleCount)
        return;
    const ChartRect& r = layout.chart;
    layout.scrollBarShown = true;
    layout.scrollMax = n - layout.visibleCount;
    layout.scrollBar = {r.left, r.bottom + 22, r.right, r.bottom + 42};
}

}  // namespace

float ChartGeometry::yOf(const ChartLayout& layout, int64_t value)
{
    const float h = static_cast<float>(layout.chart.height() - 10);
    return static_cast<float>(layout.chart.bottom)
         - h * static_cast<float>(value - layout.lo) / static_cast<float>(layout.hi - layout.lo);
}

ChartLayout ChartGeometry::compute(const CSondrelDoc& doc, int32_t clientWidth, int32_t clientHeight)
{
    ChartLayout layout;
    layout.chart = {kMarginLeft, kMarginTop, clientWidth - kMarginRight, clientHeight - kMarginBottom};
    if (!doc.hasCurrent())
        return layout;
    layout.hasComponent = true;
    const ComponentRecord& c = doc.component(doc.selection().current);
    // The band is the rule's: the component's own limits, or a fixed tolerance.
    const AcceptanceRule::Limits limits = doc.acceptanceRule().limitsOf(c);
    const ChartRange range = ChartRange::of(c, limits.lower, limits.upper);
    layout.lo = range.lo;
    layout.hi = range.hi;
    const int32_t width = layout.chart.width();
    const int32_t h = layout.chart.height();
    if (width < 10 || h < 10 || c.pointCount == 0)
        return layout;
    const int32_t n = c.pointCount;
    layout.drawn = true;
    layout.step = pointStep(width, n);
    const int32_t axis = std::min(layout.step * n, width - 10);
    layout.chart.right = layout.chart.left + axis + 10;
    placeReferenceLines(layout, c, limits);
    placeTicksAndLabels(layout, h);
    plotPoints(layout, doc, c);
    placeScrollBar(layout, n);
    return layout;
}

int32_t ChartGeometry::nearestPoint(const ChartLayout& layout, int32_t x, int32_t y)
{
    int32_t best = -1;
    double bestDistance = 0;
    for (std::size_t i = 0; i < layout.points.size(); ++i) {
        const int64_t dx = layout.points[i].x - x;
        const int64_t dy = layout.points[i].y - y;
        const auto distance = static_cast<double>(dx * dx + dy * dy);
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int32_t>(i);
            bestDistance = distance;
        }
    }
    return best;
}
