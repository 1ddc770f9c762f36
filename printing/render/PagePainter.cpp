/*
 * Paints display lists with Qt in twips. mapTwips sets the painter so that one logical unit is one
 * twip, and toTwips converts layout units by truncation. paint draws the boxes first, filled grey
 * without an outline, then the lines and polylines with one black pen, then the texts in three
 * fonts built once per call, so the texts lie on top.
 */
#include "PagePainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace {

QPoint twips(const PagePoint& p)
{
    // Each coordinate is truncated on its own.
    return {PagePainter::toTwips(p.x), PagePainter::toTwips(p.y)};
}

int alignment(const PageText& t)
{
    // Texts stay on one line and are not clipped, so long ones may run past their box.
    int flags = Qt::TextSingleLine | Qt::TextDontClip;
    switch (t.align) {
    case PageAlign::Left: flags |= Qt::AlignLeft; break;
    case PageAlign::Centre: flags |= Qt::AlignHCenter; break;
    case PageAlign::Right: flags |= Qt::AlignRight; break;
    }
    switch (t.valign) {
    case PageVAlign::Top: flags |= Qt::AlignTop; break;
    case PageVAlign::Centre: flags |= Qt::AlignVCenter; break;
    case PageVAlign::Bottom: flags |= Qt::AlignBottom; break;
    }
    return flags;
}

}  // namespace

int PagePainter::toTwips(double units)
{
    // Truncates toward zero: 10 units are 283.46 twips, which gives 283.
    return static_cast<int>(units * static_cast<double>(kTwipsPerUnit));
}

void PagePainter::mapTwips(QPainter& painter, const QPointF& origin, double devicePixelsPerTwip)
{
    // Translating before scaling keeps `origin` in device pixels rather than in twips.
    painter.translate(origin);
    painter.scale(devicePixelsPerTwip, devicePixelsPerTwip);
}

QStringList PagePainter::families(PageFont role)
{
    // The Windows names first; on Linux the faces of the Debian packages
    // fonts-wqy-zenhei (Hei) and fonts-arphic-uming (Song), then other
    // faces of the same kind. Named outright: fontconfig's stand-in for
    // "宋体" is whatever sans face it finds.
    if (role == PageFont::Title)
        return {QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("WenQuanYi Zen Hei"),
                QStringLiteral("Noto Sans CJK SC")};
    return {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN"),
            QStringLiteral("Noto Serif CJK SC"), QStringLiteral("WenQuanYi Zen Hei")};
}

QFont PagePainter::font(PageFont role)
{
    QFont f;
    f.setFamilies(families(role));
    // The pixel size is in twips, since paint runs under mapTwips; a height of 10 units gives
    // 283.46 + 0.5, so 283.
    f.setPixelSize(static_cast<int>(pageFontHeight(role) * static_cast<double>(kTwipsPerUnit) + 0.5));
    // Kerning and hinting at the device's resolution would move texts
    // between screen and paper; the layout expects plain advances.
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void PagePainter::paint(QPainter& painter, const PageDisplayList& list)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (!list.boxes.empty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xC0, 0xC0, 0xC0));
        // Width and height come from the truncated edges, so boxes that touch in layout units also
        // touch in twips.
        for (const PageBox& b : list.boxes)
            painter.drawRect(QRect(toTwips(b.left), toTwips(b.top), toTwips(b.right) - toTwips(b.left),
                                   toTwips(b.bottom) - toTwips(b.top)));
    }
    QPen pen(Qt::black, kPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const PageLine& l : list.lines)
        painter.drawLine(twips(l.from), twips(l.to));
    for (const auto& points : list.polylines) {
        QPolygon polygon;
        polygon.reserve(qsizetype(points.size()));
        for (const PagePoint& p : points)
            polygon.append(twips(p));
        painter.drawPolyline(polygon);
    }
    // Indexed by int(t.font), which relies on PageFont's values being Title, Text and Chart in
    // that order.
    const QFont fonts[3] = {font(PageFont::Title), font(PageFont::Text), font(PageFont::Chart)};
    for (const PageText& t : list.texts) {
        // Empty texts are skipped.
        if (t.text.empty())
            continue;
        painter.setFont(fonts[int(t.font)]);
        const QRect box(QPoint(toTwips(t.left), toTwips(t.top)), QPoint(toTwips(t.right), toTwips(t.bottom)));
        painter.drawText(box, alignment(t), QString::fromStdString(t.text));
    }
    // Restores the caller's pen, brush, hints and mapping.
    painter.restore();
}
