#pragma once
// What a report reads of the document: the checked components, in list
// order, copied before the report is written so that nothing done to the
// document meanwhile can change the report half-way.
#include <cstdint>
#include <string>
#include <vector>

class CSondrelDoc;

struct ReportComponent {
    std::string name;         // GBK
    std::string description;  // GBK
    int32_t design = 0;
    int64_t lowerLimit = 0;  // 64 bits, like the judgement of points
    int64_t upperLimit = 0;
    std::vector<int32_t> values;

    bool passes(int32_t value) const { return lowerLimit <= value && value <= upperLimit; }
};

struct ReportSnapshot {
    std::vector<ReportComponent> components;

    // Components whose list line is marked (line i is component i).
    static ReportSnapshot ofMarked(const CSondrelDoc& doc, const std::vector<bool>& marks);
    // Components whose check flag is set (the list shows the flags).
    static ReportSnapshot ofChecked(const CSondrelDoc& doc);
};
