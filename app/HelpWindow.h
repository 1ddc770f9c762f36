#pragma once
// The user's guide inside the program: a window that renders the inspector's
// guide (Markdown) with its pictures. Guide and pictures are built into the
// program, so an installed program and one run from its build show the same.
#include <QDialog>
#include <QUrl>

class QTextBrowser;

class CHelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit CHelpWindow(QWidget* parent = nullptr);

    // Where the guide is; its pictures lie beside it.
    static QUrl guideUrl();
    // Loads the guide; false when it cannot be read.
    bool load();
    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};
