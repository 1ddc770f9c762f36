/*
 * Draws a deviation histogram as boxes, lines and texts of a display list inside a box. compose
 * takes the range from the first and last bins, widens it to the tolerance band from band() and
 * one millimetre on each side, and picks a bar width with barWidth. It aligns the range to whole
 * bars, sums the bins into bars and sizes the count scale with countStep. It then emits the bars,
 * the axes with their ticks and labels, the axis names, the arrowhead and the band's dashed lines.
 */
#include "SummaryHistogram.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr double kScaleWidth = 24;   // left of the plot: the count labels
constexpr double kAxisRoom = 14;     // below the plot: the deviation labels
constexpr double kTopRoom = 14;      // above the plot: the count's name and the band's labels
constexpr double kUnitRoom = 30;     // right of the plot: the deviation's name
constexpr double kLabelWidth = 20;   // room a deviation label needs
// The count axis has this many equal steps; countStep sizes one step so that all of them together
// reach the tallest bar.
constexpr int kSteps = 4;

std::string number(long long value)
{
    // 32 bytes hold any long long in decimal.
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value);
    return text;
}

std::string signedNumber(long long value)
{
    // Positives get a plus sign and negatives a typographic minus rather than a hyphen; zero gets
    // neither.
    return value > 0 ? "+" + number(value) : value < 0 ? "−" + number(-value) : "0";
}

void text(PageDisplayList& list, std::string s, double l, double t, double r, double b, PageAlign a, PageVAlign v)
{
    list.texts.push_back({std::move(s), l, t, r, b, PageFont::Chart, a, v});
}

void dashedVertical(PageDisplayList& list, double x, double top, double bottom)
{
    // Dashes 3 units long every 6 units; the last one is cut off at `bottom`.
    for (double y = top; y < bottom; y += 6)
        list.lines.push_back({{x, y}, {x, std::min(y + 3, bottom)}});
}

// The label step in millimetres: 1, 2 or 5 times a power of ten, wide
// enough for a label at every step.
int64_t labelStep(double unitsPerMm)
{
    // Tries 1, 2, 5, 10, 20, 50 and so on in order. With 2.2 units per millimetre, 5 gives 11 and
    // 10 gives 22 ≥ 20, so 10. The 2^40 cap ends the loop when unitsPerMm is zero or tiny.
    for (int64_t power = 1;; power *= 10)
        for (int64_t f : {1, 2, 5})
            if (double(f * power) * unitsPerMm >= kLabelWidth || f * power >= (int64_t(1) << 40))
                return f * power;
}

