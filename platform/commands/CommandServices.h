#pragma once
// What the commands and their dialogs reach outside the program through:
// the file dialogs, the desktop, the modal loop of a dialog and the printer
// dialog. The program runs with the real ones; a test hands stand-ins to the
// application, which passes them to the window and on to each command, so
// that whatever one test puts in place ends with it.
#include <functional>

#include "DesktopOpener.h"
#include "FileChooser.h"

class QDialog;
class QPrinter;

struct CommandServices {
    CFileChooser files;
    CDesktopOpener desktop;
    // Runs a dialog that is ready to be shown and returns its result; empty:
    // the dialog's own modal loop.
    std::function<int(QDialog&)> runDialog;
    // Lets the user choose the printer and the pages: false when cancelled;
    // empty: the platform's print dialog.
    std::function<bool(QPrinter&)> choosePrinter;

    int exec(QDialog& dialog) const;
};
