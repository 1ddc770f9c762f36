#pragma once
// One page of the print preview: the paper (A4 portrait) at the chosen zoom
// with a shadow, and the page's display list painted on it.
#include <QWidget>

#include "printing/PageDisplayList.h"

class CPreviewPageWidget : public QWidget {
public:
    explicit CPreviewPageWidget(QWidget* parent = nullptr);

    void setPage(PageDisplayList page);
    // Zoom 1.0 shows the paper at its real size on a screen of the logical DPI.
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // The zoom at which the paper fits `area` (width only or the whole page).
    double zoomToFit(const QSize& area, bool widthOnly) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF paperPixels(double zoom) const;

    PageDisplayList m_page;
    double m_zoom = 1.0;
};
