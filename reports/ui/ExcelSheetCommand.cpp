#include "ExcelSheetCommand.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <atomic>
#include <chrono>
#include <future>

#include "platform/commands/CommandSite.h"
#include "platform/commands/DesktopOpener.h"
#include "platform/commands/FileChooser.h"
#include "platform/commands/WorkerFailure.h"
#include "document/DocumentTitle.h"
#include "document/SondrelDoc.h"
#include "platform/forms/TitleWidth.h"
#include "platform/prompt/Prompt.h"
#include "reports/ExcelSheet.h"
#include "reports/xlsx/XlsxSheetWriter.h"

namespace {

CExcelSheetCommand::Writer& writerForTesting()
{
    static CExcelSheetCommand::Writer writer;
    return writer;
}

constexpr int kShowProgressAfterMs = 400;
constexpr auto kPollInterval = std::chrono::milliseconds(30);

} // namespace

void CExcelSheetCommand::setWriterForTesting(Writer writer)
{
    writerForTesting() = std::move(writer);
}

QString CExcelSheetCommand::proposedName(const QString& documentTitle)
{
    return QString::fromStdString(DocumentTitle::withoutExtension(documentTitle.toStdString())) + QStringLiteral(".xlsx");
}

void CExcelSheetCommand::run()
{
    if (m_doc.componentCount() == 0)
        return;
    // The worker reads this copy only; the document stays the UI thread's.
    const ExcelSheet sheet(ReportSnapshot::ofChecked(m_doc).components);
    if (!sheet.fitsInSheet()) {
        Prompt::notice(m_site.dialogParent(), QString::fromUtf8(ExcelSheet::kTooManyRowsMessage));
        return;
    }
    const QString path = choosePath();
    if (path.isEmpty())
        return;
    QString error;
    if (!writeWithProgress(sheet, path, error)) {
        if (!error.isEmpty())
            Prompt::notice(m_site.dialogParent(), QStringLiteral("生成Excel报表失败：%1").arg(error));
        return;
    }
    CDesktopOpener::openWritten(m_site.dialogParent(), QStringLiteral("Excel报表"), path);
}

QString CExcelSheetCommand::choosePath() const
{
    CFileChooser::Request request;
    request.save = true;
    request.proposedName = proposedName(QString::fromStdString(m_doc.title()));
    request.nameFilter = QStringLiteral("Excel 工作簿 (*.xlsx)");
    request.defaultSuffix = QStringLiteral("xlsx");
    request.documentPath = QString::fromStdString(m_doc.pathName());
    return CFileChooser::choose(m_site.dialogParent(), request);
}

// Runs the writer on a worker thread; a cancellable progress dialog shows up
// when the writing takes a while. Returns false with an empty error when the
// user cancelled.
bool CExcelSheetCommand::writeWithProgress(const ExcelSheet& sheet, const QString& path, QString& error)
{
    std::atomic<int64_t> written{0};
    std::atomic<bool> cancelled{false};
    std::string reason;
    const std::string target = path.toStdString();
    const Writer write = writerForTesting() ? writerForTesting() : Writer(&XlsxSheetWriter::write);
    const std::vector<std::string> sources{m_doc.pathName()};
    auto done = std::async(std::launch::async, [&] {
        return write(sheet, target, &reason, [&](int64_t rows, int64_t) {
            written = rows;
            return !cancelled.load();
        }, sources);
    });

    QProgressDialog progress(QStringLiteral("正在生成Excel报表……"), QStringLiteral("取消"), 0,
                             static_cast<int>(sheet.rowCount()), m_site.dialogParent());
    progress.setWindowTitle(Prompt::appTitle());
    TitleWidth::fit(progress);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(kShowProgressAfterMs);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    while (done.wait_for(kPollInterval) != std::future_status::ready) {
        progress.setValue(static_cast<int>(written.load()));
        if (progress.wasCanceled())
            cancelled = true;
        // Until the modal dialog shows, the window must not take input.
        QCoreApplication::processEvents(progress.isVisible() ? QEventLoop::AllEvents
                                                             : QEventLoop::ExcludeUserInputEvents);
    }
    bool ok = false;
    try {
        ok = done.get();
    } catch (...) {  // the writer's exception, carried over from the worker
        error = WorkerFailure::reason(std::current_exception());
        return false;
    }
    if (!ok && !cancelled)
        error = QString::fromStdString(reason);
    return ok;
}
