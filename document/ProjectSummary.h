#pragma once
// The figures of a whole inspection under an acceptance rule: for the
// checked components, how many slabs (components with at least one point)
// and points there are and how many pass, the rate of what the rule judges
// and the verdict, one line per component, and the histogram of every
// point's deviation from its design in 1 mm bins. Points and means are
// summed exactly in integers; a point passes when it lies within the rule's
// tolerance on its own, also under a rule that judges slab means.
#include <cstdint>
#include <vector>

#include "AcceptanceRule.h"
#include "ComponentRecord.h"

class CSondrelDoc;

struct ProjectSummary {
    struct Line {
        int32_t index = 0;   // the component's index in the document
        int32_t design = 0;
        int32_t points = 0;
        int32_t passingPoints = 0;
        int64_t sum = 0;     // of the values, exact
        int32_t minimum = 0; // 0 without points
        int32_t maximum = 0;
        bool passes = false; // meaningful only with points
        AcceptanceRule::Limits limits;

        bool judged() const { return points > 0; }
        double mean() const { return points > 0 ? double(sum) / double(points) : 0.0; }
        // Mean minus design.
        double meanDeviation() const;
    };
    struct Bin {
        int64_t deviation = 0;  // value - design, mm
        int64_t count = 0;
    };

    AcceptanceRule rule;
    int64_t slabs = 0;
    int64_t passingSlabs = 0;
    int64_t points = 0;
    int64_t passingPoints = 0;
    AcceptanceRule::Verdict verdict = AcceptanceRule::Verdict::Fail;
    std::vector<Line> lines;  // document order, also components without points
    std::vector<Bin> histogram;  // ascending deviation, no empty bins

    // What the rule judges: slabs or points.
    int64_t judgedCount() const;
    int64_t passingCount() const;
    std::string rateText() const { return rule.rateText(passingCount(), judgedCount()); }
    const char* verdictText() const { return AcceptanceRule::verdictText(verdict); }

    // One component's line, whatever its check mark: what the window shows
    // of a slab under the rule.
    static Line lineOf(const CSondrelDoc& doc, int32_t index, const AcceptanceRule& rule);

    // The checked components of `doc`.
    static ProjectSummary of(const CSondrelDoc& doc, const AcceptanceRule& rule);
    // The components at `indices` of `doc`, whatever their check marks.
    static ProjectSummary of(const CSondrelDoc& doc, const std::vector<int32_t>& indices, const AcceptanceRule& rule);
};
