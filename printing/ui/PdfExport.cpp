/*
 * Exports the job's pages to a PDF. The user picks a path in a save chooser whose proposed name
 * comes from the document title, then PagePdfWriter writes the layout that jobLayout builds while
 * a progress dialog steps through the pages.
 */
#include "PdfExport.h"

#include <QFileInfo>

#include "platform/commands/CommandServices.h"
#include "document/SondrelDoc.h"
#include "platform/prompt/Prompt.h"
#include "PageJobProgress.h"
#include "PrintCommand.h"
#include "document/DocumentTitle.h"
#include "printing/render/PagePdfWriter.h"

void CPdfExport::run(QWidget* parent, const CSondrelDoc& doc, const CommandServices& services)
{
    CFileChooser::Request request;
    request.save = true;
    const std::string title = DocumentTitle::withoutExtension(doc.title());
    request.proposedName = QString::fromStdString(title) + QStringLiteral(".pdf");
    request.defaultSuffix = QStringLiteral("pdf");
    request.nameFilter = QStringLiteral("PDF 文件 (*.pdf)");
    request.documentPath = QString::fromStdString(doc.pathName());
    // An empty path means the chooser was cancelled, and nothing is written.
    const QString path = services.files.choose(parent, request);
    if (path.isEmpty())
        return;

    const PageLayout layout = CPrintCommand::jobLayout(doc);
    CPageJobProgress progress(parent, QStringLiteral("正在导出PDF..."), layout.pageCount());
    std::string error;
    const auto result = PagePdfWriter::write(
        layout, path.toStdString(), title,
        [&progress](int32_t done, int32_t) { return progress.step(done); }, &error, {doc.pathName()});
    // Only Failed is reported and only Written opens the file; any other result ends without a
    // message.
    if (result == PagePdfWriter::Result::Failed)
        Prompt::notice(parent, QStringLiteral("导出PDF失败：无法写入文件“%1”。\n%2")
                                   .arg(QFileInfo(path).fileName(), QString::fromStdString(error)));
    else if (result == PagePdfWriter::Result::Written)
        services.desktop.openWritten(parent, QStringLiteral("PDF文件"), path);
}
