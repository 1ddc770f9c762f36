#include "ParameterView.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/gbk/GbkCodec.h"
#include "document/ProjectSummary.h"
#include "document/SondrelDoc.h"
#include "platform/forms/FieldValidation.h"
#include "platform/forms/GbkLengthValidator.h"

namespace {

enum Field {
    Design = 1003, Plus = 1004, Minus = 1005, Mean = 1006, Maximum = 1007, Minimum = 1008,
    Rate = 1009, MaxDeviation = 1010, Count = 1011, Description = 1012, MinDeviation = 1013,
    OverRate = 1014, UnderRate = 1015, Judgement = 1017
};
constexpr int kLimit = 500;
// Rows and gaps small enough that every field fits the upper row of the
// default window (465 pixels) without scrolling.
constexpr int kRowHeight = 22;
constexpr int kRowGap = 3;
constexpr int kDescriptionBytes = 255;
constexpr int kEditable[] = {Description, Design, Plus, Minus};
constexpr int kFigures[] = {Mean, Maximum, Minimum, MaxDeviation, MinDeviation, Count, Rate, OverRate, UnderRate};

QString gbkToText(std::string_view gbk)
{
    return QString::fromStdString(GbkCodec::toUtf8(gbk));
}

}  // namespace

CParameterView::CParameterView(CSondrelDoc& doc, QWidget* parent) : QScrollArea(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("parameterPanel"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setWidget(buildForm());
    resize(100, 400);
}

QLineEdit* CParameterView::addField(QFormLayout* form, int id, const char* label, bool editable)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("field%1").arg(id));
    edit->setReadOnly(!editable);
    edit->setFixedHeight(kRowHeight);
    if (!editable) {
        // Figures look like what they are: shown, not typed in.
        QPalette figures = edit->palette();
        figures.setColor(QPalette::Base, figures.color(QPalette::Window));
        edit->setPalette(figures);
        edit->setFocusPolicy(Qt::ClickFocus);
    }
    form->addRow(QString::fromUtf8(label), edit);
    m_fields[id - 1000] = edit;
    return edit;
}

QFormLayout* CParameterView::compactForm(QGroupBox* group)
{
    auto* form = new QFormLayout(group);
    form->setContentsMargins(6, 2, 6, 4);
    form->setVerticalSpacing(kRowGap);
    form->setHorizontalSpacing(4);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    return form;
}

QWidget* CParameterView::buildForm()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(2);
    auto* requirements = new QGroupBox(QStringLiteral("构件要求"));
    QFormLayout* reqForm = compactForm(requirements);
    QLineEdit* description = addField(reqForm, Description, "描述信息：", true);
    description->setMaxLength(kDescriptionBytes);
    description->setValidator(new GbkLengthValidator(kDescriptionBytes, description));
    addField(reqForm, Design, "设计值(mm)：", true);
    addField(reqForm, Plus, "允许正偏差(mm)：", true);
    addField(reqForm, Minus, "允许负偏差(mm)：", true);
    m_apply = new QPushButton(QStringLiteral("确定"));
    m_apply->setObjectName(QStringLiteral("button1016"));
    m_apply->setAutoDefault(false);
    m_apply->setFixedHeight(kRowHeight);
    connect(m_apply, &QPushButton::clicked, this, &CParameterView::apply);
    reqForm->addRow(QString(), m_apply);
    auto* results = new QGroupBox(QStringLiteral("测试结果"));
    QFormLayout* resForm = compactForm(results);
    addField(resForm, Mean, "平均值(mm)：", false);
    addField(resForm, Maximum, "最大值(mm)：", false);
    addField(resForm, Minimum, "最小值(mm)：", false);
    addField(resForm, MaxDeviation, "最大正偏差：", false);
    addField(resForm, MinDeviation, "最大负偏差：", false);
    auto* summary = new QGroupBox(QStringLiteral("结果统计"));
    QFormLayout* sumForm = compactForm(summary);
    addField(sumForm, Count, "测点数：", false);
    addField(sumForm, Rate, "合格率：", false);
    addField(sumForm, OverRate, "正偏差超标率：", false);
    addField(sumForm, UnderRate, "负偏差超标率：", false);
    addField(sumForm, Judgement, "判定：", false);
    sumForm->setRowVisible(field(Judgement), false);
    m_summaryForm = sumForm;
    column->addWidget(requirements);
    column->addWidget(results);
    column->addWidget(summary);
    column->addStretch();
    m_apply->setEnabled(false);
    return page;
}

// Enter pressed anywhere in the panel reaches here: the fields and the
// button pass it on to their parents.
void CParameterView::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_apply->isEnabled())
        apply();
    QScrollArea::keyPressEvent(event);
}

QLineEdit* CParameterView::field(int id) const
{
    return id >= 1000 && id < 1018 ? m_fields[id - 1000] : nullptr;
}

void CParameterView::onUpdate()
{
    if (m_doc.hasCurrent()) {
        const ComponentRecord& c = m_doc.component(m_doc.selection().current);
        m_description = std::string(c.descriptionBytes());
        m_design = c.design;
        m_plus = c.plusDeviation;
        m_minus = c.minusDeviation;
        showMembers();
    } else {
        for (int id : kEditable)
            field(id)->clear();
    }
    showStatistics();
    m_apply->setEnabled(m_doc.hasCurrent());
}

