/*
 * Lets the user pick one of two preset acceptance rules or build a custom one, and keeps the
 * confirmed rule in m_rule. The constructor stacks three parts (presets, custom form, buttons),
 * then shows the incoming rule. Toggling a preset, the fixed-tolerance button or the resample box
 * reruns applyEnablingRule, so only controls that matter stay editable. controlValues reads the
 * controls back into a rule. saveTo and accept check that rule with refuseProblem before writing
 * it to a file or to the program's setting, while loadFrom sends a file's rule into the controls
 * through showRule. Percentages appear with one decimal and are stored as whole permille.
 */
#include "AcceptanceRuleDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "document/AcceptanceRuleFile.h"
#include "document/AcceptanceRuleSetting.h"
#include "platform/commands/CommandServices.h"
#include "platform/prompt/Prompt.h"

namespace {

// Qt file-dialog filter with two entries separated by ";;", rule files first so they are the
// initial choice.
const char* const kRuleFilter = "验收规则文件 (*.rule);;所有文件 (*)";

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// Percent to permille, rounded to the nearest whole number: 92.5 % gives 925 and 80.0 % gives 800.
int32_t permilleOf(const QDoubleSpinBox* box)
{
    return int32_t(std::lround(box->value() * 10.0));
}

// The object name lets the button be found by name with findChild.
QRadioButton* radio(const char* label, const char* objectName)
{
    auto* button = new QRadioButton(QString::fromUtf8(label));
    button->setObjectName(QString::fromUtf8(objectName));
    return button;
}

// One decimal over 0 to 100 % matches the permille resolution that permilleOf converts to, so no
// shown value is lost in storage.
QDoubleSpinBox* percentBox(const char* objectName)
{
    auto* box = new QDoubleSpinBox;
    box->setObjectName(QString::fromUtf8(objectName));
    box->setDecimals(1);
    box->setRange(0.0, 100.0);
    box->setSuffix(QStringLiteral(" %"));
    return box;
}

// Both bounds are inclusive. Callers pass 0..max for the plus side and -max..0 for the minus side.
QSpinBox* millimetreBox(int lowest, int highest, const char* objectName)
{
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromUtf8(objectName));
    box->setRange(lowest, highest);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

}  // namespace

