/*
 * Builds the dock bar's own caption row: a label that lets presses through to the bar, then the
 * float and hide buttons. Hide is wired to QWidget::hide, and float to toggleDocking, which double
 * clicks also use. A handler on topLevelChanged gives the bar its 200 by 200 size only the first
 * time it floats.
 */
#include "CMYControlBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "CMYButton.h"

namespace {

// The float button has no picture of its own: a small window outline.
QPixmap floatImage()
{
    // The pixmap matches the 13-pixel icon size of the caption buttons, and the transparent fill
    // keeps the uninitialised pixels from showing.
    QPixmap pixmap(13, 13);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.drawRect(2, 3, 8, 7);
    p.drawLine(2, 4, 10, 4);
    return pixmap;
}

}  // namespace

CMyControlBar::CMyControlBar(const QString& title, const QPixmap& hideImage, QWidget* parent)
    : QDockWidget(title, parent)
{
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setMinimumSize(32, 32);
    // The custom caption replaces QDockWidget's own title bar, so these buttons take the place of
    // its close and float buttons.
    setTitleBarWidget(buildCaption(title, hideImage));
    // A bar floated for the first time starts at its initial size.
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        if (floating && !m_floatedBefore) {
            m_floatedBefore = true;
            resize(200, 200);
        }
    });
}

QWidget* CMyControlBar::buildCaption(const QString& title, const QPixmap& hideImage)
{
    auto* caption = new QWidget(this);
    auto* row = new QHBoxLayout(caption);
    row->setContentsMargins(4, 2, 2, 2);
    row->setSpacing(1);
    auto* label = new QLabel(title, caption);
    // The caption reads as a caption; a press on it still drags the bar.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label, 1);
    m_hide = new CMYButton(QIcon(hideImage), QStringLiteral("隐藏构件列表"), caption);
    m_float = new CMYButton(QIcon(floatImage()), QStringLiteral("浮动构件列表"), caption);
    m_hide->setObjectName(QStringLiteral("hideButton"));
    m_float->setObjectName(QStringLiteral("floatButton"));
    // Float is added before hide, so the hide button ends up at the right edge.
    row->addWidget(m_float);
    row->addWidget(m_hide);
    connect(m_hide, &CMYButton::clicked, this, &QWidget::hide);
    connect(m_float, &CMYButton::clicked, this, &CMyControlBar::toggleDocking);
    return caption;
}

void CMyControlBar::toggleDocking()
{
    setFloating(!isFloating());
}

void CMyControlBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    toggleDocking();
    QDockWidget::mouseDoubleClickEvent(event);
}
