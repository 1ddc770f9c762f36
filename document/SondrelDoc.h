#pragma once
// The measurement document: owner of all components and their points, the
// selection every view shares, and the undo history. It has no widget code;
// the window binds to it through the hooks.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "AcceptanceRule.h"
#include "AtomicFileWriter.h"
#include "ComponentRecord.h"
#include "ComponentStatistics.h"
#include "PointDetail.h"
#include "UndoHistory.h"

class CSondrelDoc {
public:
    static constexpr const char* kUntitled = "测厚文件";
    static constexpr const char* kReadErrorMessage = "读数据错误！请将该软件重新运行！";
    // %1: the file's path.
    static constexpr const char* kNotMeasurementFileMessage = "%1 不是测厚文件。";

    // What the views connect to. Every hook may be empty.
    struct Hooks {
        std::function<void()> changed;             // update all views, re-select the current line
        std::function<void()> listRefresh;         // rebuild the component list from the records
        std::function<void(int32_t)> highlightLine;             // add a line to the list's highlight
        std::function<void(int32_t, bool)> setCheckMark;        // set one line's check mark
    };

    // The selection shared by the table, the panel and the chart.
    struct Selection {
        int32_t current = -1;        // current component, -1 = none
        int32_t repaintHint = -1;    // -3 asks the chart for a scroll repaint
        int32_t firstVisible = 0;    // first point drawn at the chart's left end
        int32_t selectedPoint = -1;  // index into the current component's points
    };

    // Read: the open succeeded (for an empty file nothing was read and the
    // components stay). NotRead: a wrong magic or an unknown version, so
    // not a measurement file: the document is unchanged, also its identity.
    enum class OpenResult { OpenFailed, NotRead, Read, ReadError };

    CSondrelDoc() = default;
    CSondrelDoc(const CSondrelDoc&) = delete;
    CSondrelDoc& operator=(const CSondrelDoc&) = delete;

    Hooks& hooks() { return m_hooks; }
    Selection& selection() { return m_selection; }
    const Selection& selection() const { return m_selection; }

    // Records.
    int32_t componentCount() const { return m_count; }
    int32_t recordArrayLength() const { return int32_t(m_records.size()); }
    const ComponentRecord& component(int32_t index) const { return m_records[std::size_t(index)]; }
    ComponentRecord& component(int32_t index) { return m_records[std::size_t(index)]; }
    bool isValidComponent(int32_t index) const { return index >= 0 && index < m_count; }
    bool hasCurrent() const { return isValidComponent(m_selection.current); }
    bool selectedPointValid() const;
    // The components whose check flag is set, in document order: what
    // printing, the sheet and the command-line outputs work on.
    std::vector<int32_t> checkedIndices() const;

