#pragma once
// The thickness chart of the current component: reference lines, axes,
// ticks, scale, the points with their numbers and judgement colours, a
// scroll bar paging through components with more points than fit, and a
// click that selects the nearest point.
#include <QWidget>

#include "ChartGeometry.h"
#include "CommandPane.h"

class CSondrelDoc;
class QScrollBar;

class CSondrelView : public QWidget, public CCommandPane {
    Q_OBJECT
public:
    explicit CSondrelView(CSondrelDoc& doc, QWidget* parent = nullptr);

    // The view's part of the document's change notification.
    void onUpdate();

    const ChartLayout& layout() const { return m_layout; }
    QScrollBar* scrollBar() const { return m_scrollBar; }

    bool handlesCommand(int id) const override;
    bool isCommandEnabled(int id) const override;
    void runCommand(int id) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void relayout();
    void placeScrollBar();
    void onScrolled(int position);
    void drawReferenceLines(class QPainter& p) const;
    void drawAxes(QPainter& p) const;
    void drawTicksAndLabels(QPainter& p) const;
    void drawPoints(QPainter& p) const;

    CSondrelDoc& m_doc;
    ChartLayout m_layout;
    QScrollBar* m_scrollBar;
    int m_scrollBarComponent = -2;  // component whose scroll position was last reset
};
