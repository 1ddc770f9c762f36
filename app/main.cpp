// sondrel: the desktop program of the floor-slab thickness gauge.
#include <QApplication>
#include <QIcon>

#include "Pictures.h"
#include "QtTranslations.h"
#include "Sondrel.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The catalogue is installed before any window exists, as its header requires.
    CQtTranslations::install(application);
    QApplication::setWindowIcon(QIcon(Pictures::of("sondrel")));
    QGuiApplication::setDesktopFileName(QStringLiteral("sondrel"));
    CSondrelApp app;
    QStringList arguments = QApplication::arguments();
    // Drops the program's own name, so initInstance sees only the user's arguments.
    arguments.removeFirst();
    // A failed start exits with status 1 before the event loop runs.
    if (!app.initInstance(arguments))
        return 1;
    return QApplication::exec();
}
