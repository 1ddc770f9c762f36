#pragma once
// The program's pictures: SVG files built into the program under ":/icons/"
// (the toolbar buttons, the list bar's hide button, the program icon), drawn
// at whatever size they are shown by Qt's SVG plugins.
#include <QString>

class Pictures {
public:
    // The built-in file of the picture NAME, e.g. ":/icons/sondrel.svg".
    static QString of(const char* name);
    // The picture of a command's toolbar button; empty for a command without one.
    static QString ofCommand(int commandId);
};
