#pragma once
// Documents for the benchmarks: `count` components C1, C2, ... of `points`
// points each, requirements 120 +8/-5, values spread over 110..134.
#include <string>
#include <vector>

#include "document/ComponentRecord.h"
#include "document/SondrelDoc.h"
#include "platform/gbk/GbkCodec.h"

inline std::vector<ComponentRecord> manyComponents(int count, int points)
{
    std::vector<ComponentRecord> records(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        ComponentRecord& r = records[std::size_t(i)];
        GbkCodec::setField(r.name, ComponentRecord::kNameWidth, "C" + std::to_string(i + 1));
        r.design = 120;
        r.plusDeviation = 8;
        r.minusDeviation = -5;
        r.setCapacity(points);
        r.pointCount = points;
        for (int p = 0; p < points; ++p) {
            r.values[std::size_t(p)] = 110 + (i + p) % 25;
            r.numbers[std::size_t(p)] = p + 1;
        }
    }
    return records;
}

// A print job: `count` such components, every one checked.
inline void fillCheckedJob(CSondrelDoc& doc, int count, int points)
{
    std::vector<ComponentRecord> records = manyComponents(count, points);
    for (ComponentRecord& r : records)
        r.checkFlag = 1;
    doc.replaceComponents(std::move(records));
}
