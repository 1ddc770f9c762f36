// Runs the transfer tests inside a QApplication (the dialog needs one) with
// settings and the program's temporary folder in folders of the run's own.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/tempfolder/TempFolder.h"

int main(int argc, char** argv)
{
    // Listing the tests at build time runs this too, without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each run has its own settings (the COM mapping) and temporary folder,
    // so test processes running side by side do not meet.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    QTemporaryDir temp;
    const TempFolder::BaseOverride base(temp.path().toStdString());
    return RUN_ALL_TESTS();
}
