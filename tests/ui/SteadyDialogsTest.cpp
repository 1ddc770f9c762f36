// Dialogs and bars that keep still and show all they hold: the transfer
// dialog keeps its size when its progress bar appears, the list bar's caption
// reads as enabled, and no dialog or message box cuts its title.
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTimer>

#include "UiFixture.h"
#include "platform/forms/TitleWidth.h"
#include "platform/prompt/QtPrompt.h"
#include "printing/ui/PrintSetDlg.h"
#include "reports/ui/SetReportDlg.h"
#include "transfer/ui/CSetConvDlg.h"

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

// The desktop draws the title over the dialog's width: a dialog sized for its
// controls alone would show a cut caption ("输入测点厚度…").
TEST_F(UiTest, DialogsAreAsWideAsTheirTitles)
{
    CPointData point(frame());
    CSetReportDlg report(frame());
    CPrintSetDlg print(frame());
    CSetConvDlg transfer(frame());
    for (QDialog* dialog : {static_cast<QDialog*>(&point), static_cast<QDialog*>(&report),
                            static_cast<QDialog*>(&print), static_cast<QDialog*>(&transfer)}) {
        dialog->show();
        QApplication::processEvents();
        EXPECT_GE(dialog->width(), TitleWidth::of(dialog->windowTitle())) << dialog->windowTitle().toStdString();
        dialog->reject();
    }
    // The transfer dialog's title while it transfers is its longer one.
    EXPECT_GE(transfer.minimumWidth(), TitleWidth::of(QStringLiteral("正在传输，请稍候...")));
    EXPECT_GT(TitleWidth::of(QStringLiteral("正在传输，请稍候...")), TitleWidth::of(QStringLiteral("数据传输设置")));
}

TEST_F(UiTest, AShortQuestionStillShowsTheProgramsNameWhole)
{
    int width = 0;
    QTimer::singleShot(0, frame(), [&width] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                width = box->width();
                box->done(QMessageBox::No);
            }
    });
    QtPrompt().show(frame(), QStringLiteral("是否删除测点？"), Prompt::appTitle(), Prompt::Icon::Question,
                    Prompt::Buttons::YesNo);
    EXPECT_GE(width, TitleWidth::of(Prompt::appTitle()));
}

}  // namespace
