/*
 * Shows a CGridCellSource through a CGridModel: the model holds the non-fixed cells, the view's
 * headers show the source's fixed row and column, and an event filter paints cell (0, 0) on the
 * corner button. Public methods take grid coordinates, counting the fixed row and column, so every
 * conversion to a model index subtracts one. Column widths are kept as least widths and spread
 * again over the pane on each viewport resize. Selection is by cells; copying puts the bounding
 * box of the selection on the clipboard as tab-separated text.
 */
#include "GridCtrl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <cstdint>

#include "GridCellSource.h"
#include "GridModel.h"

// The model is parented to the view, which thus owns it.
CGridCtrl::CGridCtrl(QWidget* parent) : QTableView(parent), m_model(new CGridModel(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    // Fixed sizes keep the headers from measuring every row, which is what
    // keeps a table of tens of thousands of rows instant.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    // The corner button of the table view is a QAbstractButton child; filtering its events lets
    // eventFilter draw the corner cell's text.
    if (auto* corner = findChild<QAbstractButton*>())
        corner->installEventFilter(this);
}

void CGridCtrl::setCellSource(const CGridCellSource* source)
{
    // Kept here for selectionText and the corner; the model reloads at once on the new source.
    m_source = source;
    m_model->setSource(source);
}

void CGridCtrl::reload()
{
    m_model->reload();
}

QPoint CGridCtrl::scrollPosition() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CGridCtrl::setScrollPosition(const QPoint& position)
{
    // The bars learn the new extent only at the next layout; do it now so
    // that the position is not clamped to the old one.
    updateGeometries();
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
}

void CGridCtrl::ensureRowVisible(int row)
{
    // Row 0 is the header row and rows past the last do not exist; grid row r is model row r - 1.
    if (row < 1 || row > model()->rowCount())
        return;
    updateGeometries();
    // scrollTo may also scroll sideways to column 0; the horizontal position is put back so only
    // the vertical one moves.
    const int across = horizontalScrollBar()->value();
    scrollTo(model()->index(row - 1, 0), QAbstractItemView::EnsureVisible);
    horizontalScrollBar()->setValue(across);
}

void CGridCtrl::setColumnWidthPx(int column, int width)
{
    // Columns never given a width get a least width of 0.
    if (column >= int(m_leastWidths.size()))
        m_leastWidths.resize(std::size_t(column) + 1, 0);
    m_leastWidths[std::size_t(column)] = width;
    fillWidth();
}

// The columns keep their given widths as the least and share the room of a
// wider pane in proportion to them, so that no blank strip is left on the
// right. The fixed column and the viewport together keep one width whatever
// the fixed column takes, so this settles at once.
void CGridCtrl::fillWidth()
{
    // Column 0 is the vertical header, so the room includes its width as well as the viewport's.
    const std::vector<int> widths = spreadWidths(m_leastWidths, viewport()->width() + verticalHeader()->width());
    for (std::size_t c = 0; c < widths.size(); ++c) {
        if (c == 0)
            verticalHeader()->setFixedWidth(widths[c]);
        else
            setColumnWidth(int(c) - 1, widths[c]);
    }
}

std::vector<int> CGridCtrl::spreadWidths(const std::vector<int>& least, int room)
{
    int total = 0;
    for (int w : least)
        total += w;
    // With no widths, only zeros, or a pane no wider than their sum, the least widths stand
    // unchanged and the view scrolls.
    if (total <= 0 || room <= total)
        return least;
    std::vector<int> widths;
    int given = 0;
    for (std::size_t c = 0; c + 1 < least.size(); ++c) {
        // The 64-bit product cannot overflow; each share rounds down and the last column takes the
        // remainder so the sum equals room. Example: least 40, 100, 60 in room 300 give 60, 150
        // and 300 - 210 = 90.
        widths.push_back(int(std::int64_t(least[c]) * room / total));
        given += widths.back();
    }
    widths.push_back(room - given);
    return widths;
}

bool CGridCtrl::viewportEvent(QEvent* event)
{
    // Spreads the widths again before the base class handles the resize.
    if (event->type() == QEvent::Resize)
        fillWidth();
    return QTableView::viewportEvent(event);
}

void CGridCtrl::setRowHeightPx(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
    // Lowers the header's minimum section size when needed, so a small row height is not raised to
    // the old minimum.
    verticalHeader()->setMinimumSectionSize(std::min(height, verticalHeader()->minimumSectionSize()));
}

void CGridCtrl::setHeaderRowHeightPx(int height)
{
    horizontalHeader()->setFixedHeight(height);
}

void CGridCtrl::setSelectedRange(const CGridCellRange& range)
{
    clearSelection();
    // Header row and column clamp to the first data cell; maxRow - 1 is clamped to the last model
    // row. An invalid range with -1 bounds gives r2 < r1 and leaves only the cleared selection.
    const int r1 = std::max(range.minRow, 1) - 1;
    const int c1 = std::max(range.minCol, 1) - 1;
    const int r2 = std::min(range.maxRow - 1, m_model->rowCount() - 1);
    const int c2 = std::min(range.maxCol - 1, m_model->columnCount() - 1);
    if (r1 > r2 || c1 > c2)
        return;
    const QItemSelection selection(m_model->index(r1, c1), m_model->index(r2, c2));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current index to the top-left cell without touching the selection just
    // made.
    selectionModel()->setCurrentIndex(m_model->index(r1, c1), QItemSelectionModel::NoUpdate);
}

CGridCellRange CGridCtrl::selectedCellRange() const
{
    CGridCellRange range;
    const QItemSelection selection = selectionModel()->selection();
    for (const QItemSelectionRange& r : selection) {
        if (!r.isValid())
            continue;
        const int top = r.top() + 1, bottom = r.bottom() + 1, left = r.left() + 1, right = r.right() + 1;
        // The first valid range sets the box; each later one can only widen it.
        if (!range.isValid()) {
            range = {top, left, bottom, right};
            continue;
        }
        range.minRow = std::min(range.minRow, top);
        range.minCol = std::min(range.minCol, left);
        range.maxRow = std::max(range.maxRow, bottom);
        range.maxCol = std::max(range.maxCol, right);
    }
    return range;
}

bool CGridCtrl::isCellSelected(int row, int column) const
{
    if (row < 1 || column < 1)
        return false;
    return selectionModel()->isSelected(m_model->index(row - 1, column - 1));
}

std::vector<int> CGridCtrl::selectedRows() const
{
    // One flag per model row, so overlapping ranges report a row once and the result comes out
    // ascending.
    std::vector<char> marked(static_cast<std::size_t>(m_model->rowCount()), 0);
    for (const QItemSelectionRange& r : selectionModel()->selection())
        for (int row = r.top(); r.isValid() && row <= r.bottom(); ++row)
            marked[static_cast<std::size_t>(row)] = 1;
    std::vector<int> rows;
    for (std::size_t i = 0; i < marked.size(); ++i)
        if (marked[i])
            rows.push_back(static_cast<int>(i) + 1);
    return rows;
}

QString CGridCtrl::selectionText() const
{
    const CGridCellRange range = selectedCellRange();
    if (!range.isValid() || !m_source)
        return {};
    QStringList lines;
    for (int row = range.minRow; row <= range.maxRow; ++row) {
        QStringList cells;
        for (int col = range.minCol; col <= range.maxCol; ++col)
            cells << (isCellSelected(row, col) ? m_source->gridCell(row, col).text : QString());
        lines << cells.join(QLatin1Char('\t'));
    }
    // Every line, the last included, ends in a newline.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool CGridCtrl::canCopy() const
{
    return selectionModel()->hasSelection();
}

void CGridCtrl::copy() const
{
    if (canCopy())
        QApplication::clipboard()->setText(selectionText());
}

// The corner button paints an empty header; the fixed cell (0, 0) has text.
bool CGridCtrl::eventFilter(QObject* watched, QEvent* event)
{
    auto* corner = qobject_cast<QAbstractButton*>(watched);
    // Anything other than painting the corner, or painting with no source, goes to the base class.
    if (!corner || event->type() != QEvent::Paint || !m_source)
        return QTableView::eventFilter(watched, event);
    QPainter painter(corner);
    QStyleOptionHeader option;
    option.initFrom(corner);
    option.rect = corner->rect();
    option.text = m_source->gridCell(0, 0).text;
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::OnlyOneSection;
    corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
    // Returning true stops the button's own paint, which would draw an empty header over this one.
    return true;
}