CAcceptanceRuleDlg::CAcceptanceRuleDlg(const AcceptanceRule& rule, const CommandServices& services, QWidget* parent)
    : QDialog(parent), m_services(services), m_rule(rule)
{
    setObjectName(QStringLiteral("acceptanceRuleDialog"));
    setWindowTitle(QStringLiteral("验收规则"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(buildPresets());
    column->addWidget(buildCustom());
    column->addWidget(buildButtons());
    // showRule must come after all three parts are built, because it sets controls in both groups
    // and then calls applyEnablingRule, which reads them all.
    showRule(rule);
}

QWidget* CAcceptanceRuleDlg::buildPresets()
{
    auto* group = new QGroupBox(QStringLiteral("规则"));
    auto* column = new QVBoxLayout(group);
    m_perPoint = radio("逐点判定（按构件允许偏差，合格点率 ≥ 90%）", "presetPerPoint");
    m_gb = radio("GB 50204-2015 附录F 板厚（+10mm/−5mm，按板均值判定，合格率 ≥ 80%，70% 起复检）", "presetGb50204");
    m_custom = radio("自定义", "presetCustom");
    m_combined = new QCheckBox(QStringLiteral("含复检（两次抽样合计）"));
    m_combined->setObjectName(QStringLiteral("combined"));
    // The button group is exclusive, so checking one preset unchecks the others. Each toggle,
    // whether on or off, reruns the enabling rule.
    auto* kinds = new QButtonGroup(group);
    for (QRadioButton* b : {m_perPoint, m_gb, m_custom}) {
        kinds->addButton(b);
        column->addWidget(b);
        connect(b, &QRadioButton::toggled, this, &CAcceptanceRuleDlg::applyEnablingRule);
    }
    column->addWidget(m_combined);
    return group;
}

QGroupBox* CAcceptanceRuleDlg::buildCustom()
{
    m_customGroup = new QGroupBox(QStringLiteral("自定义规则"));
    auto* form = new QFormLayout(m_customGroup);
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("ruleName"));
    m_name->setPlaceholderText(QStringLiteral("自定义"));
    form->addRow(QStringLiteral("名称："), m_name);

    m_ownTolerance = radio("按构件允许偏差", "toleranceComponents");
    m_fixed = radio("固定：", "toleranceFixed");
    // With these ranges the upper deviation can never be negative and the lower one never
    // positive.
    m_plus = millimetreBox(0, AcceptanceRule::kMaxTolerance, "plus");
    m_plus->setPrefix(QStringLiteral("+"));
    m_minus = millimetreBox(-AcceptanceRule::kMaxTolerance, 0, "minus");
    auto* tolerance = new QHBoxLayout;
    tolerance->addWidget(m_ownTolerance);
    tolerance->addWidget(m_fixed);
    tolerance->addWidget(m_plus);
    tolerance->addWidget(new QLabel(QStringLiteral("/")));
    tolerance->addWidget(m_minus);
    tolerance->addStretch();
    // All radio buttons in this form share the group box as parent, so without separate button
    // groups they would be mutually exclusive across rows. Each QButtonGroup makes one row
    // exclusive on its own.
    auto* toleranceGroup = new QButtonGroup(m_customGroup);
    toleranceGroup->addButton(m_ownTolerance);
    toleranceGroup->addButton(m_fixed);
    form->addRow(QStringLiteral("允许偏差："), tolerance);

    m_eachPoint = radio("逐点", "judgedPoint");
    m_slabMean = radio("板均值（构件各测点的平均值）", "judgedSlab");
    auto* judged = new QHBoxLayout;
    judged->addWidget(m_eachPoint);
    judged->addWidget(m_slabMean);
    judged->addStretch();
    auto* judgedGroup = new QButtonGroup(m_customGroup);
    judgedGroup->addButton(m_eachPoint);
    judgedGroup->addButton(m_slabMean);
    form->addRow(QStringLiteral("判定值："), judged);

    m_pass = percentBox("passRate");
    // Raising the minimum keeps the pass rate above zero: 0.1 % is 1 permille.
    m_pass->setMinimum(0.1);
    form->addRow(QStringLiteral("合格率 ≥"), m_pass);
    m_resample = new QCheckBox(QStringLiteral("复检：合格率自"));
    m_resample->setObjectName(QStringLiteral("resampleBand"));
    m_resampleFrom = percentBox("resampleFrom");
    auto* band = new QHBoxLayout;
    band->addWidget(m_resample);
    band->addWidget(m_resampleFrom);
    band->addWidget(new QLabel(QStringLiteral("起至合格率以下需复检")));
    band->addStretch();
    // An empty label, because the checkbox's own text starts the row.
    form->addRow(QString(), band);
    // Only these two custom-form buttons enable other controls. m_ownTolerance needs no connection
    // because unchecking it toggles m_fixed in the same group.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{m_fixed, m_resample})
        connect(b, &QAbstractButton::toggled, this, &CAcceptanceRuleDlg::applyEnablingRule);
    return m_customGroup;
}

QWidget* CAcceptanceRuleDlg::buildButtons()
{
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    QPushButton* load = box->addButton(QStringLiteral("读取规则文件..."), QDialogButtonBox::ActionRole);
    QPushButton* save = box->addButton(QStringLiteral("保存规则文件..."), QDialogButtonBox::ActionRole);
    load->setObjectName(QStringLiteral("loadRule"));
    save->setObjectName(QStringLiteral("saveRule"));
    // Turning off auto-default keeps the file buttons from becoming the dialog's default, so Enter
    // still goes to OK.
    for (QPushButton* b : {load, save})
        b->setAutoDefault(false);
    connect(load, &QPushButton::clicked, this, &CAcceptanceRuleDlg::chooseAndLoad);
    connect(save, &QPushButton::clicked, this, &CAcceptanceRuleDlg::chooseAndSave);
    // accepted goes to the overridden accept, which validates and remembers the rule before the
    // dialog closes.
    connect(box, &QDialogButtonBox::accepted, this, &CAcceptanceRuleDlg::accept);
    connect(box, &QDialogButtonBox::rejected, this, &CAcceptanceRuleDlg::reject);
    return box;
}

// Kind::Custom, and any value outside the switch, maps to m_custom.
QRadioButton* CAcceptanceRuleDlg::presetButton(AcceptanceRule::Kind kind) const
{
    switch (kind) {
    case AcceptanceRule::Kind::PerPoint: return m_perPoint;
    case AcceptanceRule::Kind::Gb50204: return m_gb;
    case AcceptanceRule::Kind::Custom: break;
    }
    return m_custom;
}

// The custom form shows the rule that was chosen, so that a preset can be
// taken as the start of a custom rule.
void CAcceptanceRuleDlg::showRule(const AcceptanceRule& rule)
{
    presetButton(rule.kind)->setChecked(true);
    m_combined->setChecked(rule.combined);
    m_name->setText(text(rule.name));
    (rule.tolerance == AcceptanceRule::Tolerance::Fixed ? m_fixed : m_ownTolerance)->setChecked(true);
    const AcceptanceRule gb = AcceptanceRule::gb50204();
    const bool fixed = rule.tolerance == AcceptanceRule::Tolerance::Fixed;
    // When the tolerance comes from the components, the rule's plus and minus carry no meaning, so
    // the fixed boxes get the gb50204 preset's values instead.
    m_plus->setValue(fixed ? rule.plus : gb.plus);
    m_minus->setValue(fixed ? rule.minus : gb.minus);
    (rule.judged == AcceptanceRule::Judged::SlabMean ? m_slabMean : m_eachPoint)->setChecked(true);
    // Permille back to percent: 900 shows as 90.0 %.
    m_pass->setValue(rule.passPermille / 10.0);
    m_resample->setChecked(rule.resampleBand);
    // With the band off, the box shows the preset's start value rather than the rule's, which
    // controlValues sets to 0.
    m_resampleFrom->setValue((rule.resampleBand ? rule.resamplePermille : gb.resamplePermille) / 10.0);
    applyEnablingRule();
}

AcceptanceRule CAcceptanceRuleDlg::controlValues() const
{
    // Presets ignore the custom form. Per-point returns its factory rule whatever the controls
    // say, and the gb50204 preset reads only the combined box.
    if (m_perPoint->isChecked())
        return AcceptanceRule::perPoint();
    if (m_gb->isChecked())
        return AcceptanceRule::gb50204(m_combined->isChecked());
    AcceptanceRule rule;
    rule.kind = AcceptanceRule::Kind::Custom;
    rule.name = m_name->text().trimmed().toStdString();
    rule.tolerance = m_fixed->isChecked() ? AcceptanceRule::Tolerance::Fixed : AcceptanceRule::Tolerance::Components;
    // Plus and minus are copied only for fixed tolerance. Otherwise they keep the values of a
    // default-constructed AcceptanceRule.
    if (rule.tolerance == AcceptanceRule::Tolerance::Fixed) {
        rule.plus = m_plus->value();
        rule.minus = m_minus->value();
    }
    rule.judged = m_slabMean->isChecked() ? AcceptanceRule::Judged::SlabMean : AcceptanceRule::Judged::Point;
    rule.passPermille = permilleOf(m_pass);
    rule.resampleBand = m_resample->isChecked();
    // With the band off the permille is forced to 0, so a disabled box's leftover value never
    // reaches the rule.
    rule.resamplePermille = rule.resampleBand ? permilleOf(m_resampleFrom) : 0;
    rule.combined = m_combined->isChecked();
    return rule;
}

void CAcceptanceRuleDlg::applyEnablingRule()
{
    const bool custom = m_custom->isChecked();
    m_customGroup->setEnabled(custom);
    // The combined box applies to the gb50204 preset and custom rules only.
    m_combined->setEnabled(!m_perPoint->isChecked());
    m_plus->setEnabled(m_fixed->isChecked());
    m_minus->setEnabled(m_fixed->isChecked());
    m_resampleFrom->setEnabled(m_resample->isChecked());
}

bool CAcceptanceRuleDlg::refuseProblem(const AcceptanceRule& rule)
{
    // An empty problem text means the rule passes. Any other text is shown to the user, and the
    // caller abandons its save or OK.
    const std::string problem = rule.problem();
    if (problem.empty())
        return false;
    Prompt::notice(this, text(problem));
    return true;
}

bool CAcceptanceRuleDlg::loadFrom(const QString& path)
{
    // Any read error rejects the whole file: the reasons are listed one per line and the controls
    // stay as they were.
    const AcceptanceRuleFile::Reading reading = AcceptanceRuleFile::read(path.toStdString());
    if (!reading.ok()) {
        QStringList reasons;
        for (const std::string& e : reading.errors)
            reasons << text(e);
        Prompt::notice(this, QStringLiteral("无法读取规则文件 %1：\n%2").arg(path, reasons.join(QLatin1Char('\n'))));
        return false;
    }
    showRule(reading.rule);
    return true;
}

bool CAcceptanceRuleDlg::saveTo(const QString& path)
{
    // Saves what the controls say now, not m_rule, so an edit can be written to a file before or
    // without pressing OK.
    const AcceptanceRule rule = controlValues();
    if (refuseProblem(rule))
        return false;
    std::string error;
    if (!AcceptanceRuleFile::write(path.toStdString(), rule, &error)) {
        Prompt::notice(this, QStringLiteral("无法保存规则文件 %1：\n%2").arg(path, text(error)));
        return false;
    }
    return true;
}

void CAcceptanceRuleDlg::chooseAndLoad()
{
    CFileChooser::Request request;
    request.nameFilter = QString::fromUtf8(kRuleFilter);
    const QString path = m_services.files.choose(this, request);
    // On an empty path nothing is read and the controls stay unchanged.
    if (!path.isEmpty())
        loadFrom(path);
}

void CAcceptanceRuleDlg::chooseAndSave()
{
    CFileChooser::Request request;
    request.save = true;
    request.nameFilter = QString::fromUtf8(kRuleFilter);
    request.defaultSuffix = QStringLiteral("rule");
    // The suffix is added when the user types a name without one.
    request.proposedName = QStringLiteral("验收规则.rule");
    const QString path = m_services.files.choose(this, request);
    if (!path.isEmpty())
        saveTo(path);
}

// The rule is put in force even when it cannot be remembered: the user is
// told that it holds for this run only.
void CAcceptanceRuleDlg::accept()
{
    // m_rule changes only after the rule passes the check. A failed setting save only warns, and
    // the dialog still closes as Accepted.
    const AcceptanceRule rule = controlValues();
    if (refuseProblem(rule))
        return;
    std::string error;
    if (!AcceptanceRuleSetting::save(rule, &error))
        Prompt::notice(this, QStringLiteral("验收规则未能保存，仅本次运行有效：\n%1").arg(text(error)));
    m_rule = rule;
    QDialog::accept();
}

bool CAcceptanceRuleDlg::run()
{
    // The dialog runs through the services' runner rather than QDialog::exec directly. Only the
    // Accepted result counts as a chosen rule.
    return m_services.exec(*this) == QDialog::Accepted;
}
