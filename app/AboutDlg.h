#pragma once
// The About box: program name, product code, rights notice and maker. A
// click anywhere closes it, as do Enter, Escape and the close box.
#include <QDialog>

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
