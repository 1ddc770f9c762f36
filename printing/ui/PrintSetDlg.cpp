/*
 * Edits the print settings record and the separate summary page option. run loads the record from
 * its file into m_settings and shows it in the controls. While the dialog is open, every control
 * change repaints the miniature, which reads controlValues: the record overlaid with what the
 * controls show. OK validates the fields into the record, trims the texts, refuses page number
 * conflicts and writes the files; Default only resets the controls and the in-memory values.
 */
#include "PrintSetDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>

#include "PrintPreviewArea.h"
#include "printing/PrintSetPreview.h"
#include "printing/PrintSettingsFile.h"
#include "printing/SummaryPageSetting.h"
#include "platform/commands/CommandServices.h"
#include "platform/gbk/GbkCodec.h"
#include "platform/forms/DialogUnits.h"
#include "platform/forms/FieldValidation.h"
#include "platform/forms/GbkLengthValidator.h"
#include "platform/forms/UpDownControl.h"
#include "platform/forms/TitleWidth.h"
#include "platform/prompt/Prompt.h"

namespace {

// The combo indices are stored as the record's pageNumberFormat and pageNumberPosition, so these
// entries must stay in the record's order.
const char* const kFormats[PrintSettings::kFormatCount] = {"1", ".1.", "--1--", "第1页", "共1页   第1页"};
const char* const kPositions[PrintSettings::kPositionCount] = {"顶部居左", "顶部居中", "顶部居右",
                                                               "底部居左", "底部居中", "底部居右"};

QString fromGbk(const std::string& gbk)
{
    // The record holds GBK bytes, which go through UTF-8 to reach a QString.
    return QString::fromStdString(GbkCodec::toUtf8(gbk));
}

// The text of an edit as the record keeps it. A character GBK cannot hold
// shows as "?" here (the preview's view only); OK refuses it.
std::string toGbk(const QLineEdit* edit)
{
    QStringEncoder encoder("GBK");
    const QByteArray bytes = encoder.encode(edit->text());
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

std::int32_t flag(const QCheckBox* box)
{
    // The record keeps each option as 0 or 1.
    return box->isChecked() ? 1 : 0;
}

} // namespace

CPrintSetDlg::CPrintSetDlg(QWidget* parent) : QDialog(parent), m_settings(PrintSettings::defaults())
{
    setWindowTitle(QStringLiteral("打印设置"));
    // The font is set before buildControls because every size and position there is in dialog
    // units measured from this font.
    QFont dialogFont(QStringLiteral("宋体"));
    dialogFont.setPointSize(10);
    setFont(dialogFont);
    buildControls();
    connectEvents();
    TitleWidth::fit(*this);
}

void CPrintSetDlg::buildControls()
{
    const DialogUnits du(font());
    // The dialog is fixed at 292 by 186 dialog units, converted to pixels through the font.
    setFixedSize(du.rect(0, 0, 292, 186).size());
    const auto label = [this, &du](const char* text, int x, int y) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->move(du.point(x, y));
        return l;
    };
    const auto edit = [this](const char* name, QRect geometry) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromUtf8(name));
        e->setGeometry(geometry);
        return e;
    };
    const auto list = [this](const char* name, QRect geometry, const char* const* entries, int count) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromUtf8(name));
        c->setGeometry(geometry);
        for (int i = 0; i < count; ++i)
            c->addItem(QString::fromUtf8(entries[i]));
        return c;
    };

    label("页眉内容：", 10, 11);
    m_header = edit("edit1003", du.rect(52, 10, 124, 12));
    label("页脚内容：", 10, 29);
    m_footer = edit("edit1004", du.rect(52, 28, 124, 12));
    label("页码格式：", 10, 47);
    m_format = list("combo1020", du.rect(52, 46, 70, 12), kFormats, PrintSettings::kFormatCount);
    label("起始页码：", 10, 65);
    m_startPage = edit("edit1005", du.rect(52, 64, 34, 12));
    // The start page cannot be typed into; it is paired with the up-down control placed beside it.
    m_startPage->setReadOnly(true);
    m_upDown = new UpDownControl(this);
    m_upDown->setObjectName(QStringLiteral("spin1027"));
    m_upDown->setGeometry(du.rect(86, 64, 9, 12));
    m_upDown->setBuddy(m_startPage);
    label("页码位置：", 10, 83);
    m_position = list("combo1021", du.rect(52, 82, 70, 12), kPositions, PrintSettings::kPositionCount);
    for (QLineEdit* text : {m_header, m_footer})
        text->setValidator(new GbkLengthValidator(kTextBytes, text));

    auto* range = new QGroupBox(QStringLiteral("打印范围"), this);
    range->setGeometry(du.rect(7, 102, 82, 56));
    auto* parameters = new QGroupBox(QStringLiteral("打印参数选择"), this);
    parameters->setGeometry(du.rect(96, 102, 82, 56));
    // Check boxes are placed relative to their group box, so both groups use the same y offsets.
    const auto check = [&du](QWidget* group, const char* name, const char* text, int y) {
        auto* c = new QCheckBox(QString::fromUtf8(text), group);
        c->setObjectName(QString::fromUtf8(name));
        c->setGeometry(du.rect(8, y, 66, 10));
        return c;
    };
    m_printHeader = check(range, "check1022", "打印页眉", 12);
    m_printFooter = check(range, "check1023", "打印页脚", 26);
    m_printPageNumber = check(range, "check1024", "打印页码", 40);
    m_printData = check(parameters, "check1026", "打印数据", 12);
    m_printCurve = check(parameters, "check1025", "打印曲线", 26);
    m_printSummary = check(parameters, "checkSummaryPage", "打印汇总页", 40);

    auto* previewGroup = new QGroupBox(QStringLiteral("打印预览"), this);
    previewGroup->setGeometry(du.rect(185, 4, 100, 154));
    // The preview gets a callback rather than a copy of the settings, so each paint sees the
    // controls as they are at that moment.
    m_preview = new CPrintPreviewArea([this] { return controlValues(); }, previewGroup);
    // The miniature takes the shape of an A4 sheet, centred in its group.
    const QRect room = du.rect(6, 12, 88, 136);
    const PreviewRect area = PrintSetPreview::areaFor(room.width(), room.height());
    // The miniature keeps the top of the room and is offset from its left by half the spare width.
    m_preview->setGeometry(room.left() + (room.width() - area.width()) / 2, room.top(), area.width(), area.height());

    const auto button = [this, &du](const char* name, const char* text, int x) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromUtf8(name));
        b->setGeometry(du.rect(x, 165, 50, 14));
        return b;
    };
    m_ok = button("button1", "确定", 121);
    m_cancel = button("button2", "取消", 178);
    m_default = button("button3", "默认", 235);
    // OK is the default button, so Enter in a field runs accept.
    m_ok->setDefault(true);
}

