/*
 * Fills one point's figures from its component and formats them as text.
 */
#include "PointDetail.h"

#include <cstdio>

void PointDetail::fill(const ComponentRecord& component, int32_t index)
{
    // of resets every field, so the relative deviation is saved to keep the last meaningful value
    // when the design is 0.
    const float previousRelative = relativeDeviation;
    *this = of(component, component.values[std::size_t(index)]);
    number = component.numbers[std::size_t(index)];
    if (!relativeValid)
        relativeDeviation = previousRelative;
}

std::string PointDetail::deviationText() const
{
    return std::to_string(deviation);
}

std::string PointDetail::relativeText(int decimals) const
{
    if (!relativeValid)
        return "∞";
    char text[64];
    std::snprintf(text, sizeof text, "%0.*f%%", decimals, double(relativeDeviation));
    return text;
}
