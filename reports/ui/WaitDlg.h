#pragma once
// The please-wait box shown while a report is written: no title bar, a
// framed text. runWhile() keeps it up, modal over its parent (so the window
// keeps painting but takes no input), while work runs on a worker thread.
#include <QDialog>
#include <functional>

class CWaitDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kText = "正在创建Word报告，请稍候...";

    explicit CWaitDlg(QWidget* parent, bool topmost = true);

    // Runs `work` on a worker thread and returns when it has finished; the
    // dialog is shown meanwhile. `work` must not touch widgets. An exception
    // that ends `work` is thrown again here, on the caller's thread.
    static void runWhile(QWidget* parent, const std::function<void()>& work);

    // Tests watch the dialog while the work runs.
    static void setShownHook(std::function<void(CWaitDlg&)> hook);

protected:
    // Escape and closing do nothing: the box goes when the work is done.
    void reject() override {}
};
