/*
 * Runs the Excel sheet command. An ExcelSheet is built from a snapshot of the checked components
 * and refused with a notice if it does not fit. Otherwise it is written to a path the user
 * chooses, on a worker thread, by ReportServices::writeSheet. LongWork's tick callback moves the
 * progress bar from the written row count and turns the dialog's cancel into an atomic flag. The
 * writer's progress callback stores the rows and returns false once that flag is set. A successful
 * write is opened through the desktop service.
 */
#include "ExcelSheetCommand.h"

#include <QProgressDialog>
#include <atomic>
#include <limits>

#include "ReportServices.h"
#include "platform/commands/CommandServices.h"
#include "platform/commands/CommandSite.h"
#include "platform/commands/LongWork.h"
#include "document/DocumentTitle.h"
#include "document/SondrelDoc.h"
#include "platform/forms/TitleWidth.h"
#include "platform/prompt/Prompt.h"
#include "reports/ExcelSheet.h"
#include "reports/xlsx/XlsxSheetWriter.h"

namespace {

// Milliseconds LongWork waits before showing the progress dialog, so a short write shows no
// dialog.
constexpr int kShowProgressAfterMs = 400;

} // namespace

QString CExcelSheetCommand::proposedName(const QString& documentTitle)
{
    return QString::fromStdString(DocumentTitle::withoutExtension(documentTitle.toStdString())) + QStringLiteral(".xlsx");
}

void CExcelSheetCommand::run()
{
    // componentCount is the document's total; the sheet itself holds only the checked components.
    if (m_doc.componentCount() == 0)
        return;
    // The worker reads this copy only; the document stays the UI thread's.
    const ExcelSheet sheet(ReportSnapshot::ofChecked(m_doc).components);
    // Checked before asking for a path, so the user does not go through the file dialog for a
    // sheet that cannot be written.
    if (!sheet.fitsInSheet()) {
        Prompt::notice(m_site.dialogParent(), QString::fromUtf8(ExcelSheet::kTooManyRowsMessage));
        return;
    }
    const QString path = choosePath();
    if (path.isEmpty())
        return;
    QString error;
    if (!writeWithProgress(sheet, path, error)) {
        // An empty error means the user cancelled, which needs no notice.
        if (!error.isEmpty())
            Prompt::notice(m_site.dialogParent(), QStringLiteral("生成Excel报表失败：%1").arg(error));
        return;
    }
    m_services.desktop.openWritten(m_site.dialogParent(), QStringLiteral("Excel报表"), path);
}

QString CExcelSheetCommand::choosePath() const
{
    CFileChooser::Request request;
    request.save = true;
    request.proposedName = proposedName(QString::fromStdString(m_doc.title()));
    request.nameFilter = QStringLiteral("Excel 工作簿 (*.xlsx)");
    request.defaultSuffix = QStringLiteral("xlsx");
    request.documentPath = QString::fromStdString(m_doc.pathName());
    return m_services.files.choose(m_site.dialogParent(), request);
}

// Runs the writer on a worker thread; a cancellable progress dialog shows up
// when the writing takes a while. Returns false with an empty error when the
// user cancelled.
bool CExcelSheetCommand::writeWithProgress(const ExcelSheet& sheet, const QString& path, QString& error)
{
    // Shared between the worker and the UI callback: written carries the rows done, cancelled
    // carries the user's cancel; both are atomic because both threads touch them.
    std::atomic<int64_t> written{0};
    std::atomic<bool> cancelled{false};
    std::string reason;
    bool ok = false;
    const std::string target = path.toStdString();
    const std::vector<std::string> sources{m_doc.pathName()};

    QProgressDialog progress(QStringLiteral("正在生成Excel报表……"), QStringLiteral("取消"), 0,
                             static_cast<int>(sheet.rowCount()), m_site.dialogParent());
    progress.setWindowTitle(Prompt::appTitle());
    TitleWidth::fit(progress);
    // LongWork shows the dialog when the writing takes a while, not Qt.
    progress.setMinimumDuration(std::numeric_limits<int>::max());
    // With auto-close and auto-reset off, reaching the maximum neither hides nor resets the dialog
    // while the worker is still finishing.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    const QString failure = LongWork::run(
        {progress, kShowProgressAfterMs,
         [&] {
             progress.setValue(static_cast<int>(written.load()));
             if (progress.wasCanceled())
                 cancelled = true;
         }},
        [&] {
            // Returning false from the progress callback asks the writer to stop; the callback
            // ignores the second count.
            ok = m_reports.writeSheet(sheet, target, &reason, [&](int64_t rows, int64_t) {
                written = rows;
                return !cancelled.load();
            }, sources);
        });
    if (!failure.isEmpty()) {  // the writer's exception, carried over from the worker
        error = failure;
        return false;
    }
    // A writer that stopped on cancel leaves error empty, so run shows nothing.
    if (!ok && !cancelled)
        error = QString::fromStdString(reason);
    return ok;
}
