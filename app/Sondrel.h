#pragma once
// The application object: the one document, the main window, the recent
// files, the command line, and the application's commands (new, open,
// recent files); the save question before the document is replaced.
#include <QObject>
#include <QStringList>
#include <memory>

#include "FrameHost.h"
#include "RecentFileList.h"

class CMainFrame;
class CSondrelDoc;
struct ProgramServices;

class CSondrelApp : public QObject, public CFrameHost {
    Q_OBJECT
public:
    // The program's real services.
    CSondrelApp();
    // Services of the caller's, which must outlive the application object.
    explicit CSondrelApp(const ProgramServices& services);
    ~CSondrelApp() override;

    // Creates the main window and carries out the command line (no argument:
    // a new, empty document; a file name: that file). false ends the program.
    bool initInstance(const QStringList& arguments, bool show = true);

    CSondrelDoc& document() { return *m_doc; }
    CMainFrame* mainFrame() const { return m_frame.get(); }
    const CRecentFileList& recentFiles() const { return m_recent; }
    const QStringList& recentFileNames() const override { return m_recent.files(); }
    void addRecentFile(const QString& path) override;

    bool saveModified() override;
    void onFileNew() override;
    void onFileOpen() override;
    void openRecent(int index) override;
    // Reads a file into the document; false only when it cannot be opened.
    bool openDocumentFile(const QString& path);

private:
    void newDocument();

    std::unique_ptr<ProgramServices> m_ownServices;
    const ProgramServices& m_services;
    std::unique_ptr<CSondrelDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
    CRecentFileList m_recent;
};
