/*
 * Asks nothing: every call returns the default report parameters.
 */
#include "AskReportParameters.h"

std::optional<ReportParameters> askReportParameters(QWidget* /*parent*/)
{
    return ReportParameters::defaults();
}
