#pragma once
// The grid control: a table with one fixed header row and one fixed column,
// cells read on demand from a CGridCellSource, cell selection and copying.
// Cell coordinates are grid coordinates, counting the fixed row and column.
#include <QTableView>
#include <vector>

class CGridCellSource;
class CGridModel;

struct CGridCellRange {
    int minRow = -1;
    int minCol = -1;
    int maxRow = -1;
    int maxCol = -1;
    bool isValid() const { return minRow >= 0 && minCol >= 0 && maxRow >= minRow && maxCol >= minCol; }
};

class CGridCtrl : public QTableView {
    Q_OBJECT
public:
    explicit CGridCtrl(QWidget* parent = nullptr);

    void setCellSource(const CGridCellSource* source);
    // Reads the source again (row count, texts, colours); the selection is cleared.
    void reload();

    // Column widths in pixels (column 0 is the fixed one): the least each
    // takes; a wider grid shares its room among them in proportion.
    void setColumnWidthPx(int column, int width);
    // `least` spread over `room` pixels as the columns take it.
    static std::vector<int> spreadWidths(const std::vector<int>& least, int room);
    void setRowHeightPx(int height);
    void setHeaderRowHeightPx(int height);

    // Where the grid is scrolled to (pixels), and back there after a reload.
    QPoint scrollPosition() const;
    void setScrollPosition(const QPoint& position);
    // Scrolls the least that makes the row (grid coordinates) fully visible.
    void ensureRowVisible(int row);

    void setSelectedRange(const CGridCellRange& range);
    CGridCellRange selectedCellRange() const;
    bool isCellSelected(int row, int column) const;
    // Rows (grid coordinates, ascending) that hold at least one selected cell.
    std::vector<int> selectedRows() const;

    // The selected range as tab-separated lines; unselected cells stay empty.
    QString selectionText() const;
    bool canCopy() const;
    void copy() const;

protected:
    bool viewportEvent(QEvent* event) override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void fillWidth();

    std::vector<int> m_leastWidths;
    CGridModel* m_model;
    const CGridCellSource* m_source = nullptr;
};