void CParameterView::showMembers()
{
    field(Description)->setText(gbkToText(m_description));
    m_shownDescription = field(Description)->text();
    field(Description)->setCursorPosition(0);  // a long description shows its beginning
    field(Design)->setText(QString::number(m_design));
    field(Plus)->setText(QString::number(m_plus));
    field(Minus)->setText(QString::number(m_minus));
}

void CParameterView::showStatistics()
{
    ComponentStatistics s;
    if (!m_doc.statistics(m_doc.selection().current, s)) {
        for (int id : kFigures)
            field(id)->clear();
        field(Judgement)->clear();
        m_summaryForm->setRowVisible(field(Judgement), false);
        return;
    }
    field(Mean)->setText(QString::number(s.truncatedMean()));
    field(Rate)->setText(QString::asprintf("%0.1f%%", double(s.qualifiedRate)));
    field(OverRate)->setText(QString::asprintf("%0.1f%%", double(s.overRate)));
    field(UnderRate)->setText(QString::asprintf("%0.1f%%", double(s.underRate)));
    field(Maximum)->setText(QString::number(s.maximum));
    field(Minimum)->setText(QString::number(s.minimum));
    field(MaxDeviation)->setText(QString::number(s.maxDeviation));
    field(MinDeviation)->setText(QString::number(s.minDeviation));
    field(Count)->setText(QString::number(s.count));
    showJudgement();
}

// Under the default rule the panel is as it always was. Under another rule
// the rates count the points within, over and under the rule's tolerance, and one more row
// gives the verdict the project summary gives this component, after the
// slab's mean under a slab rule (one row, so that the panel still fits the
// upper row of the default window).
void CParameterView::showJudgement()
{
    const AcceptanceRule& rule = m_doc.acceptanceRule();
    const bool ruled = rule.kind != AcceptanceRule::Kind::PerPoint;
    m_summaryForm->setRowVisible(field(Judgement), ruled);
    if (!ruled)
        return;
    const ProjectSummary::Line line = ProjectSummary::lineOf(m_doc, m_doc.selection().current, rule);
    if (!line.judged()) {
        field(Judgement)->setText(QStringLiteral("无测点"));
        field(Rate)->clear();
        return;
    }
    field(Rate)->setText(QString::fromStdString(rule.rateText(line.passingPoints, line.points)) + QStringLiteral("%"));
    const ComponentRecord& component = m_doc.component(m_doc.selection().current);
    const AcceptanceRule::Limits limits = rule.limitsOf(component);
    const ComponentStatistics s = ComponentStatistics::of(component, {limits.lower, limits.upper});
    field(OverRate)->setText(QString::asprintf("%0.1f%%", double(s.overRate)));
    field(UnderRate)->setText(QString::asprintf("%0.1f%%", double(s.underRate)));
    const QString verdict = line.passes ? QStringLiteral("合格") : QStringLiteral("不合格");
    if (rule.judged == AcceptanceRule::Judged::SlabMean)
        field(Judgement)->setText(QStringLiteral("均值 %1 %2").arg(QString::number(line.mean(), 'f', 2), verdict));
    else
        field(Judgement)->setText(verdict);
}

// Reads the fields in order; the first that fails ends the reading, the
// later ones keep their previous values.
// Returns false when the description holds a character GBK cannot hold:
// the typed text then stays in its field for the user to mend.
bool CParameterView::readFields()
{
    const bool numbers = FieldValidation::readInt(this, field(Design), 0, kLimit, m_design)
                         && FieldValidation::readInt(this, field(Plus), 0, kLimit, m_plus)
                         && FieldValidation::readInt(this, field(Minus), -kLimit, 0, m_minus);
    // A description left as shown is kept as read, even one the field cannot
    // reproduce byte for byte (a full field without its terminating NUL).
    if (!numbers || !descriptionEdited()
        || FieldValidation::readText(this, field(Description), kDescriptionBytes, m_description,
                                     QStringLiteral("描述信息")))
        return true;
    return FieldValidation::unholdableAt(field(Description)->text()) < 0;
}

bool CParameterView::descriptionEdited() const
{
    return field(Description)->text() != m_shownDescription;
}

void CParameterView::apply()
{
    const bool edited = descriptionEdited();
    const bool descriptionHeld = readFields();
    QLineEdit* description = field(Description);
    const QString typed = description->text();
    const int selectedFrom = description->selectionStart();
    const int selected = int(description->selectedText().size());
    if (edited)
        m_description = FieldValidation::clampGbk(m_description, kDescriptionBytes);
    m_design = std::clamp(m_design, 0, kLimit);
    m_plus = std::clamp(m_plus, 0, kLimit);
    m_minus = std::clamp(m_minus, -kLimit, 0);
    showMembers();
    m_doc.applyRequirements(m_description, m_design, m_plus, m_minus);
    if (!descriptionHeld) {
        description->setText(typed);
        description->setSelection(selectedFrom, selected);
        description->setFocus();
    }
}
