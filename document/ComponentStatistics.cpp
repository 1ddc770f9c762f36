#include "ComponentStatistics.h"

#include "ComponentRecord.h"

PointJudgement judgePoint(const ComponentRecord& component, int32_t value)
{
    // Limits are widened to 64 bits: design and deviations come from files
    // and may be anywhere in the 32-bit range.
    const int64_t lower = int64_t(component.design) + component.minusDeviation;
    const int64_t upper = int64_t(component.design) + component.plusDeviation;
    if (value >= lower && value <= upper)
        return PointJudgement::Qualified;
    return value > upper ? PointJudgement::Over : PointJudgement::Under;
}

ComponentStatistics ComponentStatistics::of(const ComponentRecord& component)
{
    ComponentStatistics s;
    const int32_t n = component.pointCount;
    if (n <= 0)
        return s;
    const int32_t* v = component.values.data();
    int32_t maximum = v[0];
    int32_t minimum = v[0];
    float sum = 0.0f;
    float qualified = 0.0f;
    float over = 0.0f;
    float under = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t value = v[i];
        sum += float(value);
        if (value > maximum)
            maximum = value;
        if (value < minimum)
            minimum = value;
        switch (judgePoint(component, value)) {
        case PointJudgement::Qualified: qualified += 1.0f; break;
        case PointJudgement::Over: over += 1.0f; break;
        case PointJudgement::Under: under += 1.0f; break;
        }
    }
    const float count = float(n);
    s.mean = sum / count;
    s.qualifiedRate = qualified / count * 100.0f;
    s.overRate = over / count * 100.0f;
    s.underRate = under / count * 100.0f;
    s.maximum = maximum;
    s.minimum = minimum;
    // Wrap-around arithmetic as 32-bit integers, without undefined behaviour.
    s.maxDeviation = int32_t(uint32_t(maximum) - uint32_t(component.design));
    s.minDeviation = int32_t(uint32_t(minimum) - uint32_t(component.design));
    s.count = n;
    return s;
}
