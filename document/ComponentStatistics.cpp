/*
 * Summarises a component in one pass over its used points. Each point is counted by its judgement
 * against the given limits, and the one-argument form passes the component's own limits. The
 * deviations of the extremes come from PointDetail. The mean is truncated through double.
 */
#include "ComponentStatistics.h"

#include <cmath>

#include "ComponentRecord.h"

ComponentStatistics ComponentStatistics::of(const ComponentRecord& component)
{
    return of(component, limitsOf(component));
}

ComponentStatistics ComponentStatistics::of(const ComponentRecord& component, const ComponentLimits& limits)
{
    ComponentStatistics s;
    const int32_t n = component.pointCount;
    // With no points every figure stays zero, so nothing is divided by a zero count.
    if (n <= 0)
        return s;
    const int32_t* v = component.values.data();
    int32_t maximum = v[0];
    int32_t minimum = v[0];
    float sum = 0.0f;
    float qualified = 0.0f;
    float over = 0.0f;
    float under = 0.0f;
    // The sum is in float, so large values can lose low digits. Every view shares the same
    // rounding.
    for (int32_t i = 0; i < n; ++i) {
        const int32_t value = v[i];
        sum += float(value);
        if (value > maximum)
            maximum = value;
        if (value < minimum)
            minimum = value;
        switch (judgeAgainst(limits, value)) {
        case PointJudgement::Qualified: qualified += 1.0f; break;
        case PointJudgement::Over: over += 1.0f; break;
        case PointJudgement::Under: under += 1.0f; break;
        }
    }
    const float count = float(n);
    s.mean = sum / count;
    // Example: 3 qualified points of 4 give 3 / 4 * 100 = 75.
    s.qualifiedRate = qualified / count * 100.0f;
    s.overRate = over / count * 100.0f;
    s.underRate = under / count * 100.0f;
    s.maximum = maximum;
    s.minimum = minimum;
    s.maxDeviation = PointDetail::of(component, maximum).deviation;
    s.minDeviation = PointDetail::of(component, minimum).deviation;
    s.count = n;
    return s;
}

int64_t ComponentStatistics::truncatedMean() const
{
    // A float mean of 32-bit values always fits 64 bits; converting it to a
    // 32-bit integer could overflow for values near the 32-bit limits.
    return int64_t(std::trunc(double(mean)));
}
