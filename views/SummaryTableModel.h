#pragma once
// One row per checked component of a project summary: name, description,
// design, points, mean, minimum, maximum, the mean's deviation and the
// verdict, sortable by any column. Texts are made when a row is shown, so
// that tens of thousands of components open at once.
#include <QAbstractTableModel>
#include <vector>

#include "document/ProjectSummary.h"

class CSondrelDoc;

class CSummaryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Description, Design, Points, Mean, Minimum, Maximum, MeanDeviation, Verdict, ColumnCount };

    explicit CSummaryTableModel(const CSondrelDoc& doc, QObject* parent = nullptr);

    void setSummary(const ProjectSummary& summary);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    // The verdict of a line as the table shows it.
    static QString verdictText(const ProjectSummary::Line& line);

private:
    QString text(const ProjectSummary::Line& line, int column) const;
    QString nameOf(const ProjectSummary::Line& line) const;
    QString descriptionOf(const ProjectSummary::Line& line) const;

    const CSondrelDoc& m_doc;
    std::vector<ProjectSummary::Line> m_lines;
    std::vector<int> m_order;  // shown row -> line
};
