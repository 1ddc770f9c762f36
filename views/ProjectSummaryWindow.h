#pragma once
// The window "项目汇总": the checked components judged under the acceptance
// rule in force — slabs and points judged and passing, the rate and the
// verdict, a sortable table with one row per component and the histogram of
// the points' deviations. Every figure comes from the project summary.
#include <QWidget>

#include "document/ProjectSummary.h"

class CDeviationHistogram;
class CSondrelDoc;
class CSummaryTableModel;
class QLabel;
class QTableView;

class CProjectSummaryWindow : public QWidget {
    Q_OBJECT
public:
    explicit CProjectSummaryWindow(const CSondrelDoc& doc, QWidget* parent = nullptr);

    // Judges the document's checked components again and shows them; the
    // table keeps its sort order and place.
    void refresh();

    const ProjectSummary& summary() const { return m_summary; }
    QLabel* figure(const char* objectName) const;
    QTableView* table() const { return m_table; }
    CSummaryTableModel* model() const { return m_model; }
    CDeviationHistogram* histogram() const { return m_histogram; }

private:
    QWidget* buildFigures();
    QLabel* addFigure(class QFormLayout* form, const char* label, const char* objectName);

    const CSondrelDoc& m_doc;
    ProjectSummary m_summary;
    CSummaryTableModel* m_model;
    QTableView* m_table;
    CDeviationHistogram* m_histogram;
};
