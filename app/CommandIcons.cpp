/*
 * Paints every icon in code with QPainter onto transparent pixmaps instead of loading image files.
 * toolbarImage makes a 17 x 17 pixmap and hands its painter to paintCommand, which picks a drawing
 * by command id. Those drawings are built from small shape helpers (page, printer, letter tile,
 * table rows, arrow, red cross), and ids without their own picture get the blank page. hideImage
 * draws a 13 x 13 cross. programImage draws the program picture on a 32-unit grid scaled to any
 * size, and programIcon gathers it at three sizes.
 */
#include "CommandIcons.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/commands/CommandIds.h"

namespace {

// Edge of a toolbar image in pixels. The drawing coordinates below stay within 0..16.
constexpr int kSize = 17;

void drawPage(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(3, 1, 10, 14);
}

void drawPrinter(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 8, 6);
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(1, 7, 14, 6);
    p.setBrush(Qt::white);
    p.drawRect(4, 11, 8, 4);
}

// A filled 15 x 15 tile with one bold white letter centred in it, used for the report commands.
void drawLetter(QPainter& p, const QColor& colour, const QString& letter)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRect(1, 1, 15, 15);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(1, 1, 15, 15), Qt::AlignCenter, letter);
}

// Four rows 3 px tall at a 4 px pitch (y = 1, 5, 9, 13). The row at index highlighted is filled
// blue, and -1 highlights none.
void drawRows(QPainter& p, int highlighted)
{
    p.setPen(Qt::black);
    for (int i = 0; i < 4; ++i) {
        p.setBrush(i == highlighted ? QColor(0, 0, 200) : Qt::white);
        p.drawRect(2, 1 + i * 4, 12, 3);
    }
}

// The arrowhead is centred at x = 12. Pointing up, the tip is at y 1, the base at 7 and the shaft
// from 7 to 11. Pointing down, the tip is at 15, the base at 9 and the shaft from 4 to 8.
void drawArrow(QPainter& p, bool up, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const int tip = up ? 1 : 15;
    const int base = up ? 7 : 9;
    const QPoint head[] = {{12, tip}, {8, base}, {16, base}};
    p.drawPolygon(head, 3);
    p.drawRect(11, up ? 7 : 4, 2, 5);
}

// The cross sits in the lower right quadrant so that it overlays the picture drawn before it.
void drawCross(QPainter& p)
{
    p.setPen(QPen(QColor(220, 0, 0), 2));
    p.drawLine(8, 8, 15, 15);
    p.drawLine(15, 8, 8, 15);
}

// Each case sets its own pen and brush before drawing, because the painter keeps whatever the
// previous helper left.
void paintCommand(QPainter& p, int id)
{
    switch (id) {
    case Cmd::FileOpen: {
        p.setPen(Qt::black);
        p.setBrush(QColor(230, 200, 90));
        p.drawRect(1, 4, 14, 10);
        p.setBrush(QColor(250, 225, 120));
        // The front flap is a parallelogram shifted right at the top, drawn over the folder body.
        const QPoint flap[] = {{3, 7}, {16, 7}, {14, 14}, {1, 14}};
        p.drawPolygon(flap, 4);
        break;
    }
    case Cmd::FileSave:
        p.setPen(Qt::black);
        p.setBrush(QColor(40, 60, 160));
        p.drawRect(1, 1, 14, 14);
        p.setBrush(Qt::white);
        p.drawRect(4, 2, 8, 5);
        p.setBrush(QColor(180, 180, 180));
        p.drawRect(5, 10, 6, 5);
        break;
    case Cmd::WordReport: drawLetter(p, QColor(40, 80, 180), QStringLiteral("W")); break;
    case Cmd::ExcelSheet: drawLetter(p, QColor(20, 130, 60), QStringLiteral("X")); break;
    case Cmd::Print: drawPrinter(p); break;
    case Cmd::PrintPreview:
        drawPage(p);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 2));
        p.drawEllipse(5, 4, 6, 6);
        p.drawLine(10, 10, 14, 14);
        break;
    case Cmd::PrintSetup:
        drawPrinter(p);
        p.setPen(QPen(QColor(0, 120, 0), 2));
        p.drawLine(9, 15, 15, 9);
        break;
    case Cmd::EditPoint:
        drawRows(p, 1);
        p.setPen(QPen(QColor(200, 120, 0), 2));
        p.drawLine(6, 14, 15, 5);
        break;
    case Cmd::InsertAbove:
        drawRows(p, -1);
        drawArrow(p, true, QColor(0, 150, 0));
        break;
    case Cmd::InsertBelow:
        drawRows(p, -1);
        drawArrow(p, false, QColor(0, 150, 0));
        break;
    case Cmd::DeleteComponents:
        p.setPen(Qt::black);
        p.setBrush(QColor(200, 200, 230));
        p.drawRect(1, 2, 10, 10);
        drawCross(p);
        break;
    case Cmd::DeletePoints:
        drawRows(p, 2);
        drawCross(p);
        break;
    case Cmd::Undo: {
        QPainterPath path;
        path.moveTo(4, 7);
        path.cubicTo(8, 1, 16, 4, 13, 13);
        p.setPen(QPen(QColor(0, 0, 160), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 160));
        const QPoint head[] = {{1, 3}, {7, 10}, {1, 10}};
        p.drawPolygon(head, 3);
        break;
    }
    case Cmd::ToggleList:
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(1, 1, 14, 14);
        for (int i = 0; i < 3; ++i) {
            p.drawRect(3, 3 + i * 4, 2, 2);
            p.drawLine(7, 4 + i * 4, 13, 4 + i * 4);
        }
        break;
    case Cmd::DataTransfer:
        p.setPen(Qt::black);
        p.setBrush(QColor(220, 220, 220));
        p.drawRect(1, 3, 5, 11);
        p.setBrush(QColor(180, 220, 255));
        p.drawRect(10, 3, 6, 8);
        p.setPen(QPen(QColor(0, 120, 0), 2));
        p.drawLine(5, 8, 10, 8);
        break;
    case Cmd::About:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 90, 200));
        p.drawEllipse(1, 1, 15, 15);
        p.setPen(Qt::white);
        // Size -1 keeps the current size and only makes the font bold.
        p.setFont(QFont(p.font().family(), -1, QFont::Bold));
        p.drawText(QRect(1, 1, 15, 15), Qt::AlignCenter, QStringLiteral("?"));
        break;
    default: drawPage(p); break;
    }
}

}  // namespace

QPixmap CommandIcons::toolbarImage(int commandId)
{
    QPixmap pixmap(kSize, kSize);
    // Filled transparent first, because a new QPixmap's contents are undefined.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    paintCommand(p, commandId);
    return pixmap;
}

QPixmap CommandIcons::hideImage()
{
    QPixmap pixmap(13, 13);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(3, 3, 9, 9);
    p.drawLine(9, 3, 3, 9);
    return pixmap;
}

QPixmap CommandIcons::programImage(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaled so the 32-unit drawing fills any size: at 16 each unit is half a pixel, at 48 one and
    // a half.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(2, 18, 28, 8);  // the slab
    p.setBrush(QColor(0, 90, 200));
    p.drawRoundedRect(10, 2, 12, 14, 2, 2);  // the gauge
    p.setBrush(QColor(180, 230, 255));
    p.drawRect(12, 4, 8, 5);
    p.setPen(QPen(QColor(0, 180, 0), 2));
    p.drawLine(16, 16, 16, 26);
    return pixmap;
}

QIcon CommandIcons::programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(programImage(size));
    return icon;
}
