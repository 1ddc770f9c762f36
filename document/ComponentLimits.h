#pragma once
// The qualified range of a component: from the design plus the (negative)
// allowed deviation to the design plus the positive one, both limits
// included. In 64 bits, so that designs and deviations anywhere in the
// 32-bit range give exact limits. Every judgement, reference line and chart
// range takes the limits from here.
#include <cstdint>

#include "ComponentRecord.h"

struct ComponentLimits {
    int64_t lower = 0;  // D + N
    int64_t upper = 0;  // D + P

    bool contains(int64_t value) const { return value >= lower && value <= upper; }
};

inline ComponentLimits limitsOf(const ComponentRecord& component)
{
    return {int64_t(component.design) + component.minusDeviation, int64_t(component.design) + component.plusDeviation};
}
