// Runs a test program inside a QApplication (dialogs need one)
// with the program's temporary folder and its settings in folders of the
// run's own, apart from test programs running beside it.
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
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    QTemporaryDir temp;
    const TempFolder::BaseOverride base(temp.path().toStdString());
    return RUN_ALL_TESTS();
}
