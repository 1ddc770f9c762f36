#include "DatePicker.h"

#include <QCheckBox>
#include <QDateEdit>

DatePicker::DatePicker(Form form, bool withCheckBox, QWidget* parent) : QWidget(parent), m_edit(new QDateEdit(this))
{
    m_edit->setDisplayFormat(QString::fromUtf8(form == Form::Short ? kShortFormat : kLongFormat));
    m_edit->setCalendarPopup(true);
    setFocusProxy(m_edit);
    if (withCheckBox) {
        m_check = new QCheckBox(this);
        m_check->setChecked(true);
        connect(m_check, &QCheckBox::toggled, m_edit, &QWidget::setEnabled);
    }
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
    int x = 0;
    if (m_check) {
        const int box = m_check->sizeHint().width();
        m_check->setGeometry(0, 0, box, height());
        x = box + 2;
    }
    m_edit->setGeometry(x, 0, width() - x, height());
}
