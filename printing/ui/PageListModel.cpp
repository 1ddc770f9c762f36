/*
 * A flat list model whose rows are page labels, formatted on each request from the row number; the
 * page count is fixed at construction.
 */
#include "PageListModel.h"

CPageListModel::CPageListModel(int pageCount, QObject* parent) : QAbstractListModel(parent), m_pageCount(pageCount) {}

int CPageListModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has rows; a page has no children.
    return parent.isValid() ? 0 : m_pageCount;
}

QVariant CPageListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_pageCount)
        return QVariant();
    return QStringLiteral("第 %1 页").arg(index.row() + 1);
}
