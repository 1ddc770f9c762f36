// Feeds arbitrary bytes to the acceptance rule readers, as a rule file and
// as the remembered setting: a rule is taken only when it can be used, it
// writes back to the same rule, a refused file gets a reason and leaves the
// per-point rule, and whatever was taken judges counts without failing.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "document/AcceptanceRuleFile.h"
#include "document/AcceptanceRuleSetting.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void judge(const AcceptanceRule& rule)
{
    for (int64_t judged : {int64_t(0), int64_t(1), int64_t(7), int64_t(1000000)})
        for (int64_t passing : {int64_t(0), judged / 2, judged}) {
            check(!rule.rateText(passing, judged).empty());
            rule.verdict(passing, judged);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size)
{
    const auto* data = reinterpret_cast<const char*>(bytes);
    const AcceptanceRuleFile::Reading reading = AcceptanceRuleFile::parse(std::string_view(data, size));
    if (reading.ok()) {
        check(reading.rule.problem().empty());
        const AcceptanceRuleFile::Reading again = AcceptanceRuleFile::parse(AcceptanceRuleFile::serialize(reading.rule));
        check(again.ok() && again.rule == reading.rule);
    } else {
        check(reading.rule == AcceptanceRule::perPoint());
        for (const std::string& error : reading.errors)
            check(!error.empty());
    }
    judge(reading.rule);

    AcceptanceRule remembered = AcceptanceRule::gb50204();
    if (AcceptanceRuleSetting::parse(data, size, remembered)) {
        check(remembered.problem().empty());
        const std::vector<char> written = AcceptanceRuleSetting::serialize(remembered);
        check(written.size() == AcceptanceRuleSetting::kSize);
        AcceptanceRule back;
        check(AcceptanceRuleSetting::parse(written.data(), written.size(), back) && back == remembered);
        judge(remembered);
    } else {
        check(remembered == AcceptanceRule::gb50204());
    }
    return 0;
}
