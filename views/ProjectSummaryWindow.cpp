/*
 * Builds a top-level window with a row of labelled figures above a vertical splitter that holds
 * the component table and the deviation histogram. The figure labels are found again by object
 * name, so the names given in buildFigures and the ones looked up in refresh must match. refresh
 * rebuilds the summary from the document and its acceptance rule and fills the figures. It then
 * hands the summary to the table model, which resets the rows to document order, so refresh
 * applies the header's sort indicator again. The table's scroll position is saved before the model
 * is reset and restored after sorting.
 */
#include "ProjectSummaryWindow.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "DeviationHistogram.h"
#include "SummaryTableModel.h"
#include "document/SondrelDoc.h"

namespace {

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

QString toleranceText(const AcceptanceRule& rule)
{
    if (rule.tolerance == AcceptanceRule::Tolerance::Components)
        return QStringLiteral("按构件允许偏差");
    // The minus value is negated for display: plus 5 and minus −3 give "+5mm/−3mm", and a minus of
    // zero shows as a bare "0" with no sign.
    return QStringLiteral("+%1mm/%2mm").arg(rule.plus).arg(rule.minus == 0 ? QStringLiteral("0") : QStringLiteral("−%1").arg(-rule.minus));
}

}  // namespace

CProjectSummaryWindow::CProjectSummaryWindow(const CSondrelDoc& doc, QWidget* parent)
    : QWidget(parent, Qt::Window), m_doc(doc), m_model(new CSummaryTableModel(doc, this)),
      m_table(new QTableView), m_histogram(new CDeviationHistogram)
{
    setObjectName(QStringLiteral("projectSummaryWindow"));
    setWindowTitle(QStringLiteral("项目汇总"));
    m_table->setObjectName(QStringLiteral("summaryTable"));
    m_table->setModel(m_model);
    m_table->setSortingEnabled(true);
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);  // document order until a header is clicked
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->setDefaultSectionSize(20);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Fixed widths: measuring the contents of tens of thousands of rows
    // would cost more than the whole table.
    const int widths[] = {110, 150, 78, 64, 84, 78, 78, 90, 60};
    // The widths array has one entry per column and ColumnCount is 9, so a new column needs a
    // width here too.
    for (int c = 0; c < CSummaryTableModel::ColumnCount; ++c)
        m_table->setColumnWidth(c, widths[c]);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(m_table);
    split->addWidget(m_histogram);
    // Equal stretch factors split the spare height evenly between the table and the histogram.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(buildFigures());
    // Only the splitter stretches, so the figures keep their natural height.
    column->addWidget(split, 1);
    resize(900, 700);
}

// The object name is the key that figure() searches for later, and the value text can be selected
// so a figure can be copied.
QLabel* CProjectSummaryWindow::addFigure(QFormLayout* form, const char* label, const char* objectName)
{
    auto* value = new QLabel;
    value->setObjectName(QString::fromUtf8(objectName));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(QString::fromUtf8(label), value);
    return value;
}

QWidget* CProjectSummaryWindow::buildFigures()
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    addFigure(left, "验收规则：", "ruleName");
    addFigure(left, "允许偏差：", "tolerance");
    addFigure(left, "检测板数 / 合格板数：", "slabs");
    addFigure(right, "测点数 / 合格测点数：", "points");
    addFigure(right, "合格率：", "rate");
    addFigure(right, "结论：", "verdict");
    row->addLayout(left, 1);
    row->addLayout(right, 1);
    return box;
}

QLabel* CProjectSummaryWindow::figure(const char* objectName) const
{
    // findChild searches by object name and gives null for a name that buildFigures did not set;
    // refresh uses the result without checking it.
    return findChild<QLabel*>(QString::fromUtf8(objectName));
}

void CProjectSummaryWindow::refresh()
{
    // The whole summary is rebuilt on every call, under whatever rule the document holds at that
    // moment.
    m_summary = ProjectSummary::of(m_doc, m_doc.acceptanceRule());
    const AcceptanceRule& rule = m_summary.rule;
    // Under a slab-mean rule the rate counts slabs, otherwise points; this only chooses the suffix
    // after the rate text.
    const bool slabs = rule.judged == AcceptanceRule::Judged::SlabMean;
    figure("ruleName")->setText(fromUtf8(rule.title()));
    figure("tolerance")->setText(toleranceText(rule));
    figure("slabs")->setText(QStringLiteral("%1 / %2").arg(m_summary.slabs).arg(m_summary.passingSlabs));
    figure("points")->setText(QStringLiteral("%1 / %2").arg(m_summary.points).arg(m_summary.passingPoints));
    figure("rate")->setText(fromUtf8(m_summary.rateText()) + (slabs ? QStringLiteral("%（按板）") : QStringLiteral("%（按测点）")));
    QLabel* verdict = figure("verdict");
    verdict->setText(QString::fromUtf8(m_summary.verdictText()));
    // Pass shows green, Resample shows amber, and every other verdict shows red.
    const char* colour = m_summary.verdict == AcceptanceRule::Verdict::Pass       ? "#008000"
                         : m_summary.verdict == AcceptanceRule::Verdict::Resample ? "#b07000"
                                                                                   : "#c00000";
    verdict->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;").arg(QString::fromLatin1(colour)));
    // The rows keep the order and the place the user chose.
    const int scrolled = m_table->verticalScrollBar()->value();
    m_model->setSummary(m_summary);
    const QHeaderView* header = m_table->horizontalHeader();
    // A section of −1, as set in the constructor, means document order; setSummary has already
    // restored that order, so only a real column needs sorting again.
    if (header->sortIndicatorSection() >= 0 && header->sortIndicatorSection() < CSummaryTableModel::ColumnCount)
        m_model->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    // The saved position is set after both the reset and the re-sort, so the view returns to the
    // same place in the new rows.
    m_table->verticalScrollBar()->setValue(scrolled);
    m_histogram->showSummary(m_summary);
}
