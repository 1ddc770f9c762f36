/*
 * Adapts a CGridCellSource to Qt's table model: model row r and column c are grid cell (r + 1, c +
 * 1), and the fixed row and column are served as header data. Counts are taken on each reset,
 * while cell contents are asked of the source whenever a view asks for them.
 */
#include "GridModel.h"

#include "GridCellSource.h"

CGridModel::CGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void CGridModel::setSource(const CGridCellSource* source)
{
    m_source = source;
    // Setting a source resets the model at once, so views never use counts of the old source.
    reload();
}

void CGridModel::reload()
{
    beginResetModel();
    // The counts are taken once per reload so that the views and the model
    // agree on them until the next reset.
    m_rows = m_source ? std::max(m_source->gridRowCount() - 1, 0) : 0;
    // One less for the fixed column, and never below 0 for a source with no columns.
    m_columns = m_source ? std::max(m_source->gridColumnCount() - 1, 0) : 0;
    endResetModel();
}

int CGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int CGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant CGridModel::roleOf(int row, int column, int role) const
{
    if (!m_source)
        return {};
    // Each role asks the source for the whole cell again and uses one field of it.
    switch (role) {
    case Qt::DisplayRole: return m_source->gridCell(row, column).text;
    case Qt::ForegroundRole: {
        const QColor c = m_source->gridCell(row, column).textColour;
        // An invalid colour gives an empty QVariant, so the view falls back to its default.
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::BackgroundRole: {
        const QColor c = m_source->gridCell(row, column).background;
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::TextAlignmentRole: return QVariant::fromValue(m_source->gridCell(row, column).alignment);
    default: return {};
    }
}

QVariant CGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    return roleOf(index.row() + 1, index.column() + 1, role);
}

QVariant CGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Headers take only text and alignment; colours of fixed cells are not shown.
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)
        return {};
    return orientation == Qt::Horizontal ? roleOf(0, section + 1, role) : roleOf(section + 1, 0, role);
}

Qt::ItemFlags CGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Editable only when the source says the cell is not read-only.
    if (m_source && !m_source->gridCell(index.row() + 1, index.column() + 1).readOnly)
        f |= Qt::ItemIsEditable;
    return f;
}
