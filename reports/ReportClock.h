#pragma once
// The report date: today, or the day of SOURCE_DATE_EPOCH when that is set,
// so that reproducible builds and tests get the same report every time.
#include "ReportParameters.h"

namespace ReportClock {
ReportDate today();
}
