/*
 * Runs the application side: the startup check, the life of the one document and the recent-file
 * list. initInstance creates the window, then opens the file named on the command line or starts a
 * new document. New, open and recent each call saveModified first. openDocumentFile reads the
 * file, reports any problems, records the path as recent and refreshes the views.
 */
#include "Sondrel.h"

#include "DocumentCommands.h"
#include "MainFrm.h"
#include "ProgramServices.h"
#include "platform/commands/WaitCursor.h"
#include "platform/gbk/GbkCodec.h"
#include "document/AcceptanceRuleSetting.h"
#include "document/SaveBackup.h"
#include "document/SondrelDoc.h"
#include "platform/prompt/Prompt.h"

// m_ownServices is declared before m_services, so it already exists when the reference is bound to
// it. The other constructor leaves it empty.
CSondrelApp::CSondrelApp()
    : m_ownServices(std::make_unique<ProgramServices>()), m_services(*m_ownServices),
      m_doc(std::make_unique<CSondrelDoc>())
{
    m_recent.load();
}

CSondrelApp::CSondrelApp(const ProgramServices& services)
    : m_services(services), m_doc(std::make_unique<CSondrelDoc>())
{
    m_recent.load();
}

CSondrelApp::~CSondrelApp()
{
    // The window is destroyed first, while the document and services it refers to still exist.
    m_frame.reset();
}

bool CSondrelApp::initInstance(const QStringList& arguments, bool show)
{
    // Every name and text in files is GBK: without a converter the program
    // would show empty or garbled names and could not save what is typed.
    if (!GbkCodec::available()) {
        Prompt::notice(nullptr, QString::fromUtf8(GbkCodec::kMissingMessage));
        return false;
    }
    // The rule the user chose last time holds from the start.
    m_doc->setAcceptanceRule(AcceptanceRuleSetting::load());
    // The window is made after the rule is set and before the document is filled, because both
    // opening a file and starting a new document refresh its views.
    m_frame = std::make_unique<CMainFrame>(*this, *m_doc, m_services);
    if (!arguments.isEmpty()) {
        // Only the first argument is used, and a file that cannot be opened ends the program.
        if (!openDocumentFile(arguments.constFirst()))
            return false;
    } else {
        newDocument();
    }
    if (show)
        m_frame->showMaximisedWindow();
    return true;
}

void CSondrelApp::addRecentFile(const QString& path)
{
    m_recent.add(path);
    m_recent.save();
    if (m_frame)
        m_frame->refreshRecentMenu();
}

bool CSondrelApp::saveModified()
{
    if (!m_doc->isModified())
        return true;
    const QString question = QStringLiteral("将改动保存到 %1？").arg(QString::fromStdString(m_doc->title()));
    const int answer = Prompt::instance().show(m_frame.get(), question, Prompt::appTitle(), Prompt::Icon::Warning,
                                               Prompt::Buttons::YesNoCancel);
    if (answer == Prompt::Yes)
        return m_frame->documentCommands().save();
    return answer == Prompt::No;
}

void CSondrelApp::newDocument()
{
    // New keeps the components: it only gives the document a fresh identity.
    m_doc->resetIdentity();
    m_frame->updateAllViews();
}

void CSondrelApp::onFileNew()
{
    if (saveModified())
        newDocument();
}

void CSondrelApp::onFileOpen()
{
    if (!saveModified())
        return;
    CFileChooser::Request request;
    request.documentPath = QString::fromStdString(m_doc->pathName());
    const QString path = m_services.commands.files.choose(m_frame.get(), request);
    // An empty path means the chooser was cancelled.
    if (!path.isEmpty())
        openDocumentFile(path);
}

void CSondrelApp::openRecent(int index)
{
    if (index < 0 || index >= m_recent.files().size() || !saveModified())
        return;
    const QString path = m_recent.files().at(index);
    // A path that fails to open is dropped from the list, the list is stored again and the menu is
    // rebuilt.
    if (!openDocumentFile(path)) {
        m_recent.remove(index);
        m_recent.save();
        m_frame->refreshRecentMenu();
    }
}

bool CSondrelApp::openDocumentFile(const QString& path)
{
    CSondrelDoc::OpenResult result = CSondrelDoc::OpenResult::OpenFailed;
    {
        // The wait cursor's scope ends before any notice, so messages never appear under a busy
        // cursor.
        const CWaitCursor wait;
        result = m_doc->readFile(path.toStdString());
    }
    if (result == CSondrelDoc::OpenResult::OpenFailed) {
        Prompt::notice(m_frame.get(), QStringLiteral("无法打开文件“%1”。").arg(path));
        return false;
    }
    if (result == CSondrelDoc::OpenResult::NotRead) {
        Prompt::notice(m_frame.get(), QString::fromUtf8(CSondrelDoc::kNotMeasurementFileMessage).arg(path));
        return false;
    }
    // A read error is reported, but the file still counts as opened and the function goes on.
    if (result == CSondrelDoc::OpenResult::ReadError)
        Prompt::notice(m_frame.get(), QString::fromUtf8(CSondrelDoc::kReadErrorMessage));
    const std::string interrupted = SaveBackup::noticeFor(path.toStdString());
    if (!interrupted.empty())
        Prompt::notice(m_frame.get(), QString::fromStdString(interrupted));
    addRecentFile(path);
    m_frame->updateAllViews();
    return true;
}
