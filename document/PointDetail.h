#pragma once
// The figures of one point against its component's requirements: the
// deviation, the relative deviation and the judgement. This is the only
// place they are computed, in 64 bits, so that the table, the chart, the
// statistics, the printed pages and the reports agree for any value a file
// can hold (designs, deviations and values anywhere in the 32-bit range).
#include <cstdint>
#include <string>

#include "ComponentLimits.h"
#include "ComponentRecord.h"

enum class PointJudgement { Qualified, Over, Under };

// Where `value` lies against a qualified range, both limits included.
inline PointJudgement judgeAgainst(const ComponentLimits& limits, int32_t value)
{
    if (limits.contains(value))
        return PointJudgement::Qualified;
    return value > limits.upper ? PointJudgement::Over : PointJudgement::Under;
}

struct PointDetail {
    int64_t deviation = 0;           // v - D, exact
    float relativeDeviation = 0.0f;  // (v - D) × 100 / D in percent; only meaningful when relativeValid
    int32_t relativeValid = 0;       // 0 when the design thickness is 0
    int32_t qualified = 0;
    int32_t value = 0;
    int32_t number = 0;
    PointJudgement judgement = PointJudgement::Qualified;

    // The figures of `value` against the requirements of `component`; the
    // number is left 0. Inline, so that callers that need only a part of it
    // (the judgement of every point of a paint) pay only for that part.
    static PointDetail of(const ComponentRecord& component, int32_t value)
    {
        PointDetail d;
        d.value = value;
        d.deviation = int64_t(value) - component.design;
        if (component.design != 0) {
            d.relativeValid = 1;
            d.relativeDeviation = float(double(d.deviation) * 100.0 / double(component.design));
        }
        d.judgement = judgeAgainst(limitsOf(component), value);
        d.qualified = d.judgement == PointJudgement::Qualified ? 1 : 0;
        return d;
    }

    // Fills the record for point `index` (which the caller has checked); the
    // relative deviation is left as it was when the design is 0.
    void fill(const ComponentRecord& component, int32_t index);

    // "%d" of the deviation.
    std::string deviationText() const;
    // The relative deviation with `decimals` decimals and a percent sign, or
    // "∞" when the design is 0.
    std::string relativeText(int decimals) const;
};

// Judges a value against a component's limits; both limits are qualified.
inline PointJudgement judgePoint(const ComponentRecord& component, int32_t value)
{
    return PointDetail::of(component, value).judgement;
}
