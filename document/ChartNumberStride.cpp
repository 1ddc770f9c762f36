/*
 * Tries the strides 1, 2, 5, 10, 20, 50, ... in turn and returns the first that leaves the widest
 * number room.
 */
#include "ChartNumberStride.h"

#include <initializer_list>
#include <limits>

int32_t ChartNumberStride::choose(double spacing, double widest)
{
    if (spacing <= 0 || spacing >= widest)
        return 1;
    constexpr int32_t kLargest = std::numeric_limits<int32_t>::max() / 10;
    // Bounding the decade keeps decade * 10 and 5 * decade inside int32. Example: spacing 8 and
    // widest 30 try 8 and 16, which fall short, then 40, which fits, so the stride is 5.
    for (int32_t decade = 1; decade <= kLargest; decade *= 10)
        for (int32_t factor : {1, 2, 5})
            if (factor * decade * spacing >= widest)
                return factor * decade;
    return kLargest;
}
