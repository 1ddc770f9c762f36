#include "ChartRange.h"

#include <algorithm>

#include "ComponentRecord.h"

ChartRange ChartRange::of(const ComponentRecord& c)
{
    ChartRange range{c.design, c.design};
    if (c.pointCount > 0) {
        range.lo = range.hi = c.values[0];
        for (int32_t i = 0; i < c.pointCount; ++i) {
            range.lo = std::min(range.lo, c.values[std::size_t(i)]);
            range.hi = std::max(range.hi, c.values[std::size_t(i)]);
        }
    }
    for (int32_t v : {c.design, c.upperLimit(), c.lowerLimit()}) {
        range.lo = std::min(range.lo, v);
        range.hi = std::max(range.hi, v);
    }
    const int32_t d = range.hi - range.lo;
    range.hi += d != 0 ? d / 5 : 10;
    range.lo -= d != 0 ? d / 5 : 10;
    return range;
}
