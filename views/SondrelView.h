#pragma once
// The thickness chart of the current component: reference lines, axes,
// ticks, scale, the points with their numbers and judgement colours, a
// scroll bar paging through components with more points than fit, and a
// click that selects the nearest point.
#include <QWidget>

#include "document/ChartGeometry.h"

class CSondrelDoc;
class QScrollBar;

class CSondrelView : public QWidget {
    Q_OBJECT
public:
    // Below this the chart would have no room for its axes and numbers: the
    // window's panes give way first.
    static constexpr int kMinimumHeight = 200;

    CSondrelView(CSondrelDoc& doc, QWidget* parent = nullptr);

    // The view's part of the document's change notification.
    void onUpdate();

    const ChartLayout& layout() const { return m_layout; }
    QScrollBar* scrollBar() const { return m_scrollBar; }
    // Numbers are drawn under every stride-th point (those whose number is a
    // multiple of it), so that wide numbers at a narrow step never overlap.
    int32_t numberStride() const { return m_numberStride; }
    bool numberShown(const PlottedPoint& point) const { return (point.index + 1) % m_numberStride == 0; }

signals:
    // A click made another point the selected one.
    void pointPicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void relayout();
    void placeScrollBar();
    void chooseNumberStride();
    void onScrolled(int position);
    void drawReferenceLines(class QPainter& p) const;
    void drawAxes(QPainter& p) const;
    void drawTicksAndLabels(QPainter& p) const;
    void drawPoints(QPainter& p) const;

    CSondrelDoc& m_doc;
    ChartLayout m_layout;
    QScrollBar* m_scrollBar;
    int m_scrollBarComponent = -2;  // component whose scroll position was last reset
    int32_t m_numberStride = 1;
};
