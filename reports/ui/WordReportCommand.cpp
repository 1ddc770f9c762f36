#include "WordReportCommand.h"

#include <QApplication>

#include "AskReportParameters.h"
#include "platform/commands/CommandSite.h"
#include "platform/commands/DesktopOpener.h"
#include "platform/commands/FileChooser.h"
#include "platform/commands/WorkerFailure.h"
#include "document/DocumentTitle.h"
#include "document/SondrelDoc.h"
#include "platform/prompt/Prompt.h"
#include "reports/ReportClock.h"
#include "reports/ReportTemplates.h"
#include "WaitDlg.h"
#include "reports/docx/WordReportWriter.h"

namespace {

CWordReportCommand::Writer& writerForTesting()
{
    static CWordReportCommand::Writer writer;
    return writer;
}

} // namespace

void CWordReportCommand::setWriterForTesting(Writer writer)
{
    writerForTesting() = std::move(writer);
}

QString CWordReportCommand::chooseTarget()
{
    CFileChooser::Request request;
    request.save = true;
    request.proposedName = QString::fromStdString(DocumentTitle::withoutExtension(m_doc.title())) + QStringLiteral("检测报告.docx");
    request.defaultSuffix = QStringLiteral("docx");
    request.nameFilter = QStringLiteral("Word 文档 (*.docx)");
    request.documentPath = QString::fromStdString(m_doc.pathName());
    return CFileChooser::choose(m_site.dialogParent(), request);
}

void CWordReportCommand::run()
{
    if (m_doc.componentCount() == 0)
        return;
    const std::optional<ReportParameters> parameters = askReportParameters(m_site.dialogParent());
    if (!parameters)
        return;
    const QString target = chooseTarget();
    if (target.isEmpty())
        return;

    WordReportJob job;
    job.parameters = *parameters;
    job.snapshot = ReportSnapshot::ofChecked(m_doc);
    job.reportDate = ReportClock::today();
    job.templatePath = ReportTemplates::locate(parameters->format, {}, nullptr);
    job.outputPath = target.toStdString();
    job.sources = ReportTemplates::locateAll({});
    job.sources.push_back(m_doc.pathName());

    bool written = false;
    std::string error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Writer write = writerForTesting() ? writerForTesting() : Writer(&WordReportWriter::write);
    try {
        CWaitDlg::runWhile(m_site.dialogParent(), [&] { written = write(job, &error); });
    } catch (...) {
        error = WordReportWriter::failureMessage(job.outputPath,
                                                 WorkerFailure::reason(std::current_exception()).toStdString());
    }
    QApplication::restoreOverrideCursor();
    if (!written) {
        Prompt::notice(m_site.dialogParent(), QString::fromStdString(error));
        return;
    }
    CDesktopOpener::openWritten(m_site.dialogParent(), QStringLiteral("Word报告"), target);
}
