#include "UndoHistory.h"

UndoSnapshot& UndoHistory::slot(int32_t logicalIndex)
{
    return m_slots[std::size_t((m_first + logicalIndex) % kSlots)];
}

UndoSnapshot& UndoHistory::push()
{
    if (m_count >= kSlots) {
        m_first = (m_first + 1) % kSlots;
        m_count = kSlots - 1;
    }
    UndoSnapshot& s = slot(m_count);
    ++m_count;
    return s;
}

const UndoSnapshot& UndoHistory::newest() const
{
    return m_slots[std::size_t((m_first + m_count - 1) % kSlots)];
}

void UndoHistory::dropNewest()
{
    if (m_count > 0)
        --m_count;
}

void UndoHistory::sizeArrays(int32_t length)
{
    for (UndoSnapshot& s : m_slots) {
        UndoSnapshot::Array(std::size_t(length)).swap(s.values);
        UndoSnapshot::Array(std::size_t(length)).swap(s.numbers);
    }
    m_arrayLength = length;
}

void UndoHistory::growArrays(int32_t length)
{
    if (length <= m_arrayLength)
        return;
    for (UndoSnapshot& s : m_slots) {
        s.values.resize(std::size_t(length));
        s.numbers.resize(std::size_t(length));
    }
    m_arrayLength = length;
}

void UndoHistory::discard()
{
    for (UndoSnapshot& s : m_slots) {
        UndoSnapshot::Array().swap(s.values);
        UndoSnapshot::Array().swap(s.numbers);
    }
    m_arrayLength = 0;
    m_count = 0;
    m_first = 0;
}
