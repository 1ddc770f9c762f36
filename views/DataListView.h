#pragma once
// The point table: one row per point of the current component (sequence
// number, point number, thickness, deviation, relative deviation, judgement)
// under a header row, followed by 40 empty rows. The grid reads the cells
// from this view when it paints them, so a change only resets the model.
#include <QWidget>
#include <cstdint>

#include "CommandPane.h"
#include "platform/gridctrl/GridCellSource.h"

class CGridCtrl;
class CSondrelDoc;

class CDataListView : public QWidget, public CCommandPane, public CGridCellSource {
    Q_OBJECT
public:
    static constexpr int kEmptyRows = 40;

    explicit CDataListView(CSondrelDoc& doc, QWidget* parent = nullptr);

    // The view's part of the document's change notification: rebuild.
    void onUpdate();
    // The component list was rebuilt (a file read, an import, components
    // deleted or brought back): the next rebuild treats the current component
    // as another one, even when it has the same line.
    void forgetShownComponent();
    // Scrolls the selected point's row into view (after the point was picked
    // in the chart or edited).
    void revealSelectedPoint();
    CGridCtrl* grid() const { return m_grid; }

    int gridRowCount() const override;
    int gridColumnCount() const override;
    CGridCell gridCell(int row, int column) const override;

    bool handlesCommand(int id) const override;
    bool isCommandEnabled(int id) const override;
    void runCommand(int id) override;

signals:
    void gridSelectionChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CGridCell dataCell(int row, int column) const;
    int pointRowCount() const;
    // Whether the top of the grid shows a point's row (or there is none).
    bool showsAPoint() const;
    void showSelectedPointOrTop();

    CSondrelDoc& m_doc;
    CGridCtrl* m_grid;
    int32_t m_shownComponent = -2;  // the component the table showed last
};
