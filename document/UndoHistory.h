#pragma once
// The last 100 changes, newest last. Slots form a ring so that recording
// into a full history drops the oldest in constant time. Every slot's arrays
// are as long as the longest component; a slot gets them the first time it
// is written after the components were replaced, so opening a file does not
// pay for 100 arrays that may never be used.
#include <array>
#include <cstdint>

#include "UndoSnapshot.h"

class UndoHistory {
public:
    static constexpr int32_t kSlots = 100;

    int32_t count() const { return m_count; }
    int32_t arrayLength() const { return m_arrayLength; }

    // Makes room (dropping the oldest when full) and returns the slot the
    // new snapshot goes into; it counts as in use from now on.
    UndoSnapshot& push();
    const UndoSnapshot& newest() const;
    void dropNewest();

    // Every slot gets fresh arrays of `length` elements (after a read or an import).
    void sizeArrays(int32_t length);
    // Whether slots hold arrays of their own now (tests).
    int32_t allocatedSlots() const;
    // Every slot's arrays grow to `length`, keeping the contents of the slots in use.
    void growArrays(int32_t length);
    // Frees every array; array length and count become 0.
    void discard();

private:
    UndoSnapshot& slot(int32_t logicalIndex);

    std::array<UndoSnapshot, kSlots> m_slots{};
    int32_t m_first = 0;  // physical index of the oldest snapshot
    int32_t m_count = 0;
    int32_t m_arrayLength = 0;
};
