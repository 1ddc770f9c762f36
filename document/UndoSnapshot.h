#pragma once
// One slot of the undo history: what a change is about to overwrite.
#include <cstdint>
#include <vector>

#include "ComponentRecord.h"
#include "DefaultInitAllocator.h"

enum class UndoKind : int32_t {
    ComponentDeleted = 1,
    Requirements = 2,
    Points = 3,
    CheckFlag = 4,
};

struct UndoSnapshot {
    UndoKind kind = UndoKind::Points;
    int32_t row = -1;
    char name[ComponentRecord::kNameWidth] = {};
    char description[ComponentRecord::kDescriptionWidth] = {};
    int32_t design = 0;
    int32_t plusDeviation = 0;
    int32_t minusDeviation = 0;
    uint8_t checkFlag = 0;
    int32_t capacity = 0;
    int32_t pointCount = 0;
    // Both hold the history's array length; the first pointCount are used.
    using Array = std::vector<int32_t, DefaultInitAllocator<int32_t>>;
    Array values;
    Array numbers;
};
