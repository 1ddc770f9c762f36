#pragma once
// Item model over a CGridCellSource: the fixed row and column become the
// view's headers, every other cell is asked for when it is painted.
#include <QAbstractTableModel>

class CGridCellSource;

class CGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CGridModel(QObject* parent = nullptr);

    void setSource(const CGridCellSource* source);
    // Drops everything the views cached and reads the source again.
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QVariant roleOf(int row, int column, int role) const;

    const CGridCellSource* m_source = nullptr;
    int m_rows = 0;
    int m_columns = 0;
};
