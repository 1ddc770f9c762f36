/*
 * Draws the thickness chart from a ChartLayout that ChartGeometry computes from the document and
 * the widget's size, and painting only reads that layout. relayout runs on document updates,
 * resizes and scrolling: it recomputes the layout, then places the scroll bar and chooses the
 * number stride, and both of those read the new layout. Scrolling writes the first visible point
 * into the document's selection so the next layout starts there. A left click turns a point in the
 * window back into a point index by adding firstVisible. Print and preview commands build a page
 * layout of the checked components.
 */
#include "SondrelView.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include "platform/commands/CommandIds.h"
#include "document/ChartNumberStride.h"
#include "document/SondrelDoc.h"
#include "printing/PageLayout.h"
#include "printing/ui/PagePrinter.h"
#include "printing/ui/PrintPreviewWnd.h"
#include "printing/PrintSettingsSource.h"

namespace {

const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kOlive(150, 150, 0);
const QColor kBlue(0, 0, 255);
const QColor kMarker(0, 0, 50);

QRect boxOf(const ChartRect& r)
{
    // ChartRect's right and bottom lie outside the box, while a QRect built from two points
    // includes both, so 1 is taken off: left 10 and right 20 give a width of 10.
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

QFont labelFont()
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(10);
    font.setWeight(QFont::Thin);
    return font;
}

// A little room between neighbouring numbers.
constexpr int kNumberGap = 4;

QPen limitPen(LimitStyle style)
{
    return QPen(style == LimitStyle::Olive ? kOlive : kRed, 1, Qt::DotLine);
}

}  // namespace

