/*
 * Estimates a title bar's width from the bold system title font and enforces it as a window's
 * minimum width.
 */
#include "TitleWidth.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QWidget>

namespace {

constexpr int kBarButtons = 4;  // the window icon and three buttons
constexpr int kBorder = 8;      // each side of the frame and the title's margins

QFont desktopTitleFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return font;
}

} // namespace

int TitleWidth::of(const QString& title)
{
    const QFontMetrics metrics(desktopTitleFont());
    const int barHeight = metrics.height() + kBorder;
    // Each of the four bar items counts as a square of the bar's height; four borders cover both
    // frame sides and both title margins.
    return metrics.horizontalAdvance(title) + kBarButtons * barHeight + 4 * kBorder;
}

void TitleWidth::fit(QWidget& window)
{
    const int needed = of(window.windowTitle());
    if (window.minimumWidth() >= needed)
        return;
    // A window whose minimum equals its maximum is fixed-size, so its maximum is raised along with
    // it.
    const bool fixed = window.minimumWidth() == window.maximumWidth();
    window.setMinimumWidth(needed);
    if (fixed)
        window.setMaximumWidth(needed);
    if (window.width() < needed)
        window.resize(needed, window.height());
}
