/*
 * Runs the CSV export. With no checked components it does nothing. Otherwise it asks for a save
 * path and writes with CsvExport under a wait cursor. It then shows a failure notice that names
 * the file, or a notice of where the file was written.
 */
#include "CsvExportCommand.h"

#include <QFileInfo>

#include "document/DocumentTitle.h"
#include "document/SondrelDoc.h"
#include "platform/commands/CommandServices.h"
#include "platform/commands/WaitCursor.h"
#include "platform/prompt/Prompt.h"
#include "reports/CsvExport.h"

QString CCsvExportCommand::proposedName(const std::string& documentTitle)
{
    // For example, a title "site.lby" proposes "site.csv".
    return QString::fromStdString(DocumentTitle::withoutExtension(documentTitle)) + QStringLiteral(".csv");
}

void CCsvExportCommand::run(QWidget* parent, const CSondrelDoc& doc, const CommandServices& services)
{
    const std::vector<int32_t> checked = doc.checkedIndices();
    if (checked.empty())
        return;
    CFileChooser::Request request;
    request.save = true;
    request.proposedName = proposedName(doc.title());
    request.defaultSuffix = QStringLiteral("csv");
    request.nameFilter = QStringLiteral("CSV 文件 (*.csv)");
    request.documentPath = QString::fromStdString(doc.pathName());
    const QString path = services.files.choose(parent, request);
    if (path.isEmpty())
        return;
    std::string error;
    bool saved = false;
    {
        const CWaitCursor wait;
        saved = CsvExport::save(doc, checked, path.toStdString(), &error, {doc.pathName()});
    }
    if (!saved) {
        Prompt::notice(parent, QStringLiteral("导出CSV失败：无法写入文件“%1”。\n%2")
                                   .arg(QFileInfo(path).fileName(), QString::fromStdString(error)));
        return;
    }
    CDesktopOpener::tellWritten(parent, QStringLiteral("CSV文件"), path);
}
