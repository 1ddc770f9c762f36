#pragma once
// The user's guide inside the program: a window that renders the guide's
// Markdown. The guide is looked for beside the program, in the installed
// documentation folder and, for a program run from its build, in the source
// tree.
#include <QDialog>

class QTextBrowser;

class CHelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit CHelpWindow(QWidget* parent = nullptr);

    // The guide's file, or an empty string when there is none.
    static QString guidePath();
    // Loads the guide; false when it cannot be read.
    bool load();
    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};
