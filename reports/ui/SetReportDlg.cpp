/*
 * Builds the report parameters dialog at fixed dialog-unit positions: twelve text edits laid out
 * from kTextFields, the format and grade combos and two date pickers. initDialog shows the
 * defaults and lets ReportSettingsFile read the saved record along with the dates' shown text. It
 * then restores the remembered format and shows the record again. A format change takes the
 * controls into m_params before greying or enabling the ordinary-format controls. accept takes the
 * controls again and stops at the first invalid field. It then remembers the format, writes the
 * settings file and closes; a failed write only gives a notice.
 */
#include "SetReportDlg.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "platform/commands/CommandServices.h"
#include "platform/gbk/GbkCodec.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/DialogUnits.h"
#include "platform/forms/FieldValidation.h"
#include "platform/forms/GbkLengthValidator.h"
#include "platform/forms/TitleWidth.h"
#include "platform/prompt/Prompt.h"

namespace {

// Control ids, used only in object names such as "combo1063".
constexpr int kFormatList = 1063;
constexpr int kGradeList = 1030;
constexpr int kStartDate = 1031;
constexpr int kTestDate = 1032;

// Both pickers accept 1971-01-01 to 2037-01-01.
const QDate kFirstDate(ReportSettingsFile::kFirstYear, 1, 1);
const QDate kLastDate(ReportSettingsFile::kLastYear, 1, 1);

// Places in dialog units: two columns of label and control; rows 0 to 4
// inside the group above the separator, rows 5 to 7 below it. A control
// holds a project name of some fifteen Chinese characters.
constexpr int kControlWidth = 124;
constexpr int kColumnStep = 174;
constexpr int kLabelX[2] = {14, 14 + kColumnStep};
constexpr int kControlX[2] = {56, 56 + kColumnStep};
// Dialog width: 56 + 174 + 124 + 14 = 368 dialog units, which is the right column's control plus a
// 14-unit margin.
constexpr int kDialogWidth = kControlX[1] + kControlWidth + 14;

int rowY(int row)
{
    // Rows 0 to 4 step by 16 from 36 inside the group; rows 5 to 7 start at 126, below the
    // separator at 116. For example, row 2 gives 68 and row 6 gives 142.
    return row < 5 ? 36 + 16 * row : 126 + 16 * (row - 5);
}

QString fromGbk(const std::string& gbk)
{
    // The record keeps its texts in GBK; the edits show them converted to UTF-8 through GbkCodec.
    return QString::fromStdString(GbkCodec::toUtf8(gbk));
}

QDate toQDate(const ReportDate& d)
{
    return QDate(d.year, d.month, d.day);
}

ReportDate fromQDate(QDate d)
{
    return {d.year(), d.month(), d.day()};
}

QString fieldName(const char* label)
{
    QString name = QString::fromUtf8(label);
    // For example, "工程名称：" becomes "工程名称" for the validation message; the full-width colon is a
    // single QChar.
    name.chop(1);  // the label's colon
    return name;
}

} // namespace

// The table order is the order of m_edits and of validation, not of the layout. For example, the
// client at row 7 is checked before the testing unit at row 6.
const std::array<CSetReportDlg::TextField, 12> CSetReportDlg::kTextFields = {{
    {1003, "报告编号：", &ReportParameters::reportNumber, 25, 0, 0},
    {1004, "工程名称：", &ReportParameters::projectName, 100, 0, 1},
    {1005, "工程地址：", &ReportParameters::projectAddress, 100, 1, 0},
    {1006, "工程结构：", &ReportParameters::projectStructure, 100, 1, 1},
    {1007, "检测仪器：", &ReportParameters::testInstrument, 100, 1, 2},
    {1008, "参检人员：", &ReportParameters::personnel, 100, 1, 4},
    {1009, "检测内容：", &ReportParameters::testContent, 100, 1, 3},
    {1035, "委托单位：", &ReportParameters::client, 100, 0, 7},
    {1034, "检测单位：", &ReportParameters::testingUnit, 100, 0, 6},
    {1033, "施工单位：", &ReportParameters::constructionUnit, 100, 0, 5},
    {1036, "监理单位：", &ReportParameters::supervisionUnit, 100, 1, 5},
    {1037, "设计单位：", &ReportParameters::designUnit, 100, 1, 6},
}};

