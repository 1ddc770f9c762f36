/*
 * Draws one preview page on a grey field: an A4 sheet sized from the logical DPI and the zoom, a
 * dark shadow offset behind it, and the page's display list mapped from twips onto the sheet.
 * setZoom resizes the widget to sizeHint, so an enclosing scroll area sees the new size.
 */
#include "PreviewPageWidget.h"

#include <QPainter>

#include "printing/render/PagePainter.h"

namespace {

constexpr double kPaperWidthMm = 210;
constexpr double kPaperHeightMm = 297;
constexpr double kMmPerInch = 25.4;
constexpr int kMargin = 12;  // grey around the paper
constexpr int kShadow = 4;

}  // namespace

CPreviewPageWidget::CPreviewPageWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("previewPage"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(pal);
}

void CPreviewPageWidget::setPage(PageDisplayList page)
{
    m_page = std::move(page);
    update();
}

void CPreviewPageWidget::setZoom(double zoom)
{
    m_zoom = zoom;
    resize(sizeHint());
    updateGeometry();
    update();
}

QSizeF CPreviewPageWidget::paperPixels(double zoom) const
{
    const double dpi = logicalDpiX();
    return {kPaperWidthMm / kMmPerInch * dpi * zoom, kPaperHeightMm / kMmPerInch * dpi * zoom};
}

double CPreviewPageWidget::zoomToFit(const QSize& area, bool widthOnly) const
{
    // Example at 96 DPI: the sheet is about 793.7 by 1122.5 pixels at zoom 1. An area of 1000 by
    // 800 then gives 972/793.7 = 1.225 for the width and 772/1122.5 = 0.688 for the whole page.
    // 0.1 is the floor for tiny areas.
    const QSizeF paper = paperPixels(1.0);
    const double w = (area.width() - 2 * kMargin - kShadow) / paper.width();
    const double h = (area.height() - 2 * kMargin - kShadow) / paper.height();
    return std::max(0.1, widthOnly ? w : std::min(w, h));
}

QSize CPreviewPageWidget::sizeHint() const
{
    const QSizeF paper = paperPixels(m_zoom);
    return QSize(int(paper.width()) + 2 * kMargin + kShadow, int(paper.height()) + 2 * kMargin + kShadow);
}

void CPreviewPageWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QSizeF paper = paperPixels(m_zoom);
    // Centres the sheet when the widget is wider than sheet plus shadow; otherwise the sheet keeps
    // the left margin.
    const double left = std::max<double>(kMargin, (width() - paper.width() - kShadow) / 2);
    const QRectF sheet(left, kMargin, paper.width(), paper.height());
    painter.fillRect(sheet.translated(kShadow, kShadow), QColor(64, 64, 64));
    painter.fillRect(sheet, Qt::white);
    // Clipping keeps page content from drawing over the shadow or the grey.
    painter.setClipRect(sheet);
    const double pixelsPerTwip = logicalDpiX() * m_zoom / PagePainter::kTwipsPerInch;
    PagePainter::mapTwips(painter, sheet.topLeft(), pixelsPerTwip);
    PagePainter::paint(painter, m_page);
}
