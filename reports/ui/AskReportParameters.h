#pragma once
// Asks the user for the report parameters (the "设置报告参数" dialog); empty
// when the user cancels.
#include <optional>

#include "reports/ReportParameters.h"

struct CommandServices;
class QWidget;

std::optional<ReportParameters> askReportParameters(QWidget* parent, const CommandServices& services);
