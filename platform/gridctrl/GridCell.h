#pragma once
// One cell of a CGridCtrl as its source describes it. Cells are produced on
// demand when the grid paints them; the grid keeps no cell objects.
#include <QColor>
#include <QString>

struct CGridCell {
    QString text;
    QColor textColour;        // invalid = the grid's default
    QColor background;        // invalid = the grid's default
    Qt::Alignment alignment = Qt::AlignCenter;
    bool readOnly = true;
};