int64_t floorDiv(int64_t a, int64_t b)
{
    // Rounds toward negative infinity where C++ division truncates. floorDiv(-7, 5): -7 / 5 is -1,
    // the remainder -2 is nonzero and the signs differ, so -2.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

// A fixed tolerance is taken from the rule as it is. Otherwise each judged line's limits, made
// relative to its design, must agree; the first line that differs gives no band. With no judged
// line there is no band either.
std::optional<SummaryHistogram::Band> SummaryHistogram::band(const ProjectSummary& summary)
{
    const AcceptanceRule& rule = summary.rule;
    if (rule.tolerance == AcceptanceRule::Tolerance::Fixed)
        return Band{rule.minus, rule.plus};
    std::optional<Band> shared;
    for (const ProjectSummary::Line& line : summary.lines) {
        if (!line.judged())
            continue;
        const Band own{line.limits.lower - line.design, line.limits.upper - line.design};
        if (shared && (shared->lower != own.lower || shared->upper != own.upper))
            return std::nullopt;
        shared = own;
    }
    return shared;
}

int64_t SummaryHistogram::barWidth(int64_t span)
{
    // Ceiling of span / kMaxBars, at least 1. A span of 150 gives 1, 151 gives 2, and 0 or less
    // gives 1.
    return std::max<int64_t>(1, (span + kMaxBars - 1) / kMaxBars);
}

int64_t SummaryHistogram::countStep(int64_t maximum)
{
    // Ceiling of maximum / 4, at least 1. A maximum of 10 gives 3, so the scale tops out at 12; a
    // maximum of 0 gives 1.
    return std::max<int64_t>(1, (maximum + kSteps - 1) / kSteps);
}

void SummaryHistogram::compose(PageDisplayList& list, const ProjectSummary& summary, const PageBox& box)
{
    const std::optional<Band> tolerance = band(summary);
    // front and back are read as the smallest and largest deviations, so the bins must be in
    // ascending order. An empty histogram draws an axis from -10 to 10.
    int64_t lo = summary.histogram.empty() ? -10 : summary.histogram.front().deviation;
    int64_t hi = summary.histogram.empty() ? 10 : summary.histogram.back().deviation;
    if (tolerance) {
        lo = std::min(lo, tolerance->lower);
        hi = std::max(hi, tolerance->upper);
    }
    // Leaves one empty millimetre past the outermost bin or band edge on each side.
    lo -= 1;
    hi += 1;
    const int64_t width = barWidth(hi - lo + 1);
    // Bars start at multiples of their width, so that a bar's range reads plainly.
    lo = floorDiv(lo, width) * width;
    const int64_t bars = floorDiv(hi - lo, width) + 1;
    // Moves hi to the last bar's final millimetre, so the axis covers whole bars.
    hi = lo + bars * width - 1;

    std::vector<int64_t> counts(std::size_t(bars), 0);
    for (const ProjectSummary::Bin& bin : summary.histogram)
        counts[std::size_t((bin.deviation - lo) / width)] += bin.count;
    // bars is at least 1, so max_element always finds an element.
    const int64_t step = countStep(*std::max_element(counts.begin(), counts.end()));

    const double left = box.left + kScaleWidth;
    const double right = box.right - kUnitRoom;
    const double top = box.top + kTopRoom;
    const double bottom = box.bottom - kAxisRoom;
    const double unitsPerMm = (right - left) / double(hi - lo + 1);
    // A deviation's bin spans from d - 0.5 to d + 0.5.
    auto xOf = [&](double deviation) { return left + (deviation - (double(lo) - 0.5)) * unitsPerMm; };
    // The top of the plot stands for step * kSteps, which is at least the tallest bar, so no bar
    // rises above `top`.
    auto yOf = [&](int64_t count) { return bottom - double(count) / double(step * kSteps) * (bottom - top); };

    for (int64_t b = 0; b < bars; ++b) {
        // Empty bars get no zero-height box.
        if (counts[std::size_t(b)] == 0)
            continue;
        // Bar b covers deviations lo + b*width through lo + (b+1)*width - 1; its edges lie half a
        // millimetre outside these.
        const double from = double(lo + b * width) - 0.5;
        list.boxes.push_back({xOf(from), yOf(counts[std::size_t(b)]), xOf(from + double(width)), bottom});
    }
    list.lines.push_back({{left, bottom}, {right, bottom}});
    list.lines.push_back({{left, bottom}, {left, top}});
    for (int i = 0; i <= kSteps; ++i) {
        const double y = yOf(step * i);
        list.lines.push_back({{left - 2, y}, {left, y}});
        text(list, number(step * i), box.left, y - 5, left - 3, y + 5, PageAlign::Right, PageVAlign::Centre);
    }
    // Labels are at least one bar width apart. The loop starts at the first multiple of the step
    // at or above lo: with lo -201 and step 50, floorDiv(-152, 50) = -4, which gives -200.
    const int64_t labels = std::max(labelStep(unitsPerMm), width);
    for (int64_t d = floorDiv(lo + labels - 1, labels) * labels; d <= hi; d += labels) {
        const double x = xOf(double(d));
        list.lines.push_back({{x, bottom}, {x, bottom + 2}});
        text(list, signedNumber(d), x - 12, bottom + 3, x + 12, bottom + 10, PageAlign::Centre, PageVAlign::Top);
    }
    text(list, "点数", box.left, box.top, left, top - 6, PageAlign::Right, PageVAlign::Bottom);
    text(list, "偏差(mm)", right + 4, bottom - 5, box.right, bottom + 5, PageAlign::Left, PageVAlign::Centre);
    // Two short strokes form an arrowhead at the right end of the deviation axis.
    list.lines.push_back({{right, bottom}, {right - 4, bottom - 1.5}});
    list.lines.push_back({{right, bottom}, {right - 4, bottom + 1.5}});
    if (!tolerance)
        return;
    // The dashed lines sit on the outer edges of the lowest and highest passing bins; each is
    // labelled with that bin's deviation.
    for (const auto& [edge, label] : {std::pair{double(tolerance->lower) - 0.5, tolerance->lower},
                                      std::pair{double(tolerance->upper) + 0.5, tolerance->upper}}) {
        const double x = xOf(edge);
        dashedVertical(list, x, top, bottom);
        text(list, signedNumber(label), x - 12, box.top, x + 12, top - 2, PageAlign::Centre, PageVAlign::Bottom);
    }
}
