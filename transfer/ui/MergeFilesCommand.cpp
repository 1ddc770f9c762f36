/*
 * Asks the file service for several files, starting from the document's own path, turns each
 * chosen path into native separators and merges them all in one call under a wait cursor. Only a
 * merge that reports it did not merge shows a notice, and that notice carries the merge's own
 * message.
 */
#include "MergeFilesCommand.h"

#include <QDir>
#include <QStringList>

#include "document/SondrelDoc.h"
#include "platform/commands/CommandServices.h"
#include "platform/commands/WaitCursor.h"
#include "platform/prompt/Prompt.h"
#include "transfer/DocumentMerge.h"

QString CMergeFilesCommand::nameFilter()
{
    return QStringLiteral("测厚文件或接收数据文件 (*.lby *.tem);;测厚文件(*.lby);;接收数据文件 (*.tem);;所有文件 (*)");
}

void CMergeFilesCommand::run(QWidget* parent, CSondrelDoc& doc, const CommandServices& services)
{
    CFileChooser::Request request;
    request.nameFilter = nameFilter();
    request.documentPath = QString::fromStdString(doc.pathName());
    const QStringList chosen = services.files.chooseMany(parent, request);
    if (chosen.isEmpty())
        return;
    std::vector<std::string> paths;
    for (const QString& path : chosen)
        paths.push_back(QDir::toNativeSeparators(path).toStdString());
    DocumentMerge::Outcome outcome;
    {
        // The wait cursor lives only in this inner scope, so it is gone before any notice opens.
        const CWaitCursor wait;
        outcome = DocumentMerge::mergeFiles(doc, paths);
    }
    if (!outcome.merged)
        Prompt::notice(parent, QString::fromStdString(outcome.message));
}
