#pragma once
// The last 100 changes, newest last, followed by the changes undone since
// the last edit, which redo takes back in order. Undoing turns a step into
// its reverse in its own slot, and redoing turns it back, so both directions
// share the 100 slots: a new edit clears what could be redone, so undo and
// redo steps together never exceed 100. Slots form a ring so that recording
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

    // Steps that undo can take back.
    int32_t count() const { return m_count; }
    // Steps that redo can take back.
    int32_t redoCount() const { return m_redoCount; }
    int32_t arrayLength() const { return m_arrayLength; }

    // Clears what could be redone, makes room (dropping the oldest when full)
    // and returns the slot the new snapshot goes into; it counts as in use
    // from now on.
    UndoSnapshot& push();
    const UndoSnapshot& newest() const;
    UndoSnapshot& newest();
    // The step the next redo takes.
    UndoSnapshot& nextRedo();
    // The newest step was undone: it becomes the next step to redo.
    void undone();
    // The next redo step was redone: it becomes the newest step to undo.
    void redone();
    // The newest step could not be undone: it is dropped, and with it what
    // could be redone, which no longer fits the document.
    void dropNewest();
    // The next redo step could not be redone: it and those after it go.
    void clearRedo();

    // Every slot gets fresh arrays of `length` elements (after a read or an import).
    void sizeArrays(int32_t length);
    // Whether slots hold arrays of their own now (tests).
    int32_t allocatedSlots() const;
    // Every slot's arrays grow to `length`, keeping the contents of the slots in use.
    void growArrays(int32_t length);
    // Frees every array and every record held; array length and counts become 0.
    void discard();

private:
    UndoSnapshot& slot(int32_t logicalIndex);
    const UndoSnapshot& slot(int32_t logicalIndex) const;

    std::array<UndoSnapshot, kSlots> m_slots{};
    int32_t m_first = 0;  // physical index of the oldest snapshot
    int32_t m_count = 0;
    int32_t m_redoCount = 0;  // the slots after the newest
    int32_t m_arrayLength = 0;
};
