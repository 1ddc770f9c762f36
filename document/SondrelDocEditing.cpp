#include "SondrelDoc.h"

#include <algorithm>

#include "platform/gbk/GbkCodec.h"

bool CSondrelDoc::canInsertBelow() const
{
    if (!hasCurrent())
        return false;
    return component(m_selection.current).pointCount == 0 || selectedPointValid();
}

int32_t CSondrelDoc::proposedNumberAbove() const
{
    if (!selectedPointValid())
        return 0;
    return component(m_selection.current).numbers[std::size_t(m_selection.selectedPoint)];
}

int32_t CSondrelDoc::proposedNumberBelow() const
{
    if (!selectedPointValid())
        return 0;
    const int32_t number = component(m_selection.current).numbers[std::size_t(m_selection.selectedPoint)];
    return number < 99999 ? number + 1 : 0;
}

void CSondrelDoc::editPoint(int32_t thickness, int32_t number)
{
    if (!canEditPoint())
        return;
    const int32_t row = m_selection.current;
    recordPoints(row);
    ComponentRecord& c = component(row);
    c.values[std::size_t(m_selection.selectedPoint)] = thickness;
    c.numbers[std::size_t(m_selection.selectedPoint)] = number;
    notifyChanged();
    m_modified = true;
}

bool CSondrelDoc::insertPoint(int32_t thickness, int32_t number, int32_t position, int32_t row)
{
    if (!insertWithoutNotice(thickness, number, position, row))
        return false;
    notifyChanged();
    return true;
}

bool CSondrelDoc::insertWithoutNotice(int32_t thickness, int32_t number, int32_t position, int32_t row)
{
    if (row < 0)
        row = m_selection.current;
    if (!isValidComponent(row))
        return false;
    ComponentRecord& c = component(row);
    if (position < 0 || position > c.pointCount)
        return false;
    c.setCapacity(c.capacity() + 1);
    ensureUndoArrays(c.capacity());
    recordPoints(row);
    const auto at = std::size_t(position);
    const auto end = std::size_t(c.pointCount);
    std::copy_backward(c.values.begin() + at, c.values.begin() + end, c.values.begin() + end + 1);
    std::copy_backward(c.numbers.begin() + at, c.numbers.begin() + end, c.numbers.begin() + end + 1);
    c.values[at] = thickness;
    c.numbers[at] = number;
    ++c.pointCount;
    m_modified = true;
    return true;
}

void CSondrelDoc::insertAbove(int32_t thickness, int32_t number)
{
    if (!canInsertAbove())
        return;
    insertPoint(thickness, number, m_selection.selectedPoint);
}

void CSondrelDoc::insertBelow(int32_t thickness, int32_t number)
{
    if (!canInsertBelow())
        return;
    // One notification, after the new point has become the selected one.
    if (component(m_selection.current).pointCount > 0) {
        if (insertWithoutNotice(thickness, number, m_selection.selectedPoint + 1))
            ++m_selection.selectedPoint;
    } else if (insertWithoutNotice(thickness, number, 0)) {
        m_selection.selectedPoint = 0;
    }
    notifyChanged();
}

void CSondrelDoc::removePoint(ComponentRecord& c, int32_t index)
{
    if (index < 0 || index >= c.pointCount)
        return;
    std::copy(c.values.begin() + index + 1, c.values.begin() + c.pointCount, c.values.begin() + index);
    std::copy(c.numbers.begin() + index + 1, c.numbers.begin() + c.pointCount, c.numbers.begin() + index);
    --c.pointCount;
}

namespace {

// Whether the k-th deletion removes index (indices[k] - k) of what the
// earlier ones left, which is removing exactly `indices` from the original
// when they ascend strictly inside 0 .. count - 1.
bool strictlyAscendingWithin(const std::vector<int32_t>& indices, int32_t count)
{
    for (std::size_t k = 0; k < indices.size(); ++k)
        if (indices[k] < 0 || indices[k] >= count || (k > 0 && indices[k] <= indices[k - 1]))
            return false;
    return true;
}

}  // namespace

void CSondrelDoc::deletePoints(const std::vector<int32_t>& pointIndices)
{
    if (!hasCurrent())
        return;
    const int32_t row = m_selection.current;
    recordPoints(row);
    if (pointIndices.empty())
        return;
    ComponentRecord& c = component(row);
    if (strictlyAscendingWithin(pointIndices, c.pointCount)) {
        // One pass instead of moving the tail once per deleted point.
        std::size_t next = 0;
        int32_t kept = 0;
        for (int32_t i = 0; i < c.pointCount; ++i) {
            if (next < pointIndices.size() && pointIndices[next] == i) {
                ++next;
                continue;
            }
            c.values[std::size_t(kept)] = c.values[std::size_t(i)];
            c.numbers[std::size_t(kept)] = c.numbers[std::size_t(i)];
            ++kept;
        }
        c.pointCount = kept;
    } else {
        for (std::size_t k = 0; k < pointIndices.size(); ++k)
            removePoint(c, pointIndices[k] - int32_t(k));
    }
    notifyChanged();
    m_modified = true;
}

