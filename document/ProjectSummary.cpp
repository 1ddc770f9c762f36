/*
 * Summarises a set of components against one acceptance rule. judgedLine makes one Line per
 * component with its point statistics and its pass. of adds the judged lines into slab and point
 * counts and asks the rule for an overall verdict. histogramOf then counts how many points lie at
 * each deviation from their design, using the point total that of has already summed.
 */
#include "ProjectSummary.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "SondrelDoc.h"

namespace {

using Line = ProjectSummary::Line;
using Bin = ProjectSummary::Bin;

Line judgedLine(const CSondrelDoc& doc, int32_t index, const AcceptanceRule& rule)
{
    const ComponentRecord& component = doc.component(index);
    Line line;
    line.index = index;
    line.design = component.design;
    line.limits = rule.limitsOf(component);
    const int32_t n = component.pointCount;
    if (n <= 0)
        return line;
    const int32_t* v = component.values.data();
    const int64_t lower = line.limits.lower;
    const int64_t upper = line.limits.upper;
    // The 64-bit sum cannot overflow: even 2^31 values of up to 2^31 each stay below 2^62.
    int64_t sum = 0;
    int32_t minimum = v[0];
    int32_t maximum = v[0];
    int32_t passing = 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t value = v[i];
        sum += value;
        minimum = std::min(minimum, value);
        maximum = std::max(maximum, value);
        passing += (value >= lower && value <= upper) ? 1 : 0;
    }
    line.points = n;
    line.passingPoints = passing;
    line.sum = sum;
    line.minimum = minimum;
    line.maximum = maximum;
    // With SlabMean the component passes on its mean; otherwise it passes on how many of its
    // points lie within the limits.
    line.passes = rule.judged == AcceptanceRule::Judged::SlabMean
        ? line.limits.containsMean(sum, n)
        : rule.verdict(passing, n) == AcceptanceRule::Verdict::Pass;
    return line;
}

// Sorts keys up to `maxKey` (below 2^34: deviations span at most 2^33 mm)
// by 12-bit digits, as many as the largest key needs.
void radixSort(std::vector<uint64_t>& keys, uint64_t maxKey)
{
    constexpr int kBits = 12;
    std::vector<uint64_t> other(keys.size());
    std::vector<std::size_t> start(std::size_t(1) << kBits);
    // Sorts least significant digit first, with at least one pass. Example: maxKey 5000 takes
    // shifts 0 and 12, since 5000 >> 24 is 0.
    for (int shift = 0; shift == 0 || (maxKey >> shift) != 0; shift += kBits) {
        std::fill(start.begin(), start.end(), 0);
        for (uint64_t key : keys)
            ++start[(key >> shift) & ((1u << kBits) - 1)];
        std::size_t at = 0;
        for (std::size_t& s : start)
            at += std::exchange(s, at);
        for (uint64_t key : keys)
            other[start[(key >> shift) & ((1u << kBits) - 1)]++] = key;
        keys.swap(other);
    }
}

// Counting into one slot per millimetre when the deviations lie close
// together (the usual case); sorting them otherwise.
std::vector<Bin> histogramOf(const CSondrelDoc& doc, const std::vector<Line>& lines, int64_t points)
{
    int64_t low = std::numeric_limits<int64_t>::max();
    int64_t high = std::numeric_limits<int64_t>::min();
    for (const Line& line : lines) {
        if (!line.judged())
            continue;
        low = std::min(low, int64_t(line.minimum) - line.design);
        high = std::max(high, int64_t(line.maximum) - line.design);
    }
    std::vector<Bin> bins;
    // With no points there is nothing to count, and no span is computed.
    if (points == 0)
        return bins;
    const int64_t span = high - low + 1;
    // Counts densely when the range needs at most four slots per point, or at most 65536 slots.
    // Example: deviations from −3 to 2 give span 6.
    if (span <= std::max<int64_t>(4 * points, 1 << 16)) {
        std::vector<uint32_t> counts(std::size_t(span), 0);
        for (const Line& line : lines) {
            const int32_t* v = doc.component(line.index).values.data();
            const int64_t base = int64_t(line.design) + low;
            for (int32_t i = 0; i < line.points; ++i)
                ++counts[std::size_t(int64_t(v[i]) - base)];
        }
        for (int64_t d = 0; d < span; ++d)
            if (counts[std::size_t(d)] != 0)
                bins.push_back({low + d, counts[std::size_t(d)]});
        return bins;
    }
    std::vector<uint64_t> keys;
    keys.reserve(std::size_t(points));
    for (const Line& line : lines) {
        const int32_t* v = doc.component(line.index).values.data();
        const int64_t base = int64_t(line.design) + low;
        for (int32_t i = 0; i < line.points; ++i)
            keys.push_back(uint64_t(int64_t(v[i]) - base));
    }
    // Keys lie in 0 … span − 1, so the largest possible key sets the number of passes.
    radixSort(keys, uint64_t(span - 1));
    for (uint64_t key : keys) {
        const int64_t d = low + int64_t(key);
        // Sorted keys make equal deviations adjacent, so there is one bin per run, in ascending
        // order.
        if (bins.empty() || bins.back().deviation != d)
            bins.push_back({d, 0});
        ++bins.back().count;
    }
    return bins;
}

} // namespace

ProjectSummary::Line ProjectSummary::lineOf(const CSondrelDoc& doc, int32_t index, const AcceptanceRule& rule)
{
    return judgedLine(doc, index, rule);
}

double ProjectSummary::Line::meanDeviation() const
{
    // Example: design 100 with values 98 and 103 gives (201 − 200) / 2 = 0.5. No points gives 0.
    return points > 0 ? double(sum - int64_t(design) * points) / double(points) : 0.0;
}

int64_t ProjectSummary::judgedCount() const
{
    return rule.judged == AcceptanceRule::Judged::SlabMean ? slabs : points;
}

int64_t ProjectSummary::passingCount() const
{
    return rule.judged == AcceptanceRule::Judged::SlabMean ? passingSlabs : passingPoints;
}

ProjectSummary ProjectSummary::of(const CSondrelDoc& doc, const AcceptanceRule& rule)
{
    // Uses the document's checked components.
    return of(doc, doc.checkedIndices(), rule);
}

ProjectSummary ProjectSummary::of(const CSondrelDoc& doc, const std::vector<int32_t>& indices,
                                  const AcceptanceRule& rule)
{
    ProjectSummary summary;
    summary.rule = rule;
    summary.lines.reserve(indices.size());
    for (int32_t index : indices) {
        const Line& line = summary.lines.emplace_back(judgedLine(doc, index, rule));
        if (!line.judged())
            continue;
        ++summary.slabs;
        summary.passingSlabs += line.passes ? 1 : 0;
        summary.points += line.points;
        summary.passingPoints += line.passingPoints;
    }
    // The slab and point totals summed above feed judgedCount and passingCount, which use the rule
    // to pick which pair is judged.
    summary.verdict = rule.verdict(summary.passingCount(), summary.judgedCount());
    summary.histogram = histogramOf(doc, summary.lines, summary.points);
    return summary;
}
