/*
 * Runs the Word report command. It asks for the parameters and then a target path. It builds a
 * WordReportJob from a snapshot of the checked components under the document's acceptance rule. It
 * runs ReportServices::writeReport on a worker through LongWork, behind the wait box and under a
 * wait cursor. A failure, whether the writer's own or an exception carried back by LongWork, is
 * shown as a notice; a success opens the report.
 */
#include "WordReportCommand.h"

#include <QApplication>

#include "AskReportParameters.h"
#include "ReportServices.h"
#include "platform/commands/CommandServices.h"
#include "platform/commands/CommandSite.h"
#include "platform/commands/LongWork.h"
#include "document/DocumentTitle.h"
#include "document/SondrelDoc.h"
#include "platform/prompt/Prompt.h"
#include "reports/ReportClock.h"
#include "reports/ReportTemplates.h"
#include "WaitDlg.h"
#include "reports/docx/WordReportWriter.h"

QString CWordReportCommand::chooseTarget()
{
    CFileChooser::Request request;
    request.save = true;
    // For example, a title "site.lby" proposes "site检测报告.docx".
    request.proposedName = QString::fromStdString(DocumentTitle::withoutExtension(m_doc.title())) + QStringLiteral("检测报告.docx");
    request.defaultSuffix = QStringLiteral("docx");
    request.nameFilter = QStringLiteral("Word 文档 (*.docx)");
    request.documentPath = QString::fromStdString(m_doc.pathName());
    return m_services.files.choose(m_site.dialogParent(), request);
}

void CWordReportCommand::run()
{
    if (m_doc.componentCount() == 0)
        return;
    const std::optional<ReportParameters> parameters = askReportParameters(m_site.dialogParent(), m_services);
    if (!parameters)
        return;
    const QString target = chooseTarget();
    if (target.isEmpty())
        return;

    WordReportJob job;
    job.parameters = *parameters;
    job.snapshot = ReportSnapshot::ofChecked(m_doc, m_doc.acceptanceRule());
    // The histogram is drawn only for the ordinary format and only when a drawer is set; otherwise
    // the job has no picture.
    if (job.parameters.format == ReportParameters::Ordinary && m_reports.drawSummary)
        job.summaryPicture = m_reports.drawSummary(job.snapshot.summary);
    job.reportDate = ReportClock::today();
    job.templatePath = ReportTemplates::locate(parameters->format, m_reports.templates, nullptr);
    job.outputPath = target.toStdString();
    // Every located template and the open document go into the sources the writer hands on.
    job.sources = ReportTemplates::locateAll(m_reports.templates);
    job.sources.push_back(m_doc.pathName());

    bool written = false;
    std::string error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CWaitDlg box(m_site.dialogParent());
    const QString failure = LongWork::run({box}, [&] { written = m_reports.writeReport(job, &error); });
    // An exception from the worker is turned into the same message form as a writer failure.
    if (!failure.isEmpty())
        error = WordReportWriter::failureMessage(job.outputPath, failure.toStdString());
    // Restored before the notice, so the user sees the normal pointer over it.
    QApplication::restoreOverrideCursor();
    if (!written) {
        Prompt::notice(m_site.dialogParent(), QString::fromStdString(error));
        return;
    }
    m_services.desktop.openWritten(m_site.dialogParent(), QStringLiteral("Word报告"), target);
}
