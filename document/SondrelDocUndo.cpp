#include "SondrelDoc.h"

#include <algorithm>
#include <cstring>

// ---- undo recording ------------------------------------------------------

namespace {

// The fields a requirements step and a deleted-component step both keep.
void copyRequirements(UndoSnapshot& s, const ComponentRecord& c)
{
    std::memcpy(s.name, c.name, sizeof s.name);
    std::memcpy(s.description, c.description, sizeof s.description);
    s.design = c.design;
    s.plusDeviation = c.plusDeviation;
    s.minusDeviation = c.minusDeviation;
}

} // namespace

void CSondrelDoc::ensureUndoArrays(int32_t capacity)
{
    if (capacity <= m_undo.arrayLength())
        return;
    int32_t longest = capacity;
    for (int32_t i = 0; i < m_count; ++i)
        longest = std::max(longest, component(i).capacity());
    m_undo.growArrays(longest);
}

void CSondrelDoc::recordRequirements(int32_t row)
{
    const ComponentRecord& c = component(row);
    UndoSnapshot& s = m_undo.push();
    s.kind = UndoKind::Requirements;
    s.row = row;
    copyRequirements(s, c);
}

void CSondrelDoc::recordPoints(int32_t row)
{
    const ComponentRecord& c = component(row);
    ensureUndoArrays(c.capacity());
    UndoSnapshot& s = m_undo.push();
    s.kind = UndoKind::Points;
    s.row = row;
    s.pointCount = c.pointCount;
    std::copy_n(c.values.begin(), c.pointCount, s.values.begin());
    std::copy_n(c.numbers.begin(), c.pointCount, s.numbers.begin());
}

void CSondrelDoc::recordCheckFlag(int32_t row, uint8_t oldFlag)
{
    UndoSnapshot& s = m_undo.push();
    s.kind = UndoKind::CheckFlag;
    s.row = row;
    s.checkFlag = oldFlag;
}

void CSondrelDoc::recordDeletedComponent(int32_t row, const ComponentRecord& c)
{
    UndoSnapshot& s = m_undo.push();
    s.kind = UndoKind::ComponentDeleted;
    s.row = row;
    copyRequirements(s, c);
    s.checkFlag = c.checkFlag;
    s.capacity = c.capacity();
    s.pointCount = c.pointCount;
    std::copy_n(c.values.begin(), c.pointCount, s.values.begin());
    std::copy_n(c.numbers.begin(), c.pointCount, s.numbers.begin());
}

// ---- undo ----------------------------------------------------------------

void CSondrelDoc::undo()
{
    if (m_undo.count() < 1)
        return;
    const UndoSnapshot& s = m_undo.newest();
    const int32_t row = s.row;
    const UndoKind kind = s.kind;
    switch (kind) {
    case UndoKind::ComponentDeleted: undoComponentDeleted(s); break;
    case UndoKind::Requirements: undoRequirements(s); break;
    case UndoKind::Points: undoPoints(s); break;
    case UndoKind::CheckFlag: undoCheckFlag(s); break;
    }
    m_undo.dropNewest();
    if (kind != UndoKind::CheckFlag && isValidComponent(row)) {
        m_selection.current = row;
        notifyChanged();
    }
    m_modified = true;
}

void CSondrelDoc::undoComponentDeleted(const UndoSnapshot& s)
{
    const int32_t r = s.row;
    const int32_t length = recordArrayLength();
    // Refused, as a deletion that cannot go back where it came from.
    if (r < 0 || r > m_count || r >= length || m_selection.current >= length)
        return;
    if (m_count >= length)
        m_records.emplace_back();
    // The spare record at m_count moves down to r; the others move up.
    std::rotate(m_records.begin() + r, m_records.begin() + m_count, m_records.begin() + m_count + 1);
    ComponentRecord& c = component(r);
    std::memcpy(c.name, s.name, sizeof c.name);
    std::memcpy(c.description, s.description, sizeof c.description);
    c.design = s.design;
    c.plusDeviation = s.plusDeviation;
    c.minusDeviation = s.minusDeviation;
    c.checkFlag = s.checkFlag;
    c.values.assign(s.values.begin(), s.values.begin() + s.capacity);
    c.numbers.assign(s.numbers.begin(), s.numbers.begin() + s.capacity);
    c.pointCount = s.pointCount;
    ++m_count;
    refreshList();
    if (m_hooks.highlightLine)
        m_hooks.highlightLine(r);
    m_selection.current = r;
}

void CSondrelDoc::undoRequirements(const UndoSnapshot& s)
{
    if (!isValidComponent(s.row))
        return;
    ComponentRecord& c = component(s.row);
    std::memcpy(c.description, s.description, sizeof c.description);
    c.design = s.design;
    c.plusDeviation = s.plusDeviation;
    c.minusDeviation = s.minusDeviation;
    if (m_hooks.highlightLine)
        m_hooks.highlightLine(s.row);
    m_selection.current = s.row;
}

void CSondrelDoc::undoPoints(const UndoSnapshot& s)
{
    if (!isValidComponent(s.row))
        return;
    ComponentRecord& c = component(s.row);
    if (s.pointCount > c.capacity())
        c.setCapacity(s.pointCount);
    c.pointCount = s.pointCount;
    std::copy_n(s.values.begin(), s.pointCount, c.values.begin());
    std::copy_n(s.numbers.begin(), s.pointCount, c.numbers.begin());
}

void CSondrelDoc::undoCheckFlag(const UndoSnapshot& s)
{
    if (!isValidComponent(s.row))
        return;
    component(s.row).checkFlag = s.checkFlag;
    if (m_hooks.setCheckMark)
        m_hooks.setCheckMark(s.row, s.checkFlag != 0);
}
