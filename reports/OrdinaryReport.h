#pragma once
// The content of an ordinary-format inspection report: the values of the
// template's blanks, the results table and the conclusion, computed from the
// report parameters and the checked components. No layout, no file format.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ReportParameters.h"
#include "ReportSnapshot.h"
#include "ReportTable.h"

class OrdinaryReport {
public:
    static constexpr int kPointsPerRow = 6;
    static constexpr int kColumns = 8;
    // Preferred column widths in points; the table is then fitted to the page.
    static constexpr int kColumnWidthsPt[kColumns] = {114, 115, 30, 40, 40, 40, 40, 40};

    OrdinaryReport(const ReportParameters& parameters, const ReportSnapshot& snapshot, ReportDate reportDate);

    // Placeholder name (UTF-8, without the «» marks) and its value (UTF-8).
    const std::vector<std::pair<std::string, std::string>>& fields() const { return m_fields; }

    int32_t pointCount() const { return m_total; }     // T
    int32_t passedCount() const { return m_passed; }   // P
    // The rate and the verdict of what the snapshot's rule judges.
    std::string rateText() const;                       // "90.0"
    std::string verdict() const;
    // The conclusion; under a rule other than the per-point one it names
    // the rule, its tolerance and what was judged.
    std::string summary() const;
    std::string projectDescription() const;

    // The results table, row by row: rowsOf() rows per component and 4 more, of eight columns.
    std::unique_ptr<ReportTableSource> table() const;

    static int32_t rowsOf(std::size_t pointCount) { return pointCount == 0 ? 1 : int32_t((pointCount + 5) / 6); }

private:
    const ReportParameters& m_parameters;
    const ReportSnapshot& m_snapshot;
    std::vector<std::pair<std::string, std::string>> m_fields;
    int32_t m_total = 0;
    int32_t m_passed = 0;

    const AcceptanceRule& rule() const { return m_snapshot.summary.rule; }
    bool perPointRule() const { return rule().kind == AcceptanceRule::Kind::PerPoint; }
    int64_t judgedCount() const;
    int64_t passingCount() const;
    std::string ruleSummary() const;
};
