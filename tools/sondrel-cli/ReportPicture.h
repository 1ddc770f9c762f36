#pragma once
// The PNG of a summary's deviation histogram for the report verb: drawn
// where the tool is built with QtGui, empty in the core-only build (whose
// reports then show the summary without its picture).
#include <string>

struct ProjectSummary;

namespace ReportPicture {

std::string of(const ProjectSummary& summary);

} // namespace ReportPicture
