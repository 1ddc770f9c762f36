/*
 * Turns a ProjectSummary into the UTF-8 texts that the printed summary page and the Word report
 * show: labelled figures for the whole inspection and the table cells of one component. Every
 * number goes through one small snprintf helper. The fixed header table names the two leading text
 * columns, then the seven cells of lineCells in the same order.
 */
#include "ProjectSummaryText.h"

#include <cstdio>

namespace {

std::string format(const char* fmt, auto... args)
{
    // Output longer than 63 bytes is cut short by snprintf. That is enough for the numeric formats
    // used here: an int64 in %lld takes at most 20 characters.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, fmt, args...);
    return buffer;
}

std::string count(int64_t n)
{
    return format("%lld", static_cast<long long>(n));
}

} // namespace

namespace ProjectSummaryText {

const char* const kHeaders[kColumns] = {"构件名称", "构件描述", "设计值", "测点数", "平均值",
                                        "最小值", "最大值", "均值偏差", "判定"};

std::vector<std::pair<std::string, std::string>> figures(const ProjectSummary& s)
{
    const AcceptanceRule& rule = s.rule;
    const bool slab = rule.judged == AcceptanceRule::Judged::SlabMean;
    // The minus limit is printed negated after its own sign, so plus 8 and minus -5 give "+8 mm /
    // −5 mm".
    const std::string tolerance = rule.tolerance == AcceptanceRule::Tolerance::Fixed
        ? "+" + std::to_string(rule.plus) + " mm / −" + std::to_string(-int64_t(rule.minus)) + " mm"
        : "按各构件允许偏差";
    return {
        {"验收规则：", rule.title()},
        {"允许偏差：", tolerance},
        {"判定方式：", slab ? "按板测点平均值" : "逐点判定"},
        {"判定板数：", count(s.slabs)},
        {"合格板数：", count(s.passingSlabs)},
        {"测点数：", count(s.points)},
        {"合格点数：", count(s.passingPoints)},
        {slab ? "板合格率：" : "合格点率：", s.rateText() + "%"},
        {"结论：", s.verdictText()},
    };
}

std::vector<std::string> lineCells(const ProjectSummary::Line& line)
{
    std::vector<std::string> cells = {format("%d", line.design), format("%d", line.points)};
    // A component without points still yields seven cells: blanks for mean, minimum, maximum and
    // deviation, and a dash as verdict. Its row then lines up with kHeaders.
    if (!line.judged()) {
        cells.insert(cells.end(), {"", "", "", "", "—"});
        return cells;
    }
    cells.push_back(format("%.1f", line.mean()));
    cells.push_back(format("%d", line.minimum));
    cells.push_back(format("%d", line.maximum));
    // The forced sign marks the direction of the deviation, so 2.0 prints as "+2.0" and -1.5 as
    // "-1.5".
    cells.push_back(format("%+.1f", line.meanDeviation()));
    cells.push_back(line.passes ? "合格" : "不合格");
    return cells;
}

} // namespace ProjectSummaryText
