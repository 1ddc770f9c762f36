/*
 * Provides the same function for builds without drawing; it always returns an empty string, so no
 * picture is attached.
 */
#include "ReportPicture.h"

namespace ReportPicture {

std::string of(const ProjectSummary&)
{
    return {};
}

} // namespace ReportPicture
