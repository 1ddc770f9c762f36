/*
 * Implements the summary verb. run accepts at most one --rule option and exactly one input file,
 * resolves the rule, reads the document, and prints render's JSON of a ProjectSummary to stdout.
 * render builds that JSON by concatenating strings, using helpers for fields, round-trip doubles,
 * the tolerance object and per-component lines. The exit codes are 0 on success, 1 when the rule
 * or input cannot be used, and 2 for usage errors.
 */
#include "SummaryCommand.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

#include "DocumentJson.h"
#include "InputFile.h"
#include "RuleOption.h"
#include "document/ProjectSummary.h"
#include "document/SondrelDoc.h"
#include "platform/gbk/GbkCodec.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Starts with a comma, so it is only appended after an earlier member; for example,
// field("points", 12) gives , "points": 12.
std::string field(const char* name, int64_t value)
{
    return std::string(", \"") + name + "\": " + std::to_string(value);
}

// The shortest text that reads back as the same double.
std::string exactNumber(double value)
{
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    std::string text(buf, r.ptr);
    // to_chars writes 3.0 as "3", so ".0" is appended to keep it a decimal, while "2.5" or "1e+20"
    // stay unchanged.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

std::string tolerance(const AcceptanceRule& rule)
{
    // Under Components tolerance no plus or minus is written and the member is null.
    if (rule.tolerance == AcceptanceRule::Tolerance::Components)
        return "null";
    return "{\"plus\": " + std::to_string(rule.plus) + ", \"minus\": " + std::to_string(rule.minus) + "}";
}

std::string line(const CSondrelDoc& doc, const ProjectSummary::Line& l)
{
    std::string out = "{\"name\": " + DocumentJson::quote(GbkCodec::toUtf8(doc.component(l.index).nameBytes()));
    out += field("points", l.points);
    // A line that is not judged yields null for both its mean and its pass value, instead of a
    // number or boolean.
    out += ", \"mean\": " + (l.judged() ? exactNumber(l.mean()) : std::string("null"));
    out += std::string(", \"pass\": ") + (!l.judged() ? "null" : l.passes ? "true" : "false");
    return out + "}";
}

int usageError(const char* why)
{
    std::fprintf(stderr, "sondrel-cli summary: %s\nusage:\n%s", why, SummaryCommand::kUsage);
    return kExitUsage;
}

} // namespace

namespace SummaryCommand {

std::string render(const CSondrelDoc& doc, const ProjectSummary& s)
{
    const bool slab = s.rule.judged == AcceptanceRule::Judged::SlabMean;
    std::string out = "{\"rule\": " + DocumentJson::quote(s.rule.title());
    out += ", \"tolerance\": " + tolerance(s.rule);
    out += std::string(", \"judged\": ") + (slab ? "\"slab\"" : "\"point\"");
    out += field("slabs", s.slabs) + field("passingSlabs", s.passingSlabs);
    out += field("points", s.points) + field("passingPoints", s.passingPoints);
    out += ", \"rate\": " + s.rateText();
    out += ", \"verdict\": " + DocumentJson::quote(s.verdictText());
    out += ", \"components\": [";
    for (std::size_t i = 0; i < s.lines.size(); ++i)
        out += (i > 0 ? ",\n  " : "\n  ") + line(doc, s.lines[i]);
    out += "], \"histogram\": [";
    for (std::size_t i = 0; i < s.histogram.size(); ++i) {
        out += i > 0 ? ", " : "";
        out += "{\"deviation\": " + std::to_string(s.histogram[i].deviation) + field("count", s.histogram[i].count)
            + "}";
    }
    return out + "]}\n";
}

int run(int argc, char** argv)
{
    std::optional<std::string> ruleValue;
    std::vector<std::string> operands;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rule") {
            // Rejects a --rule with no following value as well as a second --rule.
            if (i + 1 >= argc || ruleValue)
                return usageError("--rule takes one value, once");
            ruleValue = argv[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usageError("unknown option");
        } else {
            operands.push_back(arg);
        }
    }
    if (operands.size() != 1)
        return usageError("give one input file");
    AcceptanceRule rule;
    // Without --rule a null is passed, so resolve falls back to the remembered rule.
    if (!RuleOption::resolve(ruleValue ? &*ruleValue : nullptr, rule))
        return kExitFailed;
    CSondrelDoc doc;
    if (!InputFile::read(doc, operands[0]))
        return kExitFailed;
    std::fputs(render(doc, ProjectSummary::of(doc, rule)).c_str(), stdout);
    return kExitOk;
}

} // namespace SummaryCommand
