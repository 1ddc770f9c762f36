/*
 * Records undo snapshots and plays them back. Each record method pushes a slot that holds the
 * kind, the row and the data needed to reverse the change. takeBack dispatches on the kind,
 * performs the reversal and rewrites the slot into its reverse: a deletion becomes a restoration,
 * an append becomes a removal, and exchanges swap in place. The same slot therefore serves both
 * undo and redo. undo and redo advance the history when takeBack succeeds; otherwise they drop the
 * step or clear what could be redone.
 */
#include "SondrelDoc.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

// ---- undo recording ------------------------------------------------------

namespace {

// The fields a requirements step and a deleted-component step both keep.
void copyRequirements(UndoSnapshot& s, const ComponentRecord& c)
{
    // The fixed-size fields are copied byte for byte, whether or not they hold a NUL.
    std::memcpy(s.name, c.name, sizeof s.name);
    std::memcpy(s.description, c.description, sizeof s.description);
    s.design = c.design;
    s.plusDeviation = c.plusDeviation;
    s.minusDeviation = c.minusDeviation;
}

// The whole record, for putting it back where it was deleted.
void copyDeleted(UndoSnapshot& s, int32_t row, const ComponentRecord& c)
{
    s.kind = UndoKind::ComponentDeleted;
    s.row = row;
    copyRequirements(s, c);
    s.checkFlag = c.checkFlag;
    // The capacity is kept as well as the count, so a restored record gets arrays of the same
    // length.
    s.capacity = c.capacity();
    s.pointCount = c.pointCount;
    // Only the used points are copied; callers grow the undo arrays to the record's capacity
    // first.
    std::copy_n(c.values.begin(), c.pointCount, s.values.begin());
    std::copy_n(c.numbers.begin(), c.pointCount, s.numbers.begin());
}

// Exchanges the used elements of a component's array and a snapshot's: both
// are long enough for the longer of the two counts.
template <typename A, typename B>
void exchangeUsed(A& component, int32_t componentCount, B& snapshot, int32_t snapshotCount)
{
    // With 5 points in the component and 3 in the snapshot, the first 3 are swapped and points 3
    // and 4 are copied into the snapshot; after the counts are swapped, each side reads only its
    // own used part.
    const int32_t common = std::min(componentCount, snapshotCount);
    std::swap_ranges(component.begin(), component.begin() + common, snapshot.begin());
    if (componentCount > common)
        std::copy(component.begin() + common, component.begin() + componentCount, snapshot.begin() + common);
    else
        std::copy(snapshot.begin() + common, snapshot.begin() + snapshotCount, component.begin() + common);
}

} // namespace

void CSondrelDoc::ensureUndoArrays(int32_t capacity)
{
    // The arrays only grow, and then to the longest capacity of all components, so later snapshots
    // of any component need no further growth.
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
    // No points are copied, so the undo arrays need no growth here.
    UndoSnapshot& s = m_undo.push();
    s.kind = UndoKind::Requirements;
    s.row = row;
    copyRequirements(s, c);
}

void CSondrelDoc::recordPoints(int32_t row)
{
    const ComponentRecord& c = component(row);
    // This happens before the push, so the snapshot's arrays can hold every used point.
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
    // Only the old flag is kept; taking the step back swaps it with the current one.
    s.checkFlag = oldFlag;
}

void CSondrelDoc::recordDeletedComponent(int32_t row, const ComponentRecord& c)
{
    copyDeleted(m_undo.push(), row, c);
}

void CSondrelDoc::recordAppended(int32_t firstRow, int32_t count)
{
    UndoSnapshot& s = m_undo.push();
    s.kind = UndoKind::ComponentsAppended;
    s.row = firstRow;
    // Only the first row and the count are kept; taking the step back moves the records themselves
    // into the slot.
    s.appended = count;
}

// ---- undo and redo -------------------------------------------------------

void CSondrelDoc::undo()
{
    if (m_undo.count() < 1)
        return;
    // A refused step is dropped from the history rather than left to be retried.
    if (takeBack(m_undo.newest()))
        m_undo.undone();
    else
        m_undo.dropNewest();
    // The document counts as modified after any undo, even a refused one.
    m_modified = true;
}

void CSondrelDoc::redo()
{
    if (m_undo.redoCount() < 1)
        return;
    // A refused redo throws away everything that could still be redone.
    if (takeBack(m_undo.nextRedo()))
        m_undo.redone();
    else
        m_undo.clearRedo();
    m_modified = true;
}

bool CSondrelDoc::takeBack(UndoSnapshot& s)
{
    // Row and kind are read before dispatch because the handlers rewrite the slot, for example
    // turning ComponentRestored back into ComponentDeleted.
    const int32_t row = s.row;
    const UndoKind kind = s.kind;
    bool done = false;
    switch (kind) {
    case UndoKind::ComponentDeleted: done = restoreComponent(s); break;
    case UndoKind::Requirements: done = exchangeRequirements(s); break;
    case UndoKind::Points: done = exchangePoints(s); break;
    case UndoKind::CheckFlag: done = exchangeCheckFlag(s); break;
    case UndoKind::ComponentRestored: done = deleteRestored(s); break;
    case UndoKind::ComponentsAppended: done = takeOutAppended(s); break;
    case UndoKind::ComponentsRemoved: done = appendRemoved(s); break;
    }
    // A step that removed components leaves the current one where the
    // removal put it; the others make their component current.
    const bool removed = done && (kind == UndoKind::ComponentRestored || kind == UndoKind::ComponentsAppended);
    if (removed)
        notifyChanged();
    else if (kind != UndoKind::CheckFlag && isValidComponent(row)) {
        m_selection.current = row;
        notifyChanged();
    }
    return done;
}

