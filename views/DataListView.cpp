/*
 * Serves the grid as its cell source. Row 0 holds the headers, rows 1 up to the point count hold
 * the current component's points, and 40 more rows hold blank text. onUpdate reloads the grid,
 * selects the document's selected point, keeps or resets the scroll place and records which
 * component it showed. Of the three clipboard commands it takes, only Copy is ever enabled or run.
 */
#include "DataListView.h"

#include <QItemSelectionModel>
#include <QScrollBar>

#include "platform/commands/CommandIds.h"
#include "document/SondrelDoc.h"
#include "platform/gridctrl/GridCtrl.h"

namespace {

constexpr int kColumns = 6;
constexpr int kColumnWidths[kColumns] = {90, 105, 95, 85, 115, 80};
const char* const kHeaders[kColumns] = {"序号", "测点号", "厚度值", "偏差", "相对偏差", "合格"};

CGridCell textCell(const QString& text)
{
    CGridCell cell;
    cell.text = text;
    return cell;
}

}  // namespace

CDataListView::CDataListView(CSondrelDoc& doc, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_grid(new CGridCtrl(this))
{
    setObjectName(QStringLiteral("pointTable"));
    m_grid->setObjectName(QStringLiteral("grid102"));
    m_grid->setCellSource(this);
    setFocusProxy(m_grid);
    for (int c = 0; c < kColumns; ++c)
        m_grid->setColumnWidthPx(c, kColumnWidths[c]);
    m_grid->setRowHeightPx(20);
    m_grid->setHeaderRowHeightPx(22);
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CDataListView::gridSelectionChanged);
}

void CDataListView::onUpdate()
{
    // The same component keeps the place the user scrolled to; another one
    // shows its selected point, or its first row. A kept place that now lies
    // past the points (they were fewer after the change) would show only
    // empty rows, so the component is then shown as another one would be.
    const bool sameComponent = m_doc.selection().current == m_shownComponent;
    const QPoint place = m_grid->scrollPosition();
    m_grid->reload();
    const int s = m_doc.selection().selectedPoint;
    if (s >= 0 && s < gridRowCount())
        m_grid->setSelectedRange({s + 1, 0, s + 1, kColumns - 1});
    if (sameComponent)
        m_grid->setScrollPosition(place);
    if (!sameComponent || !showsAPoint())
        showSelectedPointOrTop();
    m_shownComponent = m_doc.selection().current;
    emit gridSelectionChanged();
}

void CDataListView::forgetShownComponent()
{
    // -2 is the value the member starts with, so the next onUpdate behaves as it did on the view's
    // first update.
    m_shownComponent = -2;
}

void CDataListView::revealSelectedPoint()
{
    const int s = m_doc.selection().selectedPoint;
    if (s >= 0 && s < pointRowCount())
        m_grid->ensureRowVisible(s + 1);
}

int CDataListView::pointRowCount() const
{
    // This is the grid's rows minus the empty rows and the header. With 12 points, 12 + 40 + 1 =
    // 53 rows give back 53 − 40 − 1 = 12.
    return gridRowCount() - kEmptyRows - 1;
}

bool CDataListView::showsAPoint() const
{
    const int top = m_grid->rowAt(0);
    // With no points there is nothing to reveal, so whatever place the grid has is left as it is.
    return pointRowCount() == 0 || (top >= 0 && top < pointRowCount());
}

void CDataListView::showSelectedPointOrTop()
{
    m_grid->setScrollPosition(QPoint(0, 0));
    revealSelectedPoint();
}

int CDataListView::gridRowCount() const
{
    // Without a current component the grid still has the header and the 40 empty rows.
    const int points = m_doc.hasCurrent() ? m_doc.component(m_doc.selection().current).pointCount : 0;
    return points + kEmptyRows + 1;
}

int CDataListView::gridColumnCount() const
{
    return kColumns;
}

CGridCell CDataListView::gridCell(int row, int column) const
{
    if (row == 0)
        return textCell(QString::fromUtf8(kHeaders[column]));
    if (row > pointRowCount())
        return textCell(QStringLiteral("   "));
    return dataCell(row, column);
}

CGridCell CDataListView::dataCell(int row, int column) const
{
    const ComponentRecord& c = m_doc.component(m_doc.selection().current);
    // Grid row r holds point r − 1, so row 1 shows values[0] and numbers[0].
    const auto i = static_cast<std::size_t>(row - 1);
    const int value = c.values[i];
    CGridCell cell;
    switch (column) {
    case 0: cell.text = QString::number(row); break;
    // Point numbers are zero-padded to five digits, so 42 shows as 00042.
    case 1: cell.text = QString::asprintf("%05d", c.numbers[i]); break;
    case 2: cell.text = QString::number(value); break;
    case 3: cell.text = QString::fromStdString(PointDetail::of(c, value).deviationText()); break;
    case 4: cell.text = QString::fromStdString(PointDetail::of(c, value).relativeText(2)); break;
    default: {
        const bool qualified = m_doc.inTolerance(m_doc.selection().current, row - 1) != 0;
        cell.text = qualified ? QStringLiteral("√") : QStringLiteral("×");
        cell.textColour = qualified ? QColor(0, 255, 0) : QColor(255, 0, 0);
        cell.background = QColor(240, 240, 240);
    }
    }
    return cell;
}

bool CDataListView::handlesCommand(int id) const
{
    return id == Cmd::Copy || id == Cmd::Cut || id == Cmd::Paste;
}

bool CDataListView::isCommandEnabled(int id) const
{
    // The table is read-only: only copying makes sense.
    return id == Cmd::Copy && m_grid->canCopy();
}

void CDataListView::runCommand(int id)
{
    if (id == Cmd::Copy)
        m_grid->copy();
}

void CDataListView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The grid is not in a layout, so it is sized by hand to fill the whole view.
    m_grid->setGeometry(rect());
}
