/*
 * The one-argument form takes the component's own limits and passes them to the three-argument
 * form, which does all the work in 64 bits.
 */
#include "ChartRange.h"

#include <algorithm>

#include "ComponentLimits.h"
#include "ComponentRecord.h"

ChartRange ChartRange::of(const ComponentRecord& c)
{
    const ComponentLimits limits = limitsOf(c);
    return of(c, limits.lower, limits.upper);
}

ChartRange ChartRange::of(const ComponentRecord& c, int64_t lower, int64_t upper)
{
    // Starting from the design gives a range even when there are no points.
    ChartRange range{c.design, c.design};
    if (c.pointCount > 0) {
        range.lo = range.hi = c.values[0];
        for (int32_t i = 0; i < c.pointCount; ++i) {
            range.lo = std::min<int64_t>(range.lo, c.values[std::size_t(i)]);
            range.hi = std::max<int64_t>(range.hi, c.values[std::size_t(i)]);
        }
    }
    for (int64_t v : {int64_t(c.design), upper, lower}) {
        range.lo = std::min(range.lo, v);
        range.hi = std::max(range.hi, v);
    }
    const int64_t d = range.hi - range.lo;
    // Example: values 90..110, design 100 and limits 95..105 give a span of 20, padded by 4 to
    // 86..114. A zero span gets 10 each side.
    range.hi += d != 0 ? d / 5 : 10;
    range.lo -= d != 0 ? d / 5 : 10;
    return range;
}
