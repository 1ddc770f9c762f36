#pragma once
// The histogram of the checked points' deviations from their designs, in
// 1 mm bins, with the acceptance rule's tolerance band behind the bars.
// With more bins than the width can show one bar each, neighbouring bins are
// added into wider bars, so that ten points and a million both read.
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "document/ProjectSummary.h"

class CDeviationHistogram : public QWidget {
    Q_OBJECT
public:
    // A bar of `width` millimetres from deviation `from`.
    struct Bar {
        int64_t from = 0;
        int64_t count = 0;
    };
    struct Band {
        int64_t lower = 0;  // deviations from lower to upper pass
        int64_t upper = 0;
    };

    explicit CDeviationHistogram(QWidget* parent = nullptr);

    // The bins and the band of `summary`; no band when the components are
    // held to tolerances of their own that differ.
    void showSummary(const ProjectSummary& summary);

    // The bars for a plot `plotWidth` pixels wide: bins added together,
    // `millimetresPerBar` each, covering the bins and the band.
    std::vector<Bar> bars(int plotWidth, int64_t& millimetresPerBar) const;
    const std::optional<Band>& band() const { return m_band; }

    static std::optional<Band> bandOf(const ProjectSummary& summary);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect plotRect() const;
    void drawBand(class QPainter& p, const QRect& plot, int64_t lo, int64_t span) const;
    void drawAxes(class QPainter& p, const QRect& plot, int64_t lo, int64_t span, int64_t top) const;

    std::vector<ProjectSummary::Bin> m_bins;
    std::optional<Band> m_band;
    int64_t m_points = 0;
};