// m_params starts from the defaults, so parameters() holds a full record even before run.
CSetReportDlg::CSetReportDlg(QWidget* parent) : QDialog(parent), m_params(ReportParameters::defaults())
{
    setWindowTitle(QStringLiteral("设置报告参数"));
    QFont dialogFont(QStringLiteral("宋体"));
    dialogFont.setPointSize(10);
    // Set before buildControls, so DialogUnits measures the same font the controls use.
    setFont(dialogFont);
    buildControls();
    TitleWidth::fit(*this);
}

void CSetReportDlg::buildControls()
{
    const DialogUnits du(font());
    // Fixed size of 368 by 201 dialog units, converted with this font.
    setFixedSize(du.rect(0, 0, kDialogWidth, 201).size());
    const auto label = [this, &du](const QString& text, int x, int y) {
        (new QLabel(text, this))->move(du.point(x, y + 1));
    };

    label(QStringLiteral("报告格式："), 7, 7);
    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("combo%1").arg(kFormatList));
    m_format->addItems({QStringLiteral("普通格式"), QStringLiteral("云南格式")});
    m_format->setGeometry(du.rect(49, 7, 70, 12));

    auto* group = new QGroupBox(this);
    group->setGeometry(du.rect(7, 24, kDialogWidth - 14, 152));
    group->lower();
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(du.rect(12, 116, kDialogWidth - 24, 4));

    for (std::size_t i = 0; i < kTextFields.size(); ++i) {
        const TextField& f = kTextFields[i];
        label(QString::fromUtf8(f.label), kLabelX[f.column], rowY(f.row));
        m_edits[i] = addTextField(f, kControlX[f.column], rowY(f.row));
    }

    // The grade, start date and test date take left-column rows 2 to 4, which no text field uses.
    label(QStringLiteral("强度等级："), kLabelX[0], rowY(2));
    m_grade = new QComboBox(this);
    m_grade->setObjectName(QStringLiteral("combo%1").arg(kGradeList));
    for (const char* grade : ReportParameters::kStrengthGrades)
        m_grade->addItem(QString::fromUtf8(grade));
    m_grade->setGeometry(du.rect(kControlX[0], rowY(2), kControlWidth, 12));

    label(QStringLiteral("开工日期："), kLabelX[0], rowY(3));
    m_startDate = new DatePicker(DatePicker::Form::Short, false, this);
    m_startDate->setObjectName(QStringLiteral("date%1").arg(kStartDate));
    m_startDate->setGeometry(du.rect(kControlX[0], rowY(3), kControlWidth, 12));
    label(QStringLiteral("检测日期："), kLabelX[0], rowY(4));
    m_testDate = new DatePicker(DatePicker::Form::Long, true, this);
    m_testDate->setObjectName(QStringLiteral("date%1").arg(kTestDate));
    m_testDate->setGeometry(du.rect(kControlX[0], rowY(4), kControlWidth, 12));

    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_ok->setObjectName(QStringLiteral("button1"));
    m_ok->setGeometry(du.rect(kDialogWidth - 119, 181, 50, 14));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("button2"));
    m_cancel->setGeometry(du.rect(kDialogWidth - 59, 181, 50, 14));
    connect(m_ok, &QPushButton::clicked, this, &CSetReportDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CSetReportDlg::reject);
    // takeControls sets the format before it validates, so even a refused field leaves the new
    // format in m_params for applyEnableRule, which reads the record, not the combo.
    connect(m_format, &QComboBox::currentIndexChanged, this, [this] {
        takeControls();
        applyEnableRule();
    });
}

QLineEdit* CSetReportDlg::addTextField(const TextField& field, int x, int y)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("edit%1").arg(field.id));
    edit->setGeometry(DialogUnits(font()).rect(x, y, kControlWidth, 12));
    // The validator limits input in GBK bytes, so a 100-byte field holds about 50 Chinese
    // characters.
    edit->setValidator(new GbkLengthValidator(field.maxBytes, edit));
    return edit;
}

