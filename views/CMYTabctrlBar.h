#pragma once
// The component list's docking bar: a tab frame without tabs with the
// component list panel on top of it.
#include "CMYControlBar.h"

class CSondrelDoc;
class CWorkSpaceDlg;

class CMYTabctrlBar : public CMyControlBar {
    Q_OBJECT
public:
    CMYTabctrlBar(CSondrelDoc& doc, const QPixmap& hideImage, QWidget* parent = nullptr);

    CWorkSpaceDlg* panel() const { return m_panel; }
    QSize sizeHint() const override { return {200, 200}; }

private:
    CWorkSpaceDlg* m_panel;
};
