#pragma once
// The program's pictures, drawn in code: the toolbar buttons (17 x 17), the
// caption image of the list bar (13 x 13), the point dialog's three pictures
// and the program and file icons.
#include <QIcon>
#include <QPixmap>

class CommandIcons {
public:
    static QPixmap toolbarImage(int commandId);
    static QPixmap hideImage();
    static QPixmap programImage(int size);
    static QIcon programIcon();
};
