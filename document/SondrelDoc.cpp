/*
 * Queries and bookkeeping for the document. It checks the selection against the component count,
 * lists the checked components, keeps the path, title and modified flag, and forwards change
 * notices to the optional hooks. replaceComponents swaps in a whole new set of components: it
 * clears the old records and undo history, takes the new ones, sizes the undo arrays to the
 * longest point count and selects the first component. The judgement methods return -1 or false
 * for an index outside 0 .. count - 1, and otherwise read one record without changing it.
 */
#include "SondrelDoc.h"

#include <algorithm>

#include "platform/files/NativeFile.h"

bool CSondrelDoc::selectedPointValid() const
{
    if (!hasCurrent())
        return false;
    const int32_t p = m_selection.selectedPoint;
    // With five points in the current component, only 0 .. 4 counts as a selected point.
    return p >= 0 && p < component(m_selection.current).pointCount;
}

std::vector<int32_t> CSondrelDoc::checkedIndices() const
{
    std::vector<int32_t> indices;
    for (int32_t i = 0; i < m_count; ++i)
        if (component(i).checkFlag != 0)
            indices.push_back(i);
    return indices;
}

void CSondrelDoc::setPathName(const std::string& path)
{
    m_pathName = path;
    // An empty path gives the untitled name; otherwise the title is only the file name, without
    // its folders, converted to UTF-8.
    m_title = path.empty() ? std::string(kUntitled) : NativeFile::toUtf8(NativeFile::toPath(path).filename());
}

void CSondrelDoc::resetIdentity()
{
    m_pathName.clear();
    m_modified = false;
    m_title = kUntitled;
}

void CSondrelDoc::notifyChanged()
{
    if (m_hooks.changed)
        m_hooks.changed();
}

void CSondrelDoc::refreshList()
{
    if (m_hooks.listRefresh)
        m_hooks.listRefresh();
}

void CSondrelDoc::discardAllComponents()
{
    // Swapping with an empty vector frees the storage, which clear() alone would keep.
    std::vector<ComponentRecord>().swap(m_records);
    m_count = 0;
    m_selection.current = -1;
    // The undo steps refer to rows of the discarded records, so they go too.
    m_undo.discard();
}

void CSondrelDoc::replaceComponents(std::vector<ComponentRecord>&& components)
{
    discardAllComponents();
    m_records = std::move(components);
    m_count = int32_t(m_records.size());
    if (m_count == 0) {
        // With no component, every selection field is -1, including firstVisible.
        m_selection = Selection{-1, -1, -1, -1};
        refreshList();
        return;
    }
    int32_t longest = 0;
    for (const ComponentRecord& record : m_records)
        longest = std::max(longest, record.pointCount);
    // Components of 3, 10 and 7 points give undo arrays of 10; they are not sized when no
    // component has points.
    if (longest > 0)
        m_undo.sizeArrays(longest);
    m_selection = Selection{0, -1, 0, 0};
    refreshList();
}

int32_t CSondrelDoc::inTolerance(int32_t c, int32_t p) const
{
    if (!isValidComponent(c) || p < 0 || p >= component(c).pointCount)
        return -1;
    // Returns 1 inside the rule's limits, 0 outside them, and -1 for a bad component or point
    // index.
    return m_rule.limitsOf(component(c)).contains(component(c).values[std::size_t(p)]) ? 1 : 0;
}

bool CSondrelDoc::pointDetail(int32_t c, int32_t p, PointDetail& detail) const
{
    if (!isValidComponent(c) || p < 0 || p >= component(c).pointCount)
        return false;
    detail.fill(component(c), p);
    return true;
}

bool CSondrelDoc::statistics(int32_t c, ComponentStatistics& stats) const
{
    if (!isValidComponent(c))
        return false;
    stats = ComponentStatistics::of(component(c));
    return true;
}
