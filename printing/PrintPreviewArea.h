#pragma once
// The print settings dialog's preview area (1028): paints the miniature
// page that PrintSetPreview computes for the settings the dialog's controls
// show at the moment of painting.
#include <QFrame>
#include <functional>

#include "PrintSettings.h"

class CPrintPreviewArea : public QFrame {
public:
    using Source = std::function<PrintSettings()>;
    CPrintPreviewArea(Source source, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Source m_source;
};