int CSetReportDlg::run(const CommandServices& services)
{
    initDialog();
    // initDialog runs on each call, so a reused dialog starts again from the file.
    return services.exec(*this);
}

void CSetReportDlg::initDialog()
{
    m_params = ReportParameters::defaults();
    for (DatePicker* picker : {m_startDate, m_testDate})
        picker->setRange(kFirstDate, kLastDate);
    // This first showRecord puts the defaults into the pickers, so shownDates gives readForDialog
    // their text.
    showRecord();
    std::string reason;
    const SettingsFile::Opening opening = ReportSettingsFile::readForDialog(m_params, shownDates(), &reason);
    if (const std::string message = SettingsFile::openingMessage(opening, reason); !message.empty())
        Prompt::notice(this, QString::fromStdString(message));
    // The format comes from this run's memory, not from the file.
    m_params.format = ReportParameters::rememberedFormat();
    showRecord();
    applyEnableRule();
}

void CSetReportDlg::showRecord()
{
    // A text longer than its field shows its beginning, not its end.
    for (std::size_t i = 0; i < kTextFields.size(); ++i) {
        // Each edit shows its record field through the member pointer in its table row.
        m_edits[i]->setText(fromGbk(m_params.*kTextFields[i].member));
        m_edits[i]->setCursorPosition(0);
    }
    m_grade->setCurrentIndex(ReportParameters::strengthGradeIndex(m_params.strengthGrade));
    m_startDate->setDate(toQDate(m_params.startDate));
    m_testDate->setDate(toQDate(m_params.testDate));
    // Blocked so that setting the combo does not run the format handler, which would take the
    // controls back into the record.
    const QSignalBlocker quiet(m_format);
    m_format->setCurrentIndex(m_params.format);
}

// The record takes the controls' values the way the platform's data exchange
// does: a failing field is refused with the standard message and stops it.
bool CSetReportDlg::takeControls()
{
    m_params.format = m_format->currentIndex();
    for (std::size_t i = 0; i < kTextFields.size(); ++i) {
        const TextField& f = kTextFields[i];
        // Fields after the failing one keep their previous values in m_params.
        if (!FieldValidation::readText(this, m_edits[i], f.maxBytes, m_params.*f.member, fieldName(f.label)))
            return false;
    }
    // The grade is stored in GBK, like the text fields.
    GbkCodec::fromUtf8(m_grade->currentText().toStdString(), m_params.strengthGrade);
    m_params.startDate = fromQDate(m_startDate->date());
    // A test date whose check box is cleared keeps the date it had.
    if (m_testDate->hasDate())
        m_params.testDate = fromQDate(m_testDate->date());
    return true;
}

void CSetReportDlg::applyEnableRule()
{
    // Only the Ordinary format enables the parameter controls; any other index greys them.
    const bool ordinary = m_params.format == ReportParameters::Ordinary;
    for (QLineEdit* edit : m_edits)
        edit->setEnabled(ordinary);
    for (QWidget* control : {static_cast<QWidget*>(m_grade), static_cast<QWidget*>(m_startDate),
                             static_cast<QWidget*>(m_testDate)})
        control->setEnabled(ordinary);
}

ReportSettingsFile::ShownDates CSetReportDlg::shownDates() const
{
    // The pickers' displayed texts, passed with the record to read and write the settings file.
    return {m_startDate->shownText().toStdString(), m_testDate->shownText().toStdString()};
}

void CSetReportDlg::accept()
{
    // A refused field keeps the dialog open.
    if (!takeControls())
        return;
    ReportParameters::rememberFormat(m_params.format);
    std::string why;
    // A failed write still lets the dialog close with Accepted.
    if (!ReportSettingsFile::write(m_params, shownDates(), &why))
        Prompt::notice(this, QString::fromUtf8(SettingsFile::kWriteFailedMessage) + QLatin1Char('\n') +
                                 QString::fromStdString(why));
    QDialog::accept();
}

int CSetReportDlg::rememberedFormat()
{
    return ReportParameters::rememberedFormat();
}
