/*
 * Exports a print job to PDF through AtomicFileWriter. The writer's callback gets a staging path,
 * opens it as a QFile and paints every page into it with QPdfWriter. At 1440 dots per inch one
 * device unit is one twip, so no mapTwips is needed. The callback succeeds only when painting,
 * flushing and the file's error state all succeed. Cancellation is kept in its own flag, because
 * writeViaPath reports it only as a failure.
 */
#include "PagePdfWriter.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "printing/PageLayout.h"
#include "PagePainter.h"
#include "document/AtomicFileWriter.h"

namespace {

constexpr int kResolution = 1440;  // one device unit is one twip

bool paintPages(const PageLayout& layout, QIODevice& out, const std::string& title,
                const PagePdfWriter::Progress& progress, bool& cancelled)
{
    QPdfWriter pdf(&out);
    pdf.setResolution(kResolution);
    // No margins, so the page's origin is the paper's corner.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    pdf.setTitle(QString::fromStdString(title));
    pdf.setCreator(QStringLiteral("Sondrel"));
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    const int32_t total = layout.pageCount();
    for (int32_t p = 1; p <= total; ++p) {
        // Every page after the first needs a new page first.
        if (p > 1 && !pdf.newPage())
            return false;
        PagePainter::paint(painter, layout.page(p));
        // The callback runs after each page; a false answer marks the export cancelled and stops
        // it before further pages.
        if (progress && !progress(p, total)) {
            cancelled = true;
            return false;
        }
    }
    // Ending the painter finishes the PDF, so its result counts too.
    return painter.end();
}

}  // namespace

PagePdfWriter::Result PagePdfWriter::write(const PageLayout& layout, const std::string& utf8Path,
                                           const std::string& title, const Progress& progress, std::string* error,
                                           const std::vector<std::string>& sources)
{
    bool cancelled = false;
    const bool written = AtomicFileWriter::writeViaPath(
        utf8Path,
        [&](const std::string& staging) {
            // The PDF engine ignores failed writes (a full disk): it writes
            // through a file of ours whose error state tells.
            QFile file(QString::fromStdString(staging));
            if (!file.open(QIODevice::WriteOnly))
                return false;
            if (!paintPages(layout, file, title, progress, cancelled))
                return false;
            return file.flush() && file.error() == QFileDevice::NoError;
        },
        error, sources);
    if (written)
        return Result::Written;
    // Both a cancellation and a failure make writeViaPath fail; the flag tells them apart.
    return cancelled ? Result::Cancelled : Result::Failed;
}