void CSondrelDoc::deleteComponent(int32_t row)
{
    if (!isValidComponent(row))
        return;
    ComponentRecord& c = component(row);
    ensureUndoArrays(c.capacity());
    recordDeletedComponent(row, c);
    removeRecord(row);
}

void CSondrelDoc::removeRecord(int32_t row)
{
    std::rotate(m_records.begin() + row, m_records.begin() + row + 1, m_records.begin() + m_count);
    component(m_count - 1).releasePoints();
    --m_count;
    // The current index follows its component, so it never points past the count.
    if (m_selection.current >= row)
        --m_selection.current;
}

// The same records, selection and undo steps as deleting the components one
// after the other, in time linear in the number of components: deleting one
// at a time moves every later record once per deletion.
void CSondrelDoc::deleteAscendingComponents(const std::vector<int32_t>& lines)
{
    const std::size_t n = std::size_t(m_count);
    std::vector<bool> deleted(n, false);
    // The undo arrays grow at most once: at the first deletion that needs
    // longer arrays, to the longest of the components still there then.
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (component(lines[k]).capacity() > m_undo.arrayLength()) {
            int32_t longest = 0;
            for (std::size_t i = 0; i < n; ++i)
                if (!deleted[i])
                    longest = std::max(longest, m_records[i].capacity());
            m_undo.growArrays(longest);
            break;
        }
        deleted[std::size_t(lines[k])] = true;
    }
    // Only the newest snapshots survive in a full history.
    const std::size_t firstKept = lines.size() > std::size_t(UndoHistory::kSlots)
                                      ? lines.size() - std::size_t(UndoHistory::kSlots)
                                      : 0;
    for (std::size_t k = firstKept; k < lines.size(); ++k)
        recordDeletedComponent(lines[k] - int32_t(k), component(lines[k]));
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (m_selection.current >= lines[k] - int32_t(k))
            --m_selection.current;

    std::fill(deleted.begin(), deleted.end(), false);
    for (int32_t line : lines)
        deleted[std::size_t(line)] = true;
    std::vector<ComponentRecord> removed;
    removed.reserve(lines.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (deleted[i])
            removed.push_back(std::move(m_records[i]));
        else
            m_records[kept++] = std::move(m_records[i]);
    }
    // Each deleted record went to the end of those in use, so they lie past
    // the count in reverse order, without points.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
        it->releasePoints();
        m_records[kept++] = std::move(*it);
    }
    m_count -= int32_t(lines.size());
}

void CSondrelDoc::deleteComponents(const std::vector<int32_t>& lines)
{
    if (lines.empty() || m_count < 1)
        return;
    if (strictlyAscendingWithin(lines, m_count)) {
        deleteAscendingComponents(lines);
    } else {
        for (std::size_t k = 0; k < lines.size(); ++k)
            deleteComponent(lines[k] - int32_t(k));
    }
    refreshList();
    notifyChanged();
    m_modified = true;
}

bool CSondrelDoc::applyRequirements(const std::string& descriptionGbk, int32_t design, int32_t plus, int32_t minus)
{
    if (!hasCurrent())
        return false;
    const int32_t row = m_selection.current;
    ComponentRecord& c = component(row);
    // A description equal to the record's stays as it is, also one of 256
    // bytes without a NUL read from a file; a new one is cut to fit its NUL.
    const bool newDescription = c.descriptionBytes() != descriptionGbk;
    if (!newDescription && c.design == design && c.plusDeviation == plus && c.minusDeviation == minus)
        return false;
    recordRequirements(row);
    if (newDescription)
        GbkCodec::setField(c.description, ComponentRecord::kDescriptionWidth,
                           descriptionGbk.substr(0, ComponentRecord::kDescriptionWidth - 1));
    c.design = design;
    c.plusDeviation = plus;
    c.minusDeviation = minus;
    notifyChanged();
    m_modified = true;
    return true;
}

bool CSondrelDoc::syncCheckMarks(const std::vector<bool>& marks)
{
    bool recorded = false;
    const int32_t n = std::min<int32_t>(m_count, int32_t(marks.size()));
    for (int32_t i = 0; i < n; ++i) {
        ComponentRecord& c = component(i);
        const bool mark = marks[std::size_t(i)];
        // Any non-zero flag counts as checked, so that unticking a component
        // whose file flag was 2 is recorded like any other change.
        if (mark != (c.checkFlag != 0)) {
            recordCheckFlag(i, c.checkFlag);
            recorded = true;
        }
        c.checkFlag = mark ? 1 : 0;
    }
    if (recorded)
        m_modified = true;
    return recorded;
}
