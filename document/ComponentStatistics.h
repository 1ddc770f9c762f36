#pragma once
// Summary figures of one component, computed in one pass in single precision
// so that every view, printout and report shows the same numbers.
#include <cstdint>

struct ComponentRecord;

struct ComponentStatistics {
    float mean = 0.0f;
    int32_t maximum = 0;
    int32_t minimum = 0;
    int32_t maxDeviation = 0;
    int32_t minDeviation = 0;
    float qualifiedRate = 0.0f;
    float overRate = 0.0f;
    float underRate = 0.0f;
    int32_t count = 0;

    static ComponentStatistics of(const ComponentRecord& component);
};

enum class PointJudgement { Qualified, Over, Under };

// Judges a value against a component's limits; both limits are qualified.
PointJudgement judgePoint(const ComponentRecord& component, int32_t value);
