// Widget tests run offscreen with one application object for all of them,
// and with settings of their own: test programs run side by side and would
// otherwise read each other's last folder and recent files. The program's
// temporary folder is a test folder too: a rule or settings the user saved
// must not change what the window shows.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/tempfolder/TempFolder.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    const QTemporaryDir temporary;
    const TempFolder::BaseOverride inTemporary(temporary.path().toStdString());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
