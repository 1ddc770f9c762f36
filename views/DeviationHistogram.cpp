/*
 * Turns a summary's 1 mm deviation bins into bars, a shared tolerance band and a point count, then
 * paints them. bars() widens the bars until each fits in three pixels. paintEvent scales the bar
 * heights to a round top count, draws the band behind the bars and the axes over them, and colours
 * each bar by whether it lies wholly within the band. bandOf gives a band only when all judged
 * lines agree on one.
 */
#include "DeviationHistogram.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kMarginLeft = 64;
constexpr int kMarginRight = 24;
constexpr int kMarginTop = 28;
constexpr int kMarginBottom = 44;
constexpr int kMinBarPixels = 3;  // a bar and the gap beside it

const QColor kInside(70, 130, 180);
const QColor kOutside(205, 60, 60);
const QColor kBandFill(220, 245, 220);
const QColor kBandEdge(0, 140, 0);

// 1, 2 or 5 times a power of ten, at least `least`.
int64_t niceStep(double least)
{
    // Tries 1, 2 and 5 times each power of ten in turn, so a least of 13 gives 20 and 0.4 gives 1.
    // Past 2^58 the loop stops, so that power cannot overflow int64.
    int64_t power = 1;
    while (true) {
        for (int64_t m : {1, 2, 5})
            if (double(m * power) >= least)
                return m * power;
        if (power > (int64_t(1) << 58))
            return power;
        power *= 10;
    }
}

int64_t floorDiv(int64_t a, int64_t b)
{
    // C++ division truncates toward zero, while this rounds down. floorDiv(-7, 3) gives -2 − 1 =
    // -3, and floorDiv(7, 3) stays 2.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

QString signedText(int64_t value)
{
    return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

}  // namespace

CDeviationHistogram::CDeviationHistogram(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("deviationHistogram"));
    setMinimumSize(320, 200);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

std::optional<CDeviationHistogram::Band> CDeviationHistogram::bandOf(const ProjectSummary& summary)
{
    std::optional<Band> band;
    for (const ProjectSummary::Line& line : summary.lines) {
        if (!line.judged())
            continue;
        // Each band is stored relative to its line's design, so components with different designs
        // can still share one band.
        const Band own{line.limits.lower - line.design, line.limits.upper - line.design};
        if (!band)
            band = own;
        else if (band->lower != own.lower || band->upper != own.upper)
            return std::nullopt;
    }
    return band;
}

void CDeviationHistogram::showSummary(const ProjectSummary& summary)
{
    m_bins = summary.histogram;
    m_band = bandOf(summary);
    m_points = summary.points;
    update();
}

std::vector<CDeviationHistogram::Bar> CDeviationHistogram::bars(int plotWidth, int64_t& millimetresPerBar) const
{
    millimetresPerBar = 1;
    if (m_bins.empty())
        return {};
    int64_t lo = m_bins.front().deviation;
    int64_t hi = m_bins.back().deviation;
    if (m_band) {
        lo = std::min(lo, m_band->lower);
        hi = std::max(hi, m_band->upper);
    }
    // span counts whole millimetres with both ends included, so deviations from -3 to 4 give 8.
    const int64_t span = hi - lo + 1;
    const int64_t room = std::max(plotWidth / kMinBarPixels, 1);
    // The width is rounded up so that the bars fit. A span of 1000 mm on a 300-pixel plot gives
    // room 100 and 10 mm per bar.
    millimetresPerBar = std::max<int64_t>((span + room - 1) / room, 1);
    // Bars start on a multiple of their width, so that their edges fall on
    // round deviations.
    const int64_t first = floorDiv(lo, millimetresPerBar) * millimetresPerBar;
    // Example: lo -7, hi 12 and width 5 give first -10 and count floorDiv(22, 5) + 1 = 5 bars,
    // starting at -10, -5, 0, 5 and 10.
    const int64_t count = floorDiv(hi - first, millimetresPerBar) + 1;
    std::vector<Bar> out(static_cast<std::size_t>(count));
    for (int64_t i = 0; i < count; ++i)
        out[std::size_t(i)].from = first + i * millimetresPerBar;
    for (const ProjectSummary::Bin& bin : m_bins)
        out[std::size_t(floorDiv(bin.deviation - first, millimetresPerBar))].count += bin.count;
    return out;
}

QRect CDeviationHistogram::plotRect() const
{
    return QRect(QPoint(kMarginLeft, kMarginTop), QPoint(width() - kMarginRight, height() - kMarginBottom));
}

void CDeviationHistogram::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect plot = plotRect();
    // A plot under 20 pixels in either direction is too small, so nothing is painted.
    if (plot.width() < 20 || plot.height() < 20)
        return;
    if (m_bins.empty()) {
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("没有测点"));
        return;
    }
    int64_t perBar = 1;
    const std::vector<Bar> all = bars(plot.width(), perBar);
    const int64_t lo = all.front().from;
    // span runs from the start of the first bar to the end of the last, so it is a whole multiple
    // of the bar width.
    const int64_t span = all.back().from + perBar - lo;
    int64_t highest = 1;
    for (const Bar& b : all)
        highest = std::max(highest, b.count);
    const int64_t yStep = niceStep(double(highest) / 5.0);
    // The highest count is rounded up to a multiple of a round step: 23 gives step 5 and top 25.
    const int64_t top = (highest + yStep - 1) / yStep * yStep;

    drawBand(p, plot, lo, span);
    const double pixelsPerMm = double(plot.width()) / double(span);
    const double barWidth = pixelsPerMm * double(perBar);
    // Bars narrower than six pixels lose their one-pixel side gaps, and every bar stays at least
    // one pixel wide.
    const double gap = barWidth >= 6.0 ? 1.0 : 0.0;
    p.setPen(Qt::NoPen);
    for (const Bar& b : all) {
        if (b.count == 0)
            continue;
        // A bar is inside only when its whole range, from to from + perBar − 1, lies within the
        // band. Without a band, every bar takes the inside colour.
        const bool inside = m_band && b.from >= m_band->lower && b.from + perBar - 1 <= m_band->upper;
        p.setBrush(m_band && !inside ? kOutside : kInside);
        const double x = plot.left() + double(b.from - lo) * pixelsPerMm;
        // A bar of a single point still shows: at least one pixel high.
        const double h = std::max(1.0, double(plot.height()) * double(b.count) / double(top));
        p.drawRect(QRectF(x + gap, plot.bottom() - h, std::max(barWidth - 2 * gap, 1.0), h));
    }
    drawAxes(p, plot, lo, span, top);
    p.setPen(Qt::black);
    const QString caption = perBar == 1
        ? QStringLiteral("测点偏差分布（每柱 1 mm，共 %1 点）").arg(m_points)
        : QStringLiteral("测点偏差分布（每柱 %1 mm，共 %2 点）").arg(perBar).arg(m_points);
    p.drawText(QRect(plot.left(), 4, plot.width(), kMarginTop - 6), Qt::AlignCenter, caption);
}

