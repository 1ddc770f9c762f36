#pragma once
// The deviation histogram of a project summary as display-list items inside
// a box: one bar per millimetre of deviation from the design (several
// millimetres a bar when the deviations spread wider than the box has room
// for), the count scale, the deviation axis and the rule's tolerance band as
// two dashed lines. The printed summary page and the report's picture both
// draw it from here.
#include <cstdint>
#include <optional>

#include "PageDisplayList.h"
#include "document/ProjectSummary.h"

class SummaryHistogram {
public:
    // Deviations from the design that pass, both ends included.
    struct Band {
        int64_t lower = 0;
        int64_t upper = 0;
    };

    static constexpr int32_t kMaxBars = 150;

    static void compose(PageDisplayList& list, const ProjectSummary& summary, const PageBox& box);

    // The rule's tolerance as deviations: the fixed one, or the components'
    // own when every judged component has the same; none otherwise.
    static std::optional<Band> band(const ProjectSummary& summary);
    // Millimetres a bar for deviations spanning `span` millimetres.
    static int64_t barWidth(int64_t span);
    // The step of the count scale (four steps reach at least `maximum`).
    static int64_t countStep(int64_t maximum);
};