CSondrelView::CSondrelView(CSondrelDoc& doc, const CommandServices& services, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_services(services), m_scrollBar(new QScrollBar(Qt::Horizontal, this))
{
    setObjectName(QStringLiteral("chartView"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(kMinimumHeight);
    // This first geometry is replaced in placeScrollBar; the bar stays hidden until a layout asks
    // for it.
    m_scrollBar->setGeometry(10, 10, 290, 20);
    m_scrollBar->hide();
    m_scrollBar->setSingleStep(1);
    // placeScrollBar blocks this signal while it sets the range and value, so only the user's
    // moves reach onScrolled.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &CSondrelView::onScrolled);
}

void CSondrelView::onUpdate()
{
    relayout();
    update();
}

void CSondrelView::relayout()
{
    m_layout = ChartGeometry::compute(m_doc, width(), height());
    placeScrollBar();
    chooseNumberStride();
}

// The widest number shown is the last one's.
void CSondrelView::chooseNumberStride()
{
    // Resetting the stride to 1 means that with no points, or with a step that is not positive,
    // the early return leaves every number shown.
    m_numberStride = 1;
    if (m_layout.points.empty() || m_layout.step <= 0)
        return;
    const QFontMetrics metrics(labelFont());
    // The width of the last point's number plus a 4-pixel gap is the room each shown number needs,
    // and ChartNumberStride weighs it against the step between points.
    const int widest = metrics.horizontalAdvance(QString::fromStdString(m_layout.points.back().number.text)) + kNumberGap;
    m_numberStride = ChartNumberStride::choose(m_layout.step, widest);
}

void CSondrelView::placeScrollBar()
{
    // The blocker lasts until the function returns, so setRange and setValue here cannot call
    // onScrolled, which would write firstVisible and start another relayout.
    const QSignalBlocker blocker(m_scrollBar);
    if (!m_layout.scrollBarShown) {
        m_scrollBar->hide();
        // Forgetting the component makes the next time the bar is shown start again at position 0,
        // even for the same component.
        m_scrollBarComponent = -2;
        return;
    }
    m_scrollBar->setRange(0, m_layout.scrollMax);
    // One page is the number of points in the window, and at least 1, so paging moves a whole
    // window of points.
    m_scrollBar->setPageStep(std::max<int>(static_cast<int>(m_layout.points.size()), 1));
    m_scrollBar->setGeometry(boxOf(m_layout.scrollBar));
    // A newly current component starts at the first point, while the same component keeps the
    // window the layout computed.
    if (m_doc.selection().current != m_scrollBarComponent) {
        m_scrollBar->setValue(0);
        m_scrollBarComponent = m_doc.selection().current;
    } else {
        m_scrollBar->setValue(m_layout.firstVisible);
    }
    m_scrollBar->show();
}

void CSondrelView::onScrolled(int position)
{
    // An unchanged position returns early so that no new layout is computed.
    if (position == m_doc.selection().firstVisible)
        return;
    m_doc.selection().firstVisible = position;
    // The old window of points goes; only the chart needs drawing again.
    m_doc.selection().repaintHint = -1;
    relayout();
    update();
}

void CSondrelView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// The wheel pages the points the way the scroll bar under the chart does.
void CSondrelView::wheelEvent(QWheelEvent* event)
{
    // Sending the wheel event to the visible bar makes the wheel page the points; when the bar is
    // hidden the base class handles the event.
    if (m_scrollBar->isVisible())
        QCoreApplication::sendEvent(m_scrollBar, event);
    else
        QWidget::wheelEvent(event);
}

void CSondrelView::mousePressEvent(QMouseEvent* event)
{
    // Only the left button picks a point; the others pass straight on.
    const QPoint at = event->position().toPoint();
    const int32_t nearest =
        event->button() == Qt::LeftButton ? ChartGeometry::nearestPoint(m_layout, at.x(), at.y()) : -1;
    if (nearest >= 0) {
        // nearest counts from the first visible point, so with firstVisible 40 a click on the
        // fourth point in the window (nearest 3) selects point 43.
        m_doc.selection().selectedPoint = m_layout.firstVisible + nearest;
        m_doc.notifyChanged();
        emit pointPicked();
    }
    // The base class still gets every press, whether or not a point was picked.
    QWidget::mousePressEvent(event);
}

bool CSondrelView::handlesCommand(int id) const
{
    return id == Cmd::Print;
}

bool CSondrelView::isCommandEnabled(int id) const
{
    return id == Cmd::Print;
}

void CSondrelView::runCommand(int id)
{
    // Print and PrintPreview share the same layout; any other id does nothing.
    if (id != Cmd::Print && id != Cmd::PrintPreview)
        return;
    // Every job takes the checked components and the settings afresh.
    PrintSettings settings;
    loadPrintSettingsForPrinting(nullptr, settings);
    const PageLayout layout(m_doc, m_doc.checkedIndices(), settings);
    if (id == Cmd::Print) {
        CPagePrinter::print(this, layout, m_services);
    } else {
        // exec shows the preview modally and returns when it closes, so the layout on the stack
        // stays alive while the preview uses it.
        CPrintPreviewWnd preview(layout, m_services, this);
        preview.exec();
    }
}

void CSondrelView::paintEvent(QPaintEvent*)
{
    // Before a layout can be drawn, only the white background from autofill appears.
    if (!m_layout.drawn)
        return;
    QPainter p(this);
    p.setFont(labelFont());
    // The order sets what lies on top: the reference lines first, then the axes over them, then
    // the ticks and scale, and the points last.
    drawReferenceLines(p);
    drawAxes(p);
    drawTicksAndLabels(p);
    drawPoints(p);
}

void CSondrelView::drawReferenceLines(QPainter& p) const
{
    const int left = m_layout.chart.left;
    const int right = m_layout.chart.right;
    p.setPen(QPen(kGreen, 1, Qt::SolidLine));
    // The solid green line marks the design value; the upper and lower limit lines take dotted
    // pens whose colour depends on their own style.
    p.drawLine(left, m_layout.designY, right, m_layout.designY);
    p.setPen(limitPen(m_layout.upperStyle));
    p.drawLine(left, m_layout.upperY, right, m_layout.upperY);
    p.setPen(limitPen(m_layout.lowerStyle));
    p.drawLine(left, m_layout.lowerY, right, m_layout.lowerY);
}

void CSondrelView::drawAxes(QPainter& p) const
{
    const ChartRect& r = m_layout.chart;
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine));
    p.drawLine(r.left, r.bottom, r.right, r.bottom);
    p.drawLine(r.left, r.bottom, r.left, r.top);
    // Each arrowhead is a three-point polyline 9 pixels long at the end of its axis: the y arrow
    // points up and the x arrow points right.
    const QPoint yArrow[] = {{r.left - 5, r.top + 9}, {r.left, r.top}, {r.left + 4, r.top + 9}};
    p.drawPolyline(yArrow, 3);
    const QPoint xArrow[] = {{r.right - 9, r.bottom - 5}, {r.right, r.bottom}, {r.right - 9, r.bottom + 5}};
    p.drawPolyline(xArrow, 3);
}

void CSondrelView::drawTicksAndLabels(QPainter& p) const
{
    const ChartRect& r = m_layout.chart;
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    for (int32_t x : m_layout.xTicks)
        p.drawLine(x, r.bottom, x, r.bottom - 4);
    for (int32_t y : m_layout.yTicks)
        p.drawLine(r.left, y, r.left + 4, y);
    for (const ChartLabel& label : m_layout.scaleLabels)
        p.drawText(boxOf(label.box), Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine,
                   QString::fromStdString(label.text));
}

void CSondrelView::drawPoints(QPainter& p) const
{
    if (m_layout.points.empty())
        return;
    QPolygon line;
    // The line joins the visible points in layout order; a single point gives a line of one point.
    for (const PlottedPoint& pt : m_layout.points)
        line << QPoint(pt.x, pt.y);
    p.setPen(QPen(kBlue, 2, Qt::SolidLine));
    p.drawPolyline(line);
    // Numbers and markers go on top of the line; a lone point gets them too.
    for (const PlottedPoint& pt : m_layout.points) {
        // The judgement colour is used for the number and for the ring of points that are not
        // selected.
        const QColor colour = pt.qualified ? kGreen : kRed;
        p.setPen(colour);
        if (numberShown(pt))
            p.drawText(boxOf(pt.number.box), Qt::AlignCenter | Qt::TextSingleLine,
                       QString::fromStdString(pt.number.text));
        p.setBrush(Qt::white);
        if (pt.selected) {
            // The selected point gets three rings of radius 1 to 3 drawn with a raster operation
            // that combines them with what is already painted, and normal composition is restored
            // right after.
            p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
            p.setPen(QPen(kMarker, 1, Qt::SolidLine));
            p.setBrush(Qt::NoBrush);
            for (int k = 1; k <= 3; ++k)
                p.drawEllipse(QRect(pt.x - k, pt.y - k, 2 * k + 1, 2 * k + 1));
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        } else {
            p.setPen(QPen(colour, 2, Qt::SolidLine));
            // Points that are not selected get a small 3 by 3 ring in a 2-pixel pen of their
            // judgement colour, filled white.
            p.drawEllipse(QRect(pt.x - 1, pt.y - 1, 3, 3));
        }
        p.setBrush(Qt::NoBrush);
    }
}
