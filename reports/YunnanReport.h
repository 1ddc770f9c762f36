#pragma once
// The content of a Yunnan-format report: the data rows of the template's
// table, one block per checked component, five points a row.
#include <cstdint>
#include <memory>

#include "ReportSnapshot.h"
#include "ReportTable.h"

class YunnanReport {
public:
    static constexpr int kPointsPerRow = 5;
    static constexpr int kColumns = 9;

    explicit YunnanReport(const ReportSnapshot& snapshot) : m_snapshot(snapshot) {}

    static int32_t rowsOf(std::size_t pointCount) { return pointCount == 0 ? 1 : int32_t((pointCount + 4) / 5); }
    // The component's mean thickness as its cell shows it: truncated, within
    // the 32-bit range; 0 without points.
    static int32_t mean(const ReportComponent& component);

    // R data rows of nine cells; one empty row when no component is checked.
    std::unique_ptr<ReportTableSource> table() const;

private:
    const ReportSnapshot& m_snapshot;
};
