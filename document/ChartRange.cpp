#include "ChartRange.h"

#include <algorithm>

#include "ComponentLimits.h"
#include "ComponentRecord.h"

ChartRange ChartRange::of(const ComponentRecord& c)
{
    ChartRange range{c.design, c.design};
    if (c.pointCount > 0) {
        range.lo = range.hi = c.values[0];
        for (int32_t i = 0; i < c.pointCount; ++i) {
            range.lo = std::min<int64_t>(range.lo, c.values[std::size_t(i)]);
            range.hi = std::max<int64_t>(range.hi, c.values[std::size_t(i)]);
        }
    }
    const ComponentLimits limits = limitsOf(c);
    for (int64_t v : {int64_t(c.design), limits.upper, limits.lower}) {
        range.lo = std::min(range.lo, v);
        range.hi = std::max(range.hi, v);
    }
    const int64_t d = range.hi - range.lo;
    range.hi += d != 0 ? d / 5 : 10;
    range.lo -= d != 0 ? d / 5 : 10;
    return range;
}