    // Identity.
    bool isModified() const { return m_modified; }
    void setModifiedFlag(bool modified = true) { m_modified = modified; }
    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title) { m_title = title; }
    const std::string& pathName() const { return m_pathName; }
    void setPathName(const std::string& path);
    // New: clears path and modified flag and retitles; keeps the components.
    void resetIdentity();

    // Change protocol.
    void notifyChanged();
    void refreshList();
    void discardAllComponents();
    // Replaces every component with `components` (a file read or an import):
    // sizes the undo arrays and sets the selection to the first component.
    void replaceComponents(std::vector<ComponentRecord>&& components);

    // The acceptance rule in force, which every judgement on the screen
    // follows. A program setting, not part of the measurement file; setting
    // it changes no component and leaves the modified flag alone.
    const AcceptanceRule& acceptanceRule() const { return m_rule; }
    void setAcceptanceRule(const AcceptanceRule& rule) { m_rule = rule; }

    // Judgement and statistics (no change). A point is in tolerance when it
    // lies within the limits the rule in force holds its component to.
    int32_t inTolerance(int32_t component, int32_t point) const;
    bool pointDetail(int32_t component, int32_t point, PointDetail& detail) const;
    bool statistics(int32_t component, ComponentStatistics& stats) const;

    // Files.
    OpenResult readFile(const std::string& utf8Path);
    // `sources`: files the save must not replace (the input of a conversion).
    bool saveAll(const std::string& utf8Path, std::string* error = nullptr,
                 const AtomicFileWriter::Sources& sources = {}) const;
    bool saveComponents(const std::string& utf8Path, const std::vector<int32_t>& indices,
                        std::string* error = nullptr, AtomicFileWriter::Failure* failure = nullptr,
                        const AtomicFileWriter::Sources& sources = {}) const;
    std::vector<const ComponentRecord*> recordsAt(const std::vector<int32_t>& indices) const;

    // Undo.
    const UndoHistory& undoHistory() const { return m_undo; }
    bool canUndo() const { return m_undo.count() > 0; }
    void undo();
    // Takes back the last undone step; a new edit clears what could be redone.
    bool canRedo() const { return m_undo.redoCount() > 0; }
    void redo();
    void recordRequirements(int32_t row);
    void recordPoints(int32_t row);
    void recordCheckFlag(int32_t row, uint8_t oldFlag);

    // Editing.
    bool canEditPoint() const { return hasCurrent() && selectedPointValid(); }
    bool canInsertAbove() const { return canEditPoint(); }
    bool canInsertBelow() const;
    int32_t proposedNumberAbove() const;
    int32_t proposedNumberBelow() const;
    void editPoint(int32_t thickness, int32_t number);
    void insertAbove(int32_t thickness, int32_t number);
    void insertBelow(int32_t thickness, int32_t number);
    // Inserts at `position` of component `row` (-1 = current); false when refused.
    bool insertPoint(int32_t thickness, int32_t number, int32_t position, int32_t row = -1);
    // Deletes the points at the given ascending indices of the current component.
    void deletePoints(const std::vector<int32_t>& pointIndices);
    // Deletes the components of the given ascending list lines.
    void deleteComponents(const std::vector<int32_t>& lines);
    void deleteComponent(int32_t row);

    // Parameter panel's apply: writes the requirements of the current
    // component when they differ; returns whether anything changed.
    bool applyRequirements(const std::string& descriptionGbk, int32_t design, int32_t plus, int32_t minus);

    // Merging: appends `records` after the document's own components as one
    // undoable step; a name already taken gets a suffix (ComponentNames).
    // Refused, changing nothing, when the count would pass the most a
    // measurement file holds (MeasurementFile::kMaxComponents).
    bool appendComponents(std::vector<ComponentRecord>&& records);

    // The list's check marks against the flags: records one snapshot per
    // flag that changes; returns whether any was recorded.
    bool syncCheckMarks(const std::vector<bool>& marks);

private:
    // Insertion with its undo step and modified flag, but no change notification.
    bool insertWithoutNotice(int32_t thickness, int32_t number, int32_t position, int32_t row = -1);
    void ensureUndoArrays(int32_t capacity);
    void removePoint(ComponentRecord& record, int32_t index);
    void recordDeletedComponent(int32_t row, const ComponentRecord& record);
    void recordAppended(int32_t firstRow, int32_t count);
    void deleteAscendingComponents(const std::vector<int32_t>& lines);
    // Moves a record past the count without its points; the current index follows its component.
    void removeRecord(int32_t row);
    // Appends whole records before the spare records past the count and makes the first current.
    void insertAtEnd(std::vector<ComponentRecord>&& records);
    // Takes back the change a slot describes (undo or redo alike) and
    // rewrites the slot into its reverse; false when refused.
    bool takeBack(UndoSnapshot& s);
    bool restoreComponent(UndoSnapshot& s);
    bool deleteRestored(UndoSnapshot& s);
    bool exchangeRequirements(UndoSnapshot& s);
    bool exchangePoints(UndoSnapshot& s);
    bool exchangeCheckFlag(UndoSnapshot& s);
    bool takeOutAppended(UndoSnapshot& s);
    bool appendRemoved(UndoSnapshot& s);

    std::vector<ComponentRecord> m_records;  // the record array; its size is its length
    int32_t m_count = 0;
    Selection m_selection;
    UndoHistory m_undo;
    Hooks m_hooks;
    bool m_modified = false;
    std::string m_title = kUntitled;
    std::string m_pathName;
    AcceptanceRule m_rule;
};
