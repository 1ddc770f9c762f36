#pragma once
// What the main window asks of the application that owns it: the
// application's own commands (new, open, recent files), the recent-file list
// and the question whether a modified document may be left. The application
// object implements it; the window never sees the application's class.
#include <QString>
#include <QStringList>

class CFrameHost {
public:
    virtual const QStringList& recentFileNames() const = 0;
    virtual void addRecentFile(const QString& path) = 0;
    // "将改动保存到 %1？": true when the caller may go on.
    virtual bool saveModified() = 0;
    virtual void onFileNew() = 0;
    virtual void onFileOpen() = 0;
    virtual void openRecent(int index) = 0;

protected:
    ~CFrameHost() = default;
};