void CDeviationHistogram::drawBand(QPainter& p, const QRect& plot, int64_t lo, int64_t span) const
{
    if (!m_band)
        return;
    const double pixelsPerMm = double(plot.width()) / double(span);
    const double left = plot.left() + double(m_band->lower - lo) * pixelsPerMm;
    // upper + 1 puts the right edge at the end of the upper millimetre, in line with the bars,
    // which cover whole millimetres.
    const double right = plot.left() + double(m_band->upper + 1 - lo) * pixelsPerMm;
    p.fillRect(QRectF(left, plot.top(), right - left, plot.height()), kBandFill);
    p.setPen(QPen(kBandEdge, 1, Qt::DashLine));
    p.drawLine(QPointF(left, plot.top()), QPointF(left, plot.bottom()));
    p.drawLine(QPointF(right, plot.top()), QPointF(right, plot.bottom()));
    p.setPen(kBandEdge);
    const QString text = QStringLiteral("允许偏差 %1 / %2 mm").arg(signedText(m_band->upper), signedText(m_band->lower));
    p.drawText(QRectF(left + 3, plot.top() + 2, std::max(right - left, 160.0), 16), Qt::AlignLeft, text);
}

void CDeviationHistogram::drawAxes(QPainter& p, const QRect& plot, int64_t lo, int64_t span, int64_t top) const
{
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    const QFontMetrics metrics = p.fontMetrics();
    // Counts: about five lines.
    const int64_t yStep = niceStep(double(top) / 5.0);
    for (int64_t v = 0; v <= top; v += yStep) {
        const int y = plot.bottom() - int(double(plot.height()) * double(v) / double(top));
        p.setPen(QColor(225, 225, 225));
        if (v > 0)
            p.drawLine(plot.left() + 1, y, plot.right(), y);
        p.setPen(Qt::black);
        p.drawText(QRect(0, y - 8, kMarginLeft - 6, 16), Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
    }
    // Deviations: labels far enough apart for the widest of them, at the
    // middle of their 1 mm bin.
    const double pixelsPerMm = double(plot.width()) / double(span);
    const int widest = std::max(metrics.horizontalAdvance(signedText(lo)),
                                metrics.horizontalAdvance(signedText(lo + span))) + 12;
    // The label step is the smallest round step whose pixel distance holds the widest label, 12
    // pixels of room included.
    const int64_t step = niceStep(double(widest) / pixelsPerMm);
    // Labels start at the first multiple of step at or above lo, so lo -7 with step 5 starts at
    // -5.
    for (int64_t d = floorDiv(lo + step - 1, step) * step; d < lo + span; d += step) {
        const int x = plot.left() + int((double(d - lo) + 0.5) * pixelsPerMm);
        p.drawLine(x, plot.bottom(), x, plot.bottom() + 4);
        p.drawText(QRect(x - widest / 2, plot.bottom() + 5, widest, 16), Qt::AlignHCenter | Qt::AlignTop, signedText(d));
    }
    p.drawText(QRect(plot.left(), plot.bottom() + 22, plot.width(), 18), Qt::AlignCenter, QStringLiteral("偏差（mm）"));
    p.save();
    // The y-axis title is turned a quarter turn anticlockwise; save and restore keep that turn
    // away from later drawing.
    p.translate(12, plot.center().y());
    p.rotate(-90);
    p.drawText(QRect(-40, -8, 80, 16), Qt::AlignCenter, QStringLiteral("点数"));
    p.restore();
}
