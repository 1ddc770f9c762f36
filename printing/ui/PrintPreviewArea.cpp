/*
 * Paints the print settings miniature. On every paint it asks the source callback for the current
 * settings and has PrintSetPreview build the item list for the frame's size. It then draws
 * rectangles, lines and single-line text items in one font, squeezing text horizontally when it
 * would not fit.
 */
#include "PrintPreviewArea.h"

#include <QFontMetricsF>
#include <QPainter>

#include "printing/PrintSetPreview.h"

namespace {

QColor toQColor(PreviewColor c)
{
    return QColor(c.r, c.g, c.b);
}

// The end point of a line is not coloured: stop one pixel short of it along
// the line's direction (the miniature only has straight lines across or down).
QLine withoutEndPoint(const PreviewRect& r)
{
    // Each delta is the sign of the coordinate change, -1, 0 or 1; a line from (10,5) to (50,5)
    // becomes (10,5) to (49,5).
    const int dx = (r.right > r.left) - (r.right < r.left);
    const int dy = (r.bottom > r.top) - (r.bottom < r.top);
    return QLine(r.left, r.top, r.right - dx, r.bottom - dy);
}

int alignmentFlags(const PreviewItem& item)
{
    int flags = Qt::TextSingleLine;
    switch (item.hAlign) {
    case PreviewItem::HAlign::Left: flags |= Qt::AlignLeft; break;
    case PreviewItem::HAlign::Center: flags |= Qt::AlignHCenter; break;
    case PreviewItem::HAlign::Right: flags |= Qt::AlignRight; break;
    }
    flags |= item.vAlign == PreviewItem::VAlign::Top ? Qt::AlignTop : Qt::AlignBottom;
    return flags;
}

void paintItem(QPainter& painter, const PreviewItem& item)
{
    const PreviewRect& r = item.rect;
    switch (item.kind) {
    case PreviewItem::Kind::Rectangle:
        if (r.width() <= 0 || r.height() <= 0)
            return;
        painter.fillRect(QRect(r.left, r.top, r.width(), r.height()), toQColor(item.fill));
        painter.setPen(toQColor(item.pen));
        // The outline is one pixel smaller because Qt's outline of a QRect with a one-pixel pen
        // covers one more pixel than its width; this keeps it on the filled area.
        painter.drawRect(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
        return;
    case PreviewItem::Kind::Line:
        if (r.left == r.right && r.top == r.bottom)
            return;
        painter.setPen(toQColor(item.pen));
        painter.drawLine(withoutEndPoint(r));
        return;
    case PreviewItem::Kind::Text: {
        if (r.width() <= 0 || r.height() <= 0)
            return;
        painter.setPen(toQColor(item.pen));
        // An opaque mode fills behind the glyphs with the white background that paintEvent sets on
        // the painter.
        painter.setBackgroundMode(item.transparent ? Qt::TransparentMode : Qt::OpaqueMode);
        // A sample line wider than its half of the little page is narrowed
        // rather than cut, so that the miniature shows it whole.
        const QString text = QString::fromStdString(item.text);
        const double factor = CPrintPreviewArea::squeeze(painter.font(), text, r.width());
        painter.save();
        // Only x is translated and scaled, so the box's width in scaled units is r.width()/factor.
        // A 120-pixel line in a 100-pixel box gets factor 0.833 and a 120-unit box that lands on
        // 100 pixels.
        painter.translate(r.left, 0);
        painter.scale(factor, 1.0);
        painter.drawText(QRectF(0, r.top, r.width() / factor, r.height()), alignmentFlags(item), text);
        painter.restore();
        return;
    }
    }
}

} // namespace

CPrintPreviewArea::CPrintPreviewArea(Source source, QWidget* parent) : QFrame(parent), m_source(std::move(source))
{
    setObjectName(QStringLiteral("frame1028"));
}

QFont CPrintPreviewArea::textFont()
{
    QFont font(QString::fromUtf8(PrintSetPreview::kFontFace));
    font.setPixelSize(PrintSetPreview::kFontHeight);
    font.setWeight(QFont::Weight(PrintSetPreview::kFontWeight));
    return font;
}

double CPrintPreviewArea::squeeze(const QFont& font, const QString& text, int width)
{
    const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
    // A zero or negative width gives 1, so the division never runs on it.
    return advance > width && width > 0 ? width / advance : 1.0;
}

void CPrintPreviewArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // squeeze measures with painter.font(), so setting the font here makes measuring and drawing
    // agree.
    painter.setFont(textFont());
    painter.setBackground(Qt::white);
    for (const PreviewItem& item : PrintSetPreview::build(m_source(), width(), height()))
        paintItem(painter, item);
}
