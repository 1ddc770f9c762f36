#pragma once
// The please-wait box shown while a report is written: no title bar, a
// framed text. The report command keeps it up, modal over the window (which
// keeps painting but takes no input), while the report is written on a
// worker thread (LongWork).
#include <QDialog>

class CWaitDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kText = "正在创建Word报告，请稍候...";

    explicit CWaitDlg(QWidget* parent, bool topmost = true);

protected:
    // Escape and closing do nothing: the box goes when the work is done.
    void reject() override {}
};
