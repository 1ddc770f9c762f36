#pragma once
// What the Word report and the Excel sheet read of the document: the checked
// components, in list order, copied before the output is written so that
// nothing done to the document meanwhile can change it half-way (both are
// written on a worker thread).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "document/AcceptanceRule.h"
#include "document/ProjectSummary.h"

class CSondrelDoc;
struct ComponentRecord;

struct ReportComponent {
    std::string name;         // GBK
    std::string description;  // GBK
    int32_t design = 0;
    std::vector<int32_t> values;
    // The document's own judgement and statistics, taken with the copy.
    int32_t qualifiedCount = 0;  // points within the component's limits
    int64_t truncatedMean = 0;   // the mean thickness truncated towards zero

    static ReportComponent of(const ComponentRecord& record);
};

struct ReportSnapshot {
    ReportSnapshot() = default;
    ReportSnapshot(std::vector<ReportComponent> copies) : components(std::move(copies)) {}

    std::vector<ReportComponent> components;
    // The same components judged under the rule the report applies (the
    // per-point rule unless the snapshot was taken with another); its lines
    // follow `components`.
    ProjectSummary summary;

    // Components whose check flag is set; the component list only shows
    // the flags.
    static ReportSnapshot ofChecked(const CSondrelDoc& doc);
    static ReportSnapshot ofChecked(const CSondrelDoc& doc, const AcceptanceRule& rule);
};
