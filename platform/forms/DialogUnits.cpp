/*
 * Converts dialog units to pixels by per-axis factors taken once from the font, truncating each
 * scaled value.
 */
#include "DialogUnits.h"

#include <QFontMetrics>

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    m_x = metrics.averageCharWidth() / 4.0;
    m_y = metrics.height() / 8.0;
}

QRect DialogUnits::rect(int x, int y, int w, int h) const
{
    return QRect(int(x * m_x), int(y * m_y), int(w * m_x), int(h * m_y));
}
