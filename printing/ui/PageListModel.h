#pragma once
// The preview's page list: one line per page, made on demand, so a job of
// thousands of pages costs no memory per page.
#include <QAbstractListModel>

class CPageListModel : public QAbstractListModel {
public:
    explicit CPageListModel(int pageCount, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    int m_pageCount;
};
