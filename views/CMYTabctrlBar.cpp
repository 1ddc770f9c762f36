/*
 * Puts a CWorkSpaceDlg for the document inside a styled frame with 3-pixel margins, and makes that
 * frame the dock's widget. The fixed object name gives the bar a stable identity.
 */
#include "CMYTabctrlBar.h"

#include <QFrame>
#include <QVBoxLayout>

#include "WorkSpaceDlg.h"

CMYTabctrlBar::CMYTabctrlBar(CSondrelDoc& doc, const QPixmap& hideImage, QWidget* parent)
    : CMyControlBar(QStringLiteral("构件列表"), hideImage, parent)
{
    setObjectName(QStringLiteral("m_wndWorkspace"));
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(3, 3, 3, 3);
    m_panel = new CWorkSpaceDlg(doc, frame);
    layout->addWidget(m_panel);
    setWidget(frame);
}
