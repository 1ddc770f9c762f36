#pragma once
// Summary figures of one component, computed in one pass in single precision
// so that every view, printout and report shows the same numbers.
#include <cstdint>

#include "PointDetail.h"

struct ComponentStatistics {
    float mean = 0.0f;
    int32_t maximum = 0;
    int32_t minimum = 0;
    int64_t maxDeviation = 0;  // maximum - D, exact
    int64_t minDeviation = 0;  // minimum - D, exact
    float qualifiedRate = 0.0f;
    float overRate = 0.0f;
    float underRate = 0.0f;
    int32_t count = 0;

    static ComponentStatistics of(const ComponentRecord& component);
    // The same with the rates counted against `limits` (an acceptance
    // rule's tolerance) instead of the component's own.
    static ComponentStatistics of(const ComponentRecord& component, const ComponentLimits& limits);

    // The mean truncated towards zero, as the panel shows it.
    int64_t truncatedMean() const;
};
