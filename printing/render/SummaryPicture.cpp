/*
 * Draws the histogram into a box of 335 by 150 layout units at the origin, paints it onto a white
 * 1340 by 600 pixel image and encodes the image as PNG in memory. An empty string means the
 * encoding failed.
 */
#include "SummaryPicture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "PagePainter.h"
#include "printing/SummaryHistogram.h"

int SummaryPicture::widthPixels()
{
    return int(kWidthUnits * kPixelsPerUnit);
}

int SummaryPicture::heightPixels()
{
    return int(kHeightUnits * kPixelsPerUnit);
}

std::string SummaryPicture::png(const ProjectSummary& summary)
{
    PageDisplayList list;
    SummaryHistogram::compose(list, summary, {0, 0, kWidthUnits, kHeightUnits});
    QImage image(widthPixels(), heightPixels(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // Pixels per twip: 4 pixels per unit divided by 28.35 twips per unit.
        PagePainter::mapTwips(painter, QPointF(0, 0), kPixelsPerUnit / double(PagePainter::kTwipsPerUnit));
        PagePainter::paint(painter, list);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes.toStdString();
}
