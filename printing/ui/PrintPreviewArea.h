#pragma once
// The print settings dialog's preview area (1028): paints the miniature
// page that PrintSetPreview computes for the settings the dialog's controls
// show at the moment of painting.
#include <QFrame>
#include <functional>

#include "printing/PrintSettings.h"

class QFont;

class CPrintPreviewArea : public QFrame {
public:
    using Source = std::function<PrintSettings()>;
    CPrintPreviewArea(Source source, QWidget* parent);

    // The miniature's font.
    static QFont textFont();
    // How much a line of `text` in `font` is narrowed to fit whole into a
    // box `width` pixels wide: 1 when it fits.
    static double squeeze(const QFont& font, const QString& text, int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Source m_source;
};
