#pragma once
// Paints a page's display list with a QPainter: layout units become twips
// (72 / 2.54 twips per unit, truncated like the layout's device mapping),
// one solid black pen 15 twips wide, the title, text and chart fonts.
// The same painter serves the printer, the preview window and PDF files.
#include <QFont>
#include <QStringList>

#include "printing/PageDisplayList.h"

class QPainter;
class QPointF;

class PagePainter {
public:
    static constexpr float kTwipsPerUnit = 28.34645652770996f;
    static constexpr int kPenWidth = 15;                 // twips
    static constexpr double kTwipsPerInch = 1440.0;

    static int toTwips(double units);

    // Scales and moves the painter so that one logical unit is one twip,
    // y downwards, with the page's origin at `origin` (device coordinates).
    static void mapTwips(QPainter& painter, const QPointF& origin, double devicePixelsPerTwip);

    // Paints under a twips mapping set by mapTwips.
    static void paint(QPainter& painter, const PageDisplayList& list);

    // The font of a role: a Hei (sans) face for the title, a Song (serif)
    // face for the texts and the chart.
    static QFont font(PageFont role);
    // The faces of a role, most wanted first.
    static QStringList families(PageFont role);
};
