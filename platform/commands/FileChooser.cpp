/*
 * Asks for one or several files through a QFileDialog, or through scripted functions when they are
 * set. It stores the folder of the first file chosen in QSettings under the program's title. The
 * dialog opens in the current document's folder if that still exists, else the stored folder, else
 * the home folder. Empty answers are dropped before any folder is stored.
 */
#include "FileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QSettings>

#include "platform/prompt/Prompt.h"

namespace {

// Together with the application title, these name the settings that lastFolder reads and
// rememberFolderOf writes.
const QString kOrganisation = QStringLiteral("Local AppWizard-Generated Applications");
const QString kLastFolderKey = QStringLiteral("File Dialogs/Last Folder");

// The dialogs' type column names measurement files by the program's name
// for them, whether or not the desktop knows the file type.
class CLbyTypeNames : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override
    {
        if (info.isFile() && info.suffix().compare(QStringLiteral("lby"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("测厚文件");
        return QFileIconProvider::type(info);
    }
};

// Returns empty for an empty or missing folder, so startFolder falls through to the next choice.
QString existingFolder(const QString& folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? QFileInfo(folder).absoluteFilePath() : QString();
}

void rememberFolderOf(const QString& path)
{
    QSettings(kOrganisation, Prompt::appTitle()).setValue(kLastFolderKey, QFileInfo(path).absolutePath());
}

}  // namespace

QString CFileChooser::filter()
{
    return QStringLiteral("测厚文件(*.lby);;所有文件 (*)");
}

QString CFileChooser::lastFolder()
{
    return QSettings(kOrganisation, Prompt::appTitle()).value(kLastFolderKey).toString();
}

// For example, with documentPath "/data/a.lby" and /data deleted, the stored folder is used, and
// if that is gone too, the home folder.
QString CFileChooser::startFolder(const Request& request)
{
    if (!request.documentPath.isEmpty()) {
        const QString folder = existingFolder(QFileInfo(request.documentPath).absolutePath());
        if (!folder.isEmpty())
            return folder;
    }
    const QString last = existingFolder(lastFolder());
    return last.isEmpty() ? QDir::homePath() : last;
}

QString CFileChooser::choose(QWidget* parent, const Request& request) const
{
    // value(0) yields an empty string when the dialog is cancelled, so nothing is stored.
    const QString chosen = m_script ? m_script(request) : runDialog(parent, request, false).value(0);
    if (!chosen.isEmpty())
        rememberFolderOf(chosen);
    return chosen;
}

QStringList CFileChooser::chooseMany(QWidget* parent, const Request& request) const
{
    QStringList chosen;
    // m_many takes precedence; with only m_script, its single answer becomes a one-element list.
    if (m_many)
        chosen = m_many(request);
    else if (m_script)
        chosen = QStringList{m_script(request)};
    else
        chosen = runDialog(parent, request, true);
    // A script's empty answer, standing for a cancel, leaves an empty list and stores no folder.
    chosen.removeAll(QString());
    if (!chosen.isEmpty())
        rememberFolderOf(chosen.constFirst());
    return chosen;
}

QStringList CFileChooser::runDialog(QWidget* parent, const Request& request, bool many) const
{
    // The dialog keeps a pointer to the provider, which is declared first so that it is destroyed
    // after the dialog.
    CLbyTypeNames typeNames;  // outlives the dialog
    QFileDialog dialog(parent);
    dialog.setIconProvider(&typeNames);
    dialog.setNameFilter(request.nameFilter.isEmpty() ? filter() : request.nameFilter);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // In save mode a name that does not exist yet is accepted.
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : many ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    const QString folder = startFolder(request);
    dialog.setDirectory(folder);
    if (request.save) {
        dialog.setDefaultSuffix(request.defaultSuffix);
        // A bare name is taken in the start folder, not the working folder.
        dialog.selectFile(QDir(folder).filePath(QFileInfo(request.proposedName).fileName()));
    }
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}
