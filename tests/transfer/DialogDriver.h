#pragma once
// Drives one run of the transfer dialog as a user would, without exec().
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "tests/support/ui/ScriptedPrompt.h"
#include "transfer/ui/CSetConvDlg.h"

// A scripted prompt that lets a test look around while a message is shown.
class WatchingPrompt : public ScriptedPrompt {
public:
    std::function<void(const QString&)> onShow;
    int show(QWidget* parent, const QString& text, const QString& caption, Icon icon, Buttons buttons) override
    {
        if (onShow)
            onShow(text);
        return ScriptedPrompt::show(parent, text, caption, icon, buttons);
    }
};

struct DialogDriver {
    CSetConvDlg dialog;
    int result = -1;

    DialogDriver()
    {
        QObject::connect(&dialog, &QDialog::finished, [this](int r) { result = r; });
        dialog.show();
    }
    void startSerial(int com)
    {
        dialog.portTypeList()->setCurrentIndex(1);
        dialog.portList()->setCurrentIndex(com - 1);
        dialog.okButton()->click();
    }
    void startUsb()
    {
        dialog.portTypeList()->setCurrentIndex(0);
        dialog.okButton()->click();
    }
    bool waitFinished(int timeoutMs = 5000)
    {
        return QTest::qWaitFor([this] { return result != -1; }, timeoutMs);
    }
};
