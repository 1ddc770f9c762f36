#pragma once
// Dialog units, the measure dialog layouts are given in: a quarter of the
// average character width and an eighth of the character height of the
// dialog's font.
#include <QFont>
#include <QRect>

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    QRect rect(int x, int y, int w, int h) const;
    QPoint point(int x, int y) const { return rect(x, y, 0, 0).topLeft(); }

private:
    double m_x;
    double m_y;
};
