#pragma once
// An up-down control bound to a buddy edit: its arrows, and the up and
// down arrow keys while the buddy has the focus, step the number in the
// buddy's text within a range, wrapping from one end to the other. The
// buddy may be read-only: the control is then the only way to change it.
#include <QWidget>

class QLineEdit;
class QToolButton;

class UpDownControl : public QWidget {
    Q_OBJECT
public:
    explicit UpDownControl(QWidget* parent);

    void setRange(int low, int high);
    void setBuddy(QLineEdit* buddy);

    // The buddy's number; a number outside the range counts as the nearer
    // end, no number as the low end.
    int value() const;
    void stepBy(int steps);

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

    // `value` moved by `steps` within low..high, wrapping around.
    static int stepped(int value, int steps, int low, int high);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* m_buddy = nullptr;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_low = 0;
    int m_high = 100;
};
