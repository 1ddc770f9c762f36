#pragma once
// A small caption button of a docking bar: flat, raised while the pointer is
// over it, sunk while pressed.
#include <QToolButton>

class CMYButton : public QToolButton {
    Q_OBJECT
public:
    CMYButton(const QIcon& icon, const QString& toolTip, QWidget* parent = nullptr);
};
