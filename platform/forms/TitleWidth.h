#pragma once
// The width a window needs for its whole title: the desktop draws the title
// bar, so a small dialog sized for its controls alone shows its caption cut
// ("输入测点厚度…"). The measure is the title in the desktop's title font
// (bold, as most window managers draw it) plus room for the window icon and
// three title-bar buttons, each about as wide as the bar is high, and the
// frame's borders.
#include <QString>

class QWidget;

class TitleWidth {
public:
    static int of(const QString& title);
    // Widens a window narrower than its own title (a fixed-size one stays fixed).
    static void fit(QWidget& window);
};
