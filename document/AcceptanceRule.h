#pragma once
// How an inspection is accepted: which tolerance a point or a slab is held
// to, whether points or slab means are judged, and from which rate the item
// passes, needs a second sample or fails. Three kinds:
//  - per point (the default): every point against its own component's
//    allowed deviations, the item accepted from a 90.0 % pass rate computed
//    in single precision, as the program has always judged;
//  - GB 50204-2015 附录F 板厚: +10 / -5 mm for every slab, each slab judged by
//    the mean of its points, accepted from 80 %, sampled again from 70 %
//    (or, for two samples counted together, accepted from 80 % and failed
//    below);
//  - custom: any combination of the above, saved in a rule file.
// Rates other than the per-point rule's are exact integer ratios: a rate
// exactly at a threshold reaches it. Thresholds are kept in tenths of a
// percent.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ComponentRecord.h"

struct AcceptanceRule {
    enum class Kind { PerPoint, Gb50204, Custom };
    enum class Tolerance { Components, Fixed };
    enum class Judged { Point, SlabMean };
    enum class Verdict { Pass, Resample, Fail };

    // Both limits belong to the accepted range.
    struct Limits {
        int64_t lower = 0;
        int64_t upper = 0;
        bool contains(int64_t value) const { return value >= lower && value <= upper; }
        // Whether sum / count lies within the limits, without dividing.
        bool containsMean(int64_t sum, int64_t count) const;
    };

    Kind kind = Kind::PerPoint;
    std::string name;  // UTF-8; a custom rule's own name, empty for the presets
    Tolerance tolerance = Tolerance::Components;
    int32_t plus = 0;   // fixed tolerance: upper limit = design + plus
    int32_t minus = 0;  // fixed tolerance, stored negative: lower limit = design + minus
    Judged judged = Judged::Point;
    int32_t passPermille = 900;       // the item passes from this rate
    bool resampleBand = false;        // a rate from resamplePermille up to the pass rate asks for a second sample
    int32_t resamplePermille = 0;
    bool combined = false;            // the rate counts both samples together: no further sample

    friend bool operator==(const AcceptanceRule&, const AcceptanceRule&) = default;

    static constexpr int32_t kMaxTolerance = 100000;  // mm, either way
    static constexpr std::size_t kMaxNameBytes = 63;  // GBK

    static AcceptanceRule perPoint();
    static AcceptanceRule gb50204(bool combined = false);

    // The rule's name as the program shows it (UTF-8).
    std::string title() const;
    // What a slab's or point's value is held to for this component.
    Limits limitsOf(const ComponentRecord& component) const;

    // The verdict for `passing` of `judgedCount` (points or slabs). Nothing
    // judged is never accepted.
    Verdict verdict(int64_t passing, int64_t judgedCount) const;
    // The rate as shown, with one decimal ("90.0"). Exact rates are cut, not
    // rounded, to the decimal, so a shown rate reaches a threshold exactly
    // when the rate does.
    std::string rateText(int64_t passing, int64_t judgedCount) const;
    static const char* verdictText(Verdict verdict);

    // "80" or "80.5" for a threshold in tenths of a percent.
    static std::string percentText(int32_t permille);

    // Why the rule cannot be used (a Chinese sentence), or "" when it can.
    std::string problem() const;

private:
    bool reached(int64_t passing, int64_t judgedCount, int32_t permille) const;
};
