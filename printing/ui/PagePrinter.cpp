/*
 * Prints a page layout. print asks for a printer through the services hook or a print dialog and
 * refuses output to a file. It then clamps the chosen range to the layout's pages. printPages
 * paints each page under a twips mapping while a progress dialog offers cancelling, and print
 * turns its outcome into a message.
 */
#include "PagePrinter.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "PageJobProgress.h"
#include "printing/PageLayout.h"
#include "printing/render/PagePainter.h"
#include "platform/commands/CommandServices.h"
#include "platform/prompt/Prompt.h"

namespace {

bool runPrintDialog(QWidget* parent, QPrinter& printer, int32_t pageCount, const CommandServices& services)
{
    // When the hook is set it replaces the dialog entirely, range choice included.
    if (services.choosePrinter)
        return services.choosePrinter(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

bool CPagePrinter::print(QWidget* parent, const PageLayout& layout, const CommandServices& services)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFromTo(1, layout.pageCount());
    if (!runPrintDialog(parent, printer, layout.pageCount(), services))
        return false;
    // Qt would write the file itself, past the file writer's checks.
    if (!printer.outputFileName().isEmpty()) {
        Prompt::notice(parent, QString::fromUtf8(kToFileMessage));
        return false;
    }
    int32_t from = 1;
    int32_t to = layout.pageCount();
    // The range counts only when the user chose one; it is clamped to 1..pageCount().
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(printer.fromPage(), 1);
        to = std::min(printer.toPage(), layout.pageCount());
    }
    switch (printPages(parent, printer, layout, from, to)) {
    case Outcome::Printed: return true;
    case Outcome::Cancelled: return false;
    case Outcome::FailedToStart: Prompt::notice(parent, QString::fromUtf8(kStartFailedMessage)); return false;
    case Outcome::Failed: Prompt::notice(parent, QString::fromUtf8(kCutShortMessage)); return false;
    }
    return false;
}

CPagePrinter::Outcome CPagePrinter::printPages(QWidget* parent, QPrinter& printer, const PageLayout& layout,
                                               int32_t from, int32_t to)
{
    // An empty range returns as cancelled, which shows no message.
    if (from > to)
        return Outcome::Cancelled;  // an empty range prints nothing
    QPainter painter;
    if (!painter.begin(&printer))
        return Outcome::FailedToStart;
    // The painter starts at the printable area's corner in device pixels.
    PagePainter::mapTwips(painter, QPointF(0, 0), printer.resolution() / PagePainter::kTwipsPerInch);
    CPageJobProgress progress(parent, QStringLiteral("正在打印..."), to - from + 1);
    for (int32_t p = from; p <= to; ++p) {
        if (p > from && !printer.newPage())
            return Outcome::Failed;
        PagePainter::paint(painter, layout.page(p));
        if (!progress.step(p - from + 1)) {
            // Aborting drops the job, so pages already painted are not printed.
            printer.abort();
            return Outcome::Cancelled;
        }
    }
    return painter.end() ? Outcome::Printed : Outcome::Failed;
}
