/*
 * Keeps undo and redo steps in one ring of slots: logical index 0 is the oldest step at physical
 * m_first, undo steps fill logical 0 to m_count - 1 and redo steps follow them. push, undone and
 * redone only move these counts and the ring start; callers fill or rewrite the slot contents
 * themselves. sizeArrays and discard reset everything, while growArrays keeps the contents of
 * slots in use.
 */
#include "UndoHistory.h"

UndoSnapshot& UndoHistory::slot(int32_t logicalIndex)
{
    // Wraps past the end of the array: with m_first 98 and logicalIndex 5, (98 + 5) % 100 gives
    // physical slot 3.
    return m_slots[std::size_t((m_first + logicalIndex) % kSlots)];
}

const UndoSnapshot& UndoHistory::slot(int32_t logicalIndex) const
{
    return m_slots[std::size_t((m_first + logicalIndex) % kSlots)];
}

UndoSnapshot& UndoHistory::push()
{
    clearRedo();
    // When full, advancing m_first makes the oldest physical slot logical index 99, so
    // slot(m_count) below reuses it.
    if (m_count >= kSlots) {
        m_first = (m_first + 1) % kSlots;
        m_count = kSlots - 1;
    }
    UndoSnapshot& s = slot(m_count);
    // Arrays are replaced only when too short, so a slot sized earlier keeps its buffers.
    if (s.values.size() < std::size_t(m_arrayLength)) {
        UndoSnapshot::Array(std::size_t(m_arrayLength)).swap(s.values);
        UndoSnapshot::Array(std::size_t(m_arrayLength)).swap(s.numbers);
    }
    // A reused slot may still hold records from an earlier merge step.
    s.releaseRecords();
    ++m_count;
    return s;
}

const UndoSnapshot& UndoHistory::newest() const
{
    return slot(m_count - 1);
}

UndoSnapshot& UndoHistory::newest()
{
    return slot(m_count - 1);
}

UndoSnapshot& UndoHistory::nextRedo()
{
    return slot(m_count);
}

void UndoHistory::undone()
{
    if (m_count < 1)
        return;
    --m_count;
    ++m_redoCount;
}

void UndoHistory::redone()
{
    if (m_redoCount < 1)
        return;
    --m_redoCount;
    ++m_count;
}

void UndoHistory::dropNewest()
{
    clearRedo();
    if (m_count > 0) {
        slot(m_count - 1).releaseRecords();
        --m_count;
    }
}

void UndoHistory::clearRedo()
{
    // Records taken out by an undone merge are freed with their step.
    for (int32_t i = 0; i < m_redoCount; ++i)
        slot(m_count + i).releaseRecords();
    m_redoCount = 0;
}

void UndoHistory::sizeArrays(int32_t length)
{
    discard();
    m_arrayLength = length;
}

void UndoHistory::growArrays(int32_t length)
{
    if (length <= m_arrayLength)
        return;
    // Slots in use either way keep their contents; the others are sized when next written.
    for (int32_t i = 0; i < m_count + m_redoCount; ++i) {
        slot(i).values.resize(std::size_t(length));
        slot(i).numbers.resize(std::size_t(length));
    }
    m_arrayLength = length;
}

int32_t UndoHistory::allocatedSlots() const
{
    int32_t n = 0;
    for (const UndoSnapshot& s : m_slots)
        n += s.values.empty() ? 0 : 1;
    return n;
}

void UndoHistory::discard()
{
    for (UndoSnapshot& s : m_slots) {
        UndoSnapshot::Array().swap(s.values);
        UndoSnapshot::Array().swap(s.numbers);
        s.releaseRecords();
    }
    m_arrayLength = 0;
    m_count = 0;
    m_redoCount = 0;
    m_first = 0;
}