void CPrintSetDlg::connectEvents()
{
    for (QLineEdit* text : {m_header, m_footer, m_startPage})
        connect(text, &QLineEdit::textChanged, this, &CPrintSetDlg::redrawPreview);
    for (QComboBox* list : {m_format, m_position})
        connect(list, &QComboBox::currentIndexChanged, this, &CPrintSetDlg::redrawPreview);
    // clicked fires only on user clicks, not on setChecked, so showRecord repaints by itself and
    // its callers apply the enabling rule. The summary box is not connected because controlValues,
    // and so the miniature, does not read it.
    for (QCheckBox* box : {m_printData, m_printCurve})
        connect(box, &QCheckBox::clicked, this, &CPrintSetDlg::redrawPreview);
    for (QCheckBox* box : {m_printHeader, m_printFooter, m_printPageNumber})
        connect(box, &QCheckBox::clicked, this, [this] {
            redrawPreview();
            applyEnablingRule();
        });
    connect(m_ok, &QPushButton::clicked, this, &CPrintSetDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CPrintSetDlg::reject);
    connect(m_default, &QPushButton::clicked, this, &CPrintSetDlg::restoreDefaults);
}

int CPrintSetDlg::run(const CommandServices& services)
{
    // initDialog runs before every exec, so each run starts from the file's current contents.
    initDialog();
    return services.exec(*this);
}

void CPrintSetDlg::initDialog()
{
    // The range is set before showRecord fills in the start page.
    m_upDown->setRange(kFirstPage, kLastPage);
    std::string reason;
    const SettingsFile::Opening opening = PrintSettingsFile::readForDialog(m_settings, &reason);
    // The loaded summary option is kept apart so that OK can tell whether it changed.
    m_summaryPages = m_savedSummaryPages = SummaryPageSetting::load();
    if (const std::string message = SettingsFile::openingMessage(opening, reason); !message.empty())
        Prompt::notice(this, QString::fromStdString(message));
    showRecord();
    applyEnablingRule();
}

void CPrintSetDlg::showRecord()
{
    m_header->setText(fromGbk(m_settings.headerText));
    m_footer->setText(fromGbk(m_settings.footerText));
    m_format->setCurrentIndex(m_settings.pageNumberFormat);
    m_startPage->setText(QString::number(m_settings.startPage));
    m_position->setCurrentIndex(m_settings.pageNumberPosition);
    m_printHeader->setChecked(m_settings.printHeader != 0);
    m_printFooter->setChecked(m_settings.printFooter != 0);
    m_printPageNumber->setChecked(m_settings.printPageNumber != 0);
    m_printData->setChecked(m_settings.printData != 0);
    m_printCurve->setChecked(m_settings.printCurve != 0);
    m_printSummary->setChecked(m_summaryPages);
    redrawPreview();
}

