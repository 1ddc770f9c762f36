/*
 * Test helpers that build component records and whole documents in memory, and read a document's
 * names, values and point numbers back. The value and number readers stop at each component's
 * pointCount.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/gbk/GbkCodec.h"
#include "document/SondrelDoc.h"

inline ComponentRecord makeComponent(const std::string& name, int32_t design, int32_t plus, int32_t minus,
                                     const std::vector<int32_t>& values, std::vector<int32_t> numbers = {})
{
    ComponentRecord c;
    GbkCodec::setField(c.name, ComponentRecord::kNameWidth, name);
    c.design = design;
    c.plusDeviation = plus;
    c.minusDeviation = minus;
    // Without numbers, points are numbered 1 to n, e.g. three values get 1, 2, 3.
    if (numbers.empty())
        for (std::size_t i = 0; i < values.size(); ++i)
            numbers.push_back(int32_t(i + 1));
    c.values = values;
    c.numbers = numbers;
    // pointCount follows the length of the values, not of the numbers.
    c.pointCount = int32_t(values.size());
    return c;
}

// A document holding `count` components named C0, C1, ... with points 1..points.
inline void fillDocument(CSondrelDoc& doc, int count, int points = 5)
{
    std::vector<ComponentRecord> records;
    for (int i = 0; i < count; ++i) {
        std::vector<int32_t> values;
        for (int p = 0; p < points; ++p)
            values.push_back(100 + i * 10 + p);
        records.push_back(makeComponent("C" + std::to_string(i), 100, 8, -5, values));
    }
    doc.replaceComponents(std::move(records));
}

// Returns the stored name bytes of each component in document order.
inline std::vector<std::string> names(const CSondrelDoc& doc)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < doc.componentCount(); ++i)
        out.emplace_back(doc.component(i).nameBytes());
    return out;
}

inline std::vector<int32_t> values(const CSondrelDoc& doc, int32_t row)
{
    const ComponentRecord& c = doc.component(row);
    // Only the first pointCount entries are returned, whatever the vector's length.
    return {c.values.begin(), c.values.begin() + c.pointCount};
}

inline std::vector<int32_t> numbers(const CSondrelDoc& doc, int32_t row)
{
    const ComponentRecord& c = doc.component(row);
    return {c.numbers.begin(), c.numbers.begin() + c.pointCount};
}
