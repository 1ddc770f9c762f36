/*
 * Two auto-repeating arrow buttons, kept out of the focus chain, step the number in a buddy line
 * edit; the buddy's arrow keys do the same through an event filter. Each step reads the text
 * through value, wraps it in stepped and writes it back, so the control keeps no number of its
 * own.
 */
#include "UpDownControl.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

UpDownControl::UpDownControl(QWidget* parent) : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void UpDownControl::setRange(int low, int high)
{
    m_low = low;
    m_high = high;
}

void UpDownControl::setBuddy(QLineEdit* buddy)
{
    // The filter moves with the buddy, so a former buddy's arrow keys stop stepping.
    if (m_buddy)
        m_buddy->removeEventFilter(this);
    m_buddy = buddy;
    if (m_buddy)
        m_buddy->installEventFilter(this);
}

int UpDownControl::value() const
{
    bool ok = false;
    const int number = m_buddy ? m_buddy->text().trimmed().toInt(&ok) : 0;
    if (!ok)
        return m_low;
    return std::clamp(number, m_low, m_high);
}

void UpDownControl::stepBy(int steps)
{
    if (m_buddy && isEnabled())
        m_buddy->setText(QString::number(stepped(value(), steps, m_low, m_high)));
}

int UpDownControl::stepped(int value, int steps, int low, int high)
{
    // Computed in 64 bits so a range spanning every int value cannot overflow; a reversed range
    // gives a span of zero or less and yields low.
    const long long span = static_cast<long long>(high) - low + 1;
    if (span <= 0)
        return low;
    long long offset = (static_cast<long long>(value) - low + steps) % span;
    // C++ % keeps the sign of the left side: in 1..5 stepping down from 1 gives -1 % 5 = -1, plus
    // 5 = 4, so low + 4 = 5.
    if (offset < 0)
        offset += span;
    return static_cast<int>(low + offset);
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_buddy && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDownControl::resizeEvent(QResizeEvent*)
{
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}
