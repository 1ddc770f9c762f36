/*
 * Shows one checkable line per component record, with its name converted from GBK to UTF-8, and
 * colours the lines by slab verdict when the acceptance rule judges slab means. Selection changes,
 * clicks and check toggles all go to onSelectionChange, which moves the document's current
 * component, copies the check marks into the document, then emits stateChanged and, if any flag
 * changed, checksChanged. m_busy is shared by rebuild, highlightLine and onSelectionChange, so
 * list changes made by code do not feed back into the document.
 */
#include "WorkSpaceDlg.h"

#include <QColor>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>

#include "CheckListBox.h"
#include "platform/gbk/GbkCodec.h"
#include "document/ProjectSummary.h"
#include "document/SondrelDoc.h"

CWorkSpaceDlg::CWorkSpaceDlg(CSondrelDoc& doc, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_list(new CCheckListBox(this)),
      m_checkAll(new QPushButton(QStringLiteral("√"), this)), m_clearAll(new QPushButton(QStringLiteral("□"), this))
{
    setObjectName(QStringLiteral("componentPanel"));
    m_list->setObjectName(QStringLiteral("componentList"));
    m_checkAll->setObjectName(QStringLiteral("checkAll"));
    m_clearAll->setObjectName(QStringLiteral("clearAll"));
    // The selection, not the focus line, signals a change: a Ctrl+click moves
    // the focus line on press but toggles the highlight only on release.
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CWorkSpaceDlg::onSelectionChange);
    // A click that leaves the selection unchanged still reaches the handler through this
    // connection.
    connect(m_list, &QListWidget::itemClicked, this, &CWorkSpaceDlg::onSelectionChange);
    connect(m_list, &CCheckListBox::checksToggled, this, &CWorkSpaceDlg::onSelectionChange);
    connect(m_checkAll, &QPushButton::clicked, this, &CWorkSpaceDlg::checkAll);
    connect(m_clearAll, &QPushButton::clicked, this, &CWorkSpaceDlg::clearAll);
    resize(200, 400);
}

void CWorkSpaceDlg::rebuild()
{
    // Clearing and refilling the list raises selection signals; the guard keeps them from
    // resetting the document's current component.
    const QScopedValueRollback<bool> guard(m_busy, true);
    m_list->clear();
    for (int32_t i = 0; i < m_doc.componentCount(); ++i) {
        const ComponentRecord& c = m_doc.component(i);
        m_list->addLine(QString::fromStdString(GbkCodec::toUtf8(c.nameBytes())), c.checkFlag != 0);
    }
    m_verdictsShown = true;  // the new lines carry no verdict yet
    showVerdicts();
    if (isEnabled() && m_doc.hasCurrent())
        highlightLine(m_doc.selection().current);
}

void CWorkSpaceDlg::showVerdicts()
{
    const AcceptanceRule& rule = m_doc.acceptanceRule();
    const bool slabs = rule.judged == AcceptanceRule::Judged::SlabMean;
    // Under other rules, the loop runs only once after verdicts were shown, to reset colour and
    // tip to empty values; later calls return here.
    if (!slabs && !m_verdictsShown)
        return;
    m_verdictsShown = slabs;
    // The smaller count bounds the loop when the list and the document differ, e.g. 5 lines and 4
    // components colour only 4 lines.
    const int lines = std::min(m_list->count(), int(m_doc.componentCount()));
    for (int i = 0; i < lines; ++i) {
        QVariant colour;
        QVariant tip;
        if (slabs) {
            const ProjectSummary::Line line = ProjectSummary::lineOf(m_doc, i, rule);
            if (!line.judged()) {
                colour = QColor(128, 128, 128);
                tip = QStringLiteral("无测点");
            } else {
                colour = line.passes ? QColor(0, 128, 0) : QColor(210, 0, 0);
                tip = QStringLiteral("板均值 %1 mm：%2")
                          .arg(QString::number(line.mean(), 'f', 2), line.passes ? QStringLiteral("合格") : QStringLiteral("不合格"));
            }
        }
        QListWidgetItem* it = m_list->item(i);
        // Writing only on a difference avoids needless item updates on repeated calls.
        if (it->data(Qt::ForegroundRole) != colour)
            it->setData(Qt::ForegroundRole, colour);
        if (it->data(Qt::ToolTipRole) != tip)
            it->setData(Qt::ToolTipRole, tip);
    }
}

void CWorkSpaceDlg::highlightLine(int line)
{
    // Without the guard, this selection would reach onSelectionChange and be written back to the
    // document.
    const QScopedValueRollback<bool> guard(m_busy, true);
    if (QListWidgetItem* it = m_list->item(line))
        it->setSelected(true);
}

void CWorkSpaceDlg::setCheckMark(int line, bool checked)
{
    m_list->setChecked(line, checked);
}

std::vector<int32_t> CWorkSpaceDlg::highlightedLines() const
{
    std::vector<int32_t> lines;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            lines.push_back(i);
    return lines;
}

std::vector<bool> CWorkSpaceDlg::marks() const
{
    std::vector<bool> marks(static_cast<std::size_t>(m_list->count()));
    for (int i = 0; i < m_list->count(); ++i)
        marks[static_cast<std::size_t>(i)] = m_list->isChecked(i);
    return marks;
}

void CWorkSpaceDlg::onSelectionChange()
{
    // Returns during rebuild, highlightLine or a nested call made while this handler runs.
    if (m_busy)
        return;
    const QScopedValueRollback<bool> guard(m_busy, true);
    const int line = m_list->currentRow();
    // currentRow is -1 when there is no current item, so the document stays as it is; a new line
    // resets the point selection and scroll position.
    if (line >= 0 && line != m_doc.selection().current) {
        m_doc.selection().selectedPoint = -1;
        m_doc.selection().firstVisible = 0;
        m_doc.selection().current = line;
        m_doc.notifyChanged();
    }
    // Sync runs on every call, so toggled marks reach the document even when the focus line stays
    // put.
    const bool checksChanged = m_doc.syncCheckMarks(marks());
    emit stateChanged();
    if (checksChanged)
        emit this->checksChanged();
}

void CWorkSpaceDlg::setAll(bool checked)
{
    // An empty list returns without emitting any signal.
    if (m_list->count() == 0)
        return;
    for (int i = 0; i < m_list->count(); ++i)
        m_list->setChecked(i, checked);
    // Calling the handler after the loop syncs all the new marks in one pass.
    onSelectionChange();
}

void CWorkSpaceDlg::checkAll()
{
    setAll(true);
}

void CWorkSpaceDlg::clearAll()
{
    setAll(false);
}

void CWorkSpaceDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    // The bottom 27 pixels hold the two 20-pixel buttons, 3 pixels above the bottom edge; the
    // clamp keeps the height at 0 or above for small panels.
    m_list->setGeometry(0, 0, w, std::max(h - 27, 0));
    m_checkAll->setGeometry(w - 27, h - 23, 20, 20);
    m_clearAll->setGeometry(w - 57, h - 23, 20, 20);
}

// The panel keeps a double click on its own background: only the bar's
// margins around it float or dock the bar.
void CWorkSpaceDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}
