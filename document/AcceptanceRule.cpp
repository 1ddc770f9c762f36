/*
 * Holds the acceptance arithmetic for an inspection item. limitsOf gives each point or slab its
 * allowed range, and containsMean checks a slab mean against that range without dividing. verdict
 * turns a pass count into Pass, Resample or Fail, using integer permille comparisons for every
 * kind except the per-point kind. rateText formats the shown rate, and problem() is the validity
 * check that both the rule file and the stored setting run before they accept a custom rule.
 */
#include "AcceptanceRule.h"

#include <cstdio>

#include "ComponentLimits.h"
#include "platform/gbk/GbkCodec.h"

namespace {

// A limit (up to 2^32 in size) times a point count (up to 2^31) needs more
// than 64 bits.
__extension__ typedef __int128 Wide;

constexpr int32_t kGbPlus = 10;
constexpr int32_t kGbMinus = -5;
constexpr int32_t kGbPass = 800;
constexpr int32_t kGbResample = 700;

} // namespace

bool AcceptanceRule::Limits::containsMean(int64_t sum, int64_t count) const
{
    // Multiplies the limits out instead of dividing the sum. Example: limits 95..110, 4 points
    // summing to 410 gives 380 ≤ 410 ≤ 440, so the mean 102.5 is inside. A count of 0 or less is
    // never inside.
    return count > 0 && Wide(lower) * count <= sum && Wide(sum) <= Wide(upper) * count;
}

AcceptanceRule AcceptanceRule::perPoint()
{
    // A default-constructed rule already is the per-point rule, so parsers that start from a
    // default AcceptanceRule start from this one.
    return {};
}

AcceptanceRule AcceptanceRule::gb50204(bool combined)
{
    AcceptanceRule rule;
    rule.kind = Kind::Gb50204;
    rule.tolerance = Tolerance::Fixed;
    rule.plus = kGbPlus;
    rule.minus = kGbMinus;
    rule.judged = Judged::SlabMean;
    rule.passPermille = kGbPass;
    rule.resampleBand = true;
    rule.resamplePermille = kGbResample;
    rule.combined = combined;
    return rule;
}

std::string AcceptanceRule::title() const
{
    // Custom falls out of the switch to the name, or to a generic title when the name is empty.
    switch (kind) {
    case Kind::PerPoint: return "逐点判定（按构件允许偏差，合格点率 ≥ 90%）";
    case Kind::Gb50204: return combined ? "GB 50204-2015 附录F 板厚，含复检（两次抽样合计）" : "GB 50204-2015 附录F 板厚";
    case Kind::Custom: break;
    }
    return name.empty() ? "自定义" : name;
}

AcceptanceRule::Limits AcceptanceRule::limitsOf(const ComponentRecord& component) const
{
    if (tolerance == Tolerance::Components) {
        // The qualified call reaches the free function limitsOf from ComponentLimits, not this
        // member.
        const ComponentLimits own = ::limitsOf(component);
        return {own.lower, own.upper};
    }
    // Fixed tolerance puts minus, which is stored negative, below the design. Example: design 120
    // with +10/-5 gives 115..130.
    return {int64_t(component.design) + minus, int64_t(component.design) + plus};
}

bool AcceptanceRule::reached(int64_t passing, int64_t judgedCount, int32_t permille) const
{
    // Cross-multiplies so that a rate exactly at the threshold passes. Example: 8 of 10 at 800
    // gives 8000 ≥ 8000, so it passes.
    return Wide(passing) * 1000 >= Wide(permille) * judgedCount;
}

AcceptanceRule::Verdict AcceptanceRule::verdict(int64_t passing, int64_t judgedCount) const
{
    if (kind == Kind::PerPoint) {
        // Single precision, as the report has always computed it.
        const float rate = judgedCount == 0 ? 0.0f : float(passing) / float(judgedCount) * 100.0f;
        return rate >= 90.0f ? Verdict::Pass : Verdict::Fail;
    }
    if (judgedCount <= 0)
        return Verdict::Fail;
    if (reached(passing, judgedCount, passPermille))
        return Verdict::Pass;
    // Example for GB 50204: 7 of 10 gives 7000, which is below 8000 but at least 7000, so the
    // verdict is Resample. With combined set, the same count fails.
    if (resampleBand && !combined && reached(passing, judgedCount, resamplePermille))
        return Verdict::Resample;
    return Verdict::Fail;
}

std::string AcceptanceRule::rateText(int64_t passing, int64_t judgedCount) const
{
    if (kind == Kind::PerPoint) {
        const float rate = judgedCount == 0 ? 0.0f : float(passing) / float(judgedCount) * 100.0f;
        char text[48];
        std::snprintf(text, sizeof text, "%0.1f", double(rate));
        return text;
    }
    // Truncates to tenths of a percent. Example: 7 of 9 gives 7000/9 = 777, shown as "77.7".
    const int64_t tenths = judgedCount <= 0 ? 0 : int64_t(Wide(passing) * 1000 / judgedCount);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

const char* AcceptanceRule::verdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Pass: return "合格";
    case Verdict::Resample: return "需复检";
    case Verdict::Fail: break;
    }
    return "不合格";
}

std::string AcceptanceRule::percentText(int32_t permille)
{
    // Example: 805 gives "80.5", while 800 gives "80" with no decimal.
    std::string text = std::to_string(permille / 10);
    if (permille % 10 != 0)
        text += "." + std::to_string(permille % 10);
    return text;
}

std::string AcceptanceRule::problem() const
{
    // The plus and minus ranges are only checked for fixed tolerance; with component tolerance
    // those fields are not used.
    if (tolerance == Tolerance::Fixed) {
        if (plus < 0 || plus > kMaxTolerance)
            return "正偏差应在 0 到 " + std::to_string(kMaxTolerance) + " mm 之间";
        if (minus > 0 || minus < -kMaxTolerance)
            return "负偏差应在 -" + std::to_string(kMaxTolerance) + " 到 0 mm 之间";
    }
    if (passPermille <= 0 || passPermille > 1000)
        return "合格率应大于 0% 且不超过 100%";
    // The band's lower end must lie strictly below the pass rate, so the band is never empty or
    // inverted.
    if (resampleBand && (resamplePermille < 0 || resamplePermille >= passPermille))
        return "复检下限应不低于 0% 且低于合格率";
    std::string gbk;
    // The name is measured in GBK bytes because that is how it is stored in the rule file and the
    // 64-byte settings field.
    if (!GbkCodec::fromUtf8(name, gbk))
        return "规则名称含有 GBK 不能表示的字符";
    if (gbk.size() > kMaxNameBytes)
        return "规则名称过长（最多 " + std::to_string(kMaxNameBytes) + " 个字节）";
    // A line break in the name would split the "name=" line that AcceptanceRuleFile::serialize
    // writes.
    if (gbk.find_first_of("\r\n") != std::string::npos)
        return "规则名称不能换行";
    return {};
}
