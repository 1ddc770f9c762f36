#pragma once
// One slot of the history: what a change is about to overwrite. Taking a
// step back (undo or redo) rewrites the slot into the step that takes the
// change forward again, so every kind has a reverse.
#include <cstdint>
#include <vector>

#include "ComponentRecord.h"
#include "DefaultInitAllocator.h"

enum class UndoKind : int32_t {
    ComponentDeleted = 1,    // the whole record, put back at row
    Requirements = 2,        // description, design and deviations, exchanged
    Points = 3,              // point count, values and numbers, exchanged
    CheckFlag = 4,           // the flag, exchanged
    ComponentRestored = 5,   // deleted again from row
    ComponentsAppended = 6,  // the `appended` components from row on are taken out into `records`
    ComponentsRemoved = 7,   // `records` appended again at row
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
    int32_t appended = 0;
    // Both hold the history's array length; the first pointCount are used.
    using Array = std::vector<int32_t, DefaultInitAllocator<int32_t>>;
    Array values;
    Array numbers;
    // Whole components an undone merge took out of the document: moved, never copied.
    std::vector<ComponentRecord> records;

    void releaseRecords() { std::vector<ComponentRecord>().swap(records); }
};
