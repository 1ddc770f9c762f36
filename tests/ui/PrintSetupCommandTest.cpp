// Print Setup (57606) opens the print settings dialog modally over the
// main window; OK there writes the settings file.
#include <QCheckBox>
#include <QTemporaryDir>

#include "UiFixture.h"
#include "printing/ui/PrintSetDlg.h"
#include "printing/PrintSettingsFile.h"
#include "platform/tempfolder/TempFolder.h"

namespace {

TEST_F(UiTest, PrintSetupOpensThePrintSettingsDialog)
{
    QTemporaryDir temp;
    // Lives until the end of the test, so it covers both the dialog's write and the read-back
    // below.
    const TempFolder::BaseOverride inTemp(temp.path().toStdString());
    bool ranModal = false;
    // Runs in place of showing the dialog. It records whether the dialog had the main window as
    // parent and the expected title, toggles check1022, and accepts.
    services.commands.runDialog = answering<CPrintSetDlg>([&](CPrintSetDlg& dialog) {
        ranModal = dialog.parentWidget() == frame() && dialog.windowTitle() == QStringLiteral("打印设置");
        dialog.findChild<QCheckBox*>(QStringLiteral("check1022"))->click();
        dialog.accept();
        return dialog.result();
    });
    EXPECT_TRUE(frame()->executeCommand(Cmd::PrintSetup));
    EXPECT_TRUE(ranModal);
    EXPECT_TRUE(prompt.shown.empty());
    PrintSettings saved;
    EXPECT_TRUE(PrintSettingsFile::readForPrinting(saved));
    // After that click, the file read back is expected to hold printHeader 0.
    EXPECT_EQ(saved.printHeader, 0);
}

}  // namespace
