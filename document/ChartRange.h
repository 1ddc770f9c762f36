#pragma once
// The vertical range of a component's thickness chart, shared by the screen
// chart and the printed chart so both scale the same values the same way.
#include <cstdint>

struct ComponentRecord;

struct ChartRange {
    // 64 bits: limits of extreme designs and deviations pass the 32-bit range.
    int64_t lo = 0;
    int64_t hi = 0;

    // Lowest to highest of the values, the design and both limits, widened by
    // a fifth of the span (10 mm when the span is 0).
    static ChartRange of(const ComponentRecord& component);
    // The same with the limits an acceptance rule holds the component to.
    static ChartRange of(const ComponentRecord& component, int64_t lower, int64_t upper);
};
