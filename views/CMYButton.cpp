/*
 * The 13-pixel icon sits in a fixed 17-pixel square, and NoFocus means a click on the button
 * leaves keyboard focus where it was.
 */
#include "CMYButton.h"

CMYButton::CMYButton(const QIcon& icon, const QString& toolTip, QWidget* parent) : QToolButton(parent)
{
    setIcon(icon);
    setIconSize(QSize(13, 13));
    setToolTip(toolTip);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(17, 17);
}
