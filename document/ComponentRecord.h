#pragma once
// One component (构件): identity, requirements, check flag and its points.
#include <cstdint>
#include <string>
#include <string_view>

#include "PointArray.h"

struct ComponentRecord {
    static constexpr int kNameWidth = 32;
    static constexpr int kDescriptionWidth = 256;

    char name[kNameWidth] = {};
    char description[kDescriptionWidth] = {};
    int32_t design = 0;          // design thickness, mm
    int32_t plusDeviation = 0;   // added to the design for the upper limit
    int32_t minusDeviation = 0;  // stored negative, added for the lower limit
    uint8_t checkFlag = 0;       // 0 = unchecked, anything else checked
    int32_t pointCount = 0;      // points in use, 0..capacity()
    // Both arrays always hold capacity() elements; the first pointCount are used.
    PointArray values;
    PointArray numbers;

    int32_t capacity() const { return int32_t(values.size()); }
    void setCapacity(int32_t capacity);  // keeps the first min(old, new) elements
    void releasePoints();                // capacity and point count become 0

    // GBK bytes of the name and description, up to their NUL.
    std::string_view nameBytes() const;
    std::string_view descriptionBytes() const;
};