PrintSettings CPrintSetDlg::controlValues() const
{
    // Starting from m_settings keeps any record field without a control unchanged. A start page
    // that is not a number reads as 0.
    PrintSettings s = m_settings;
    s.headerText = toGbk(m_header);
    s.footerText = toGbk(m_footer);
    s.pageNumberFormat = m_format->currentIndex();
    s.startPage = m_startPage->text().trimmed().toInt();
    s.pageNumberPosition = m_position->currentIndex();
    s.printHeader = flag(m_printHeader);
    s.printFooter = flag(m_printFooter);
    s.printPageNumber = flag(m_printPageNumber);
    s.printData = flag(m_printData);
    s.printCurve = flag(m_printCurve);
    return s;
}

// The record takes the controls' values the way the platform's data exchange
// does: a failing field is refused with the standard message and stops it.
bool CPrintSetDlg::takeControls()
{
    // Fields are read in order and the first failure stops the read; fields read before it are
    // already in m_settings.
    if (!FieldValidation::readText(this, m_header, kTextBytes, m_settings.headerText, QStringLiteral("页眉内容"))
        || !FieldValidation::readText(this, m_footer, kTextBytes, m_settings.footerText, QStringLiteral("页脚内容")))
        return false;
    m_settings.pageNumberFormat = m_format->currentIndex();
    if (!FieldValidation::readInt(this, m_startPage, kFirstPage, kLastPage, m_settings.startPage))
        return false;
    // The remaining fields are combo indices and check states, which need no validation, so they
    // are copied from controlValues.
    const PrintSettings shown = controlValues();
    m_settings.pageNumberPosition = shown.pageNumberPosition;
    m_settings.printHeader = shown.printHeader;
    m_settings.printFooter = shown.printFooter;
    m_settings.printPageNumber = shown.printPageNumber;
    m_settings.printData = shown.printData;
    m_settings.printCurve = shown.printCurve;
    m_summaryPages = m_printSummary->isChecked();
    return true;
}

void CPrintSetDlg::applyEnablingRule()
{
    const PrintSettings shown = controlValues();
    // Disabling a text edit keeps its content, and takeControls still reads it on OK.
    m_header->setEnabled(shown.printHeader != 0);
    m_footer->setEnabled(shown.printFooter != 0);
    // Unchecking the page number box disables format, position and the up-down control; the start
    // page edit is already closed to typing.
    for (QWidget* pageNumberControl : {static_cast<QWidget*>(m_format), static_cast<QWidget*>(m_position),
                                       static_cast<QWidget*>(m_upDown)})
        pageNumberControl->setEnabled(shown.printPageNumber != 0);
}

void CPrintSetDlg::redrawPreview()
{
    // Only schedules a repaint; the miniature reads the controls when it paints.
    m_preview->update();
}

void CPrintSetDlg::restoreDefaults()
{
    m_settings = PrintSettings::defaults();
    // Defaults stay in memory until OK. m_savedSummaryPages keeps the loaded value, so OK writes
    // the summary file only if that value was true.
    m_summaryPages = false;
    showRecord();
    applyEnablingRule();
}

void CPrintSetDlg::accept()
{
    if (!takeControls())
        return;
    // Blanks are trimmed before the conflict checks, so those checks see the texts as they will be
    // saved.
    m_settings.headerText = PrintSettings::trimBlanks(m_settings.headerText);
    m_settings.footerText = PrintSettings::trimBlanks(m_settings.footerText);
    // On a conflict the dialog stays open with the fields as entered.
    if (m_settings.headerConflict()) {
        Prompt::notice(this, QStringLiteral("页码和页眉位置干涉，请重新设置！"));
        return;
    }
    if (m_settings.footerConflict()) {
        Prompt::notice(this, QStringLiteral("页码和页脚位置干涉，请重新设置！"));
        return;
    }
    std::string why;
    // A failed write is reported but does not keep the dialog open; the summary write still runs
    // and reuses why.
    if (!PrintSettingsFile::write(m_settings, &why))
        Prompt::notice(this, QString::fromUtf8(SettingsFile::kWriteFailedMessage) + QLatin1Char('\n') +
                                 QString::fromStdString(why));
    // The option lives in a file of its own, written only once it was changed.
    if (m_summaryPages != m_savedSummaryPages && !SummaryPageSetting::save(m_summaryPages, &why))
        Prompt::notice(this, QString::fromUtf8(SettingsFile::kWriteFailedMessage) + QLatin1Char('\n') +
                                 QString::fromStdString(why));
    QDialog::accept();
}
