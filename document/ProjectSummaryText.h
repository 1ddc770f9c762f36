#pragma once
// The texts of a project summary as the printed summary page and the Word
// report show them (UTF-8): the figures, labelled, and a component's cells
// of the summary table.
#include <string>
#include <utility>
#include <vector>

#include "ProjectSummary.h"

namespace ProjectSummaryText {

constexpr int kColumns = 9;
// Name and description first, then the cells of lineCells.
extern const char* const kHeaders[kColumns];

// Label and value: the rule, its tolerance, what is judged, slabs and
// passing slabs, points and passing points, the rate and the verdict.
std::vector<std::pair<std::string, std::string>> figures(const ProjectSummary& summary);
// Design, points, mean, minimum, maximum, deviation of the mean and verdict
// of a line (empty figures and "—" for a component without points).
std::vector<std::string> lineCells(const ProjectSummary::Line& line);

} // namespace ProjectSummaryText
