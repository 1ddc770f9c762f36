#include "DatePicker.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace {

// A date field that asks for the room of its widest date: the spin box's own
// hint measures only the first and last date of its range, which in a form
// with a one-digit month or day ("1971年1月1日") is narrower than
// "2005年12月30日". A click into a part of the date selects that part, as in
// the desktop's date pickers: the digits typed next replace it (typed after
// a bare cursor they would make no valid date and be dropped).
class WholeDateEdit : public QDateEdit {
public:
    explicit WholeDateEdit(QWidget* parent) : QDateEdit(parent) { lineEdit()->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != lineEdit() || event->type() != QEvent::MouseButtonRelease)
            return QDateEdit::eventFilter(watched, event);
        static_cast<QObject*>(lineEdit())->event(event);
        if (!lineEdit()->hasSelectedText() && currentSection() != NoSection)
            setSelectedSection(currentSection());
        return true;
    }

    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override
    {
        ensurePolished();
        const QString widest = QDate(2000, 12, 28).toString(displayFormat()) + QStringLiteral(" ");
        const QSize text(fontMetrics().horizontalAdvance(widest), fontMetrics().height());
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        return style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, this);
    }
};

}  // namespace

DatePicker::DatePicker(Form form, bool withCheckBox, QWidget* parent) : QWidget(parent), m_edit(new WholeDateEdit(this))
{
    m_edit->setDisplayFormat(QString::fromUtf8(form == Form::Short ? kShortFormat : kLongFormat));
    m_edit->setCalendarPopup(true);
    setFocusProxy(m_edit);
    if (withCheckBox) {
        m_check = new QCheckBox(this);
        m_check->setChecked(true);
        connect(m_check, &QCheckBox::toggled, m_edit, &QWidget::setEnabled);
    }
    // Placed by fixed geometry in dialogs: never narrower than the whole date.
    setMinimumWidth(minimumSizeHint().width());
}

QSize DatePicker::minimumSizeHint() const
{
    const QSize field = m_edit->minimumSizeHint();
    return {checkBoxWidth() + field.width(), field.height()};
}

int DatePicker::checkBoxWidth() const
{
    return m_check ? m_check->sizeHint().width() + 2 : 0;
}

void DatePicker::setRange(QDate first, QDate last)
{
    m_edit->setDateRange(first, last);
}

void DatePicker::setDate(QDate date)
{
    m_edit->setDate(date);
    if (m_check)
        m_check->setChecked(true);
}

QDate DatePicker::date() const
{
    return m_edit->date();
}

bool DatePicker::hasDate() const
{
    return !m_check || m_check->isChecked();
}

QString DatePicker::shownText() const
{
    return m_edit->text();
}

void DatePicker::resizeEvent(QResizeEvent*)
{
    const int x = checkBoxWidth();
    if (m_check)
        m_check->setGeometry(0, 0, x - 2, height());
    m_edit->setGeometry(x, 0, width() - x, height());
}