bool CSondrelDoc::restoreComponent(UndoSnapshot& s)
{
    const int32_t r = s.row;
    const int32_t length = recordArrayLength();
    // Refused, as a deletion that cannot go back where it came from.
    if (r < 0 || r > m_count || r >= length || m_selection.current >= length)
        return false;
    // With no spare record past the count, one is added so the rotate has a record to bring down.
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
    // A snapshot with capacity 8 and 5 points restores 8 array slots, of which the first 5 are in
    // use.
    c.values.assign(s.values.begin(), s.values.begin() + s.capacity);
    c.numbers.assign(s.numbers.begin(), s.numbers.begin() + s.capacity);
    c.pointCount = s.pointCount;
    ++m_count;
    // The slot now describes a restored component, so taking it back again deletes that component.
    s.kind = UndoKind::ComponentRestored;
    refreshList();
    if (m_hooks.highlightLine)
        m_hooks.highlightLine(r);
    m_selection.current = r;
    return true;
}

bool CSondrelDoc::deleteRestored(UndoSnapshot& s)
{
    if (!isValidComponent(s.row))
        return false;
    const ComponentRecord& c = component(s.row);
    // The record's points go into this same slot, so the undo arrays must first fit the record's
    // capacity.
    ensureUndoArrays(c.capacity());
    copyDeleted(s, s.row, c);
    removeRecord(s.row);
    refreshList();
    return true;
}

bool CSondrelDoc::exchangeRequirements(UndoSnapshot& s)
{
    if (!isValidComponent(s.row))
        return false;
    ComponentRecord& c = component(s.row);
    // After the swaps, the slot holds the values this step replaced, ready for the reverse step.
    std::swap(c.description, s.description);
    std::swap(c.design, s.design);
    std::swap(c.plusDeviation, s.plusDeviation);
    std::swap(c.minusDeviation, s.minusDeviation);
    if (m_hooks.highlightLine)
        m_hooks.highlightLine(s.row);
    m_selection.current = s.row;
    return true;
}

bool CSondrelDoc::exchangePoints(UndoSnapshot& s)
{
    if (!isValidComponent(s.row))
        return false;
    ComponentRecord& c = component(s.row);
    // The record is enlarged when the snapshot holds more points than the record has room for.
    if (s.pointCount > c.capacity())
        c.setCapacity(s.pointCount);
    // The snapshot side must match too, since exchangeUsed needs both arrays long enough for the
    // larger count.
    ensureUndoArrays(c.capacity());
    exchangeUsed(c.values, c.pointCount, s.values, s.pointCount);
    exchangeUsed(c.numbers, c.pointCount, s.numbers, s.pointCount);
    std::swap(c.pointCount, s.pointCount);
    return true;
}

bool CSondrelDoc::exchangeCheckFlag(UndoSnapshot& s)
{
    if (!isValidComponent(s.row))
        return false;
    std::swap(component(s.row).checkFlag, s.checkFlag);
    if (m_hooks.setCheckMark)
        m_hooks.setCheckMark(s.row, component(s.row).checkFlag != 0);
    return true;
}

bool CSondrelDoc::takeOutAppended(UndoSnapshot& s)
{
    // Only the last components can be the ones appended, as every later
    // change has been taken back.
    if (s.appended < 0 || s.row != m_count - s.appended)
        return false;
    const auto first = m_records.begin() + s.row;
    const auto last = first + s.appended;
    // The appended records move into the slot, so redo can put the same records back.
    s.records.assign(std::make_move_iterator(first), std::make_move_iterator(last));
    m_records.erase(first, last);
    m_count = s.row;
    // The current index is clamped to the last component that remains, or -1 when none remain.
    if (m_selection.current >= m_count)
        m_selection.current = m_count - 1;
    s.kind = UndoKind::ComponentsRemoved;
    refreshList();
    return true;
}

bool CSondrelDoc::appendRemoved(UndoSnapshot& s)
{
    // Refused unless the count is back where the records were taken off and the slot still holds
    // all of them.
    if (s.row != m_count || int32_t(s.records.size()) != s.appended)
        return false;
    insertAtEnd(std::move(s.records));
    s.releaseRecords();
    s.kind = UndoKind::ComponentsAppended;
    return true;
}

void CSondrelDoc::insertAtEnd(std::vector<ComponentRecord>&& records)
{
    int32_t longest = 0;
    for (const ComponentRecord& r : records)
        longest = std::max(longest, r.capacity());
    // Before the spare records past the count, so they stay spares.
    m_records.insert(m_records.begin() + m_count, std::make_move_iterator(records.begin()),
                     std::make_move_iterator(records.end()));
    const int32_t first = m_count;
    m_count += int32_t(records.size());
    // Called after the count has grown, so the scan of all components covers the incoming records.
    ensureUndoArrays(longest);
    // False for an empty list of records, which leaves the selection as it was.
    const bool any = isValidComponent(first);
    if (any) {
        // Shown from its start, as a component chosen in the list is; made
        // current before the list is rebuilt, so that the rebuilt list
        // highlights it alone and not also the component current before.
        m_selection.current = first;
        m_selection.selectedPoint = -1;
        m_selection.firstVisible = 0;
    }
    refreshList();
    if (any && m_hooks.highlightLine)
        m_hooks.highlightLine(first);
}
