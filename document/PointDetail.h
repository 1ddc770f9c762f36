#pragma once
// Per-point figures: deviation from the design, relative deviation, judgement.
#include <cstdint>

struct ComponentRecord;

struct PointDetail {
    int32_t deviation = 0;
    float relativeDeviation = 0.0f;  // percent; only meaningful when relativeValid
    int32_t relativeValid = 0;       // 0 when the design thickness is 0
    int32_t qualified = 0;
    int32_t value = 0;
    int32_t number = 0;

    // Fills the record for point `index` (which the caller has checked); the
    // relative deviation is left as it was when the design is 0.
    void fill(const ComponentRecord& component, int32_t index);
};
