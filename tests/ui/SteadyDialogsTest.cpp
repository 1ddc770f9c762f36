// Dialogs and bars that keep still: the transfer dialog keeps its size when
// its progress bar appears, and the list bar's caption reads as enabled.
#include <QLabel>
#include <QProgressBar>

#include "UiFixture.h"
#include "transfer/CSetConvDlg.h"

namespace {

TEST_F(UiTest, TheTransferDialogKeepsItsSizeWhenTheProgressBarAppears)
{
    CSetConvDlg dialog(frame());
    dialog.show();
    QApplication::processEvents();
    const QSize size = dialog.size();
    const QRect cancel = dialog.cancelButton()->geometry();
    dialog.progressBar()->setVisible(true);
    QApplication::processEvents();
    EXPECT_EQ(dialog.size(), size);
    EXPECT_EQ(dialog.cancelButton()->geometry(), cancel);
    dialog.reject();
}

TEST_F(UiTest, TheListBarsCaptionIsNotDrawnDisabled)
{
    QWidget* caption = frame()->listBar()->titleBarWidget();
    ASSERT_NE(caption, nullptr);
    const QList<QLabel*> labels = caption->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("构件列表"));
    EXPECT_TRUE(labels[0]->isEnabled());
}

}  // namespace
