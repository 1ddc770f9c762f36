#pragma once
// Opens a written file (report, sheet, PDF) with the desktop's default
// application for it, and tells the user where the file is when no
// application could take it. An opener made with a function calls it in
// place of the desktop (tests hand such an opener to the program).
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

class CDesktopOpener {
public:
    using Opener = std::function<bool(const QString& path)>;
    // The desktop; with a function, the function instead.
    explicit CDesktopOpener(Opener opener = {}) : m_opener(std::move(opener)) {}

    // True when an application took the file.
    bool open(const QString& path) const;

    // Opens a file the program has just written; when nothing opens it,
    // a notice names it: "<what>已生成：<path>" ("Word报告", "Excel报表",
    // "PDF文件").
    void openWritten(QWidget* parent, const QString& what, const QString& path) const;
    // That notice, for a file the program does not open (CSV for other tools).
    static void tellWritten(QWidget* parent, const QString& what, const QString& path);

    // Starts a launcher such as xdg-open and follows it for `settleMs`: true
    // when it ended with status 0 or is still running then (it has handed
    // the file to an application that runs in the foreground); false when it
    // could not start, crashed or ended with another status. A launcher left
    // running is not waited for.
    static bool launch(const QString& program, const QStringList& arguments, int settleMs);

private:
    Opener m_opener;
};
