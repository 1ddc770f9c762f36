/*
 * Builds a reply byte for byte in the layout that ReceivedDataImport reads: a 12-byte header, then
 * one block per component with four name codes, point count, design and values, all 16-bit
 * big-endian. generate makes sample components to feed it.
 */
#include "ReplyBuilder.h"

#include <algorithm>
#include <cstdio>

#include "ReceivedDataImport.h"

namespace {

// Overwrites two bytes already in the vector, used for the header fields known only at the end.
void put16(std::vector<uint8_t>& out, std::size_t at, uint32_t value)
{
    out[at] = uint8_t(value >> 8);
    out[at + 1] = uint8_t(value);
}

void append16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

} // namespace

// Lowercase maps like uppercase: 'b' gives 11, which the import reads back as 'B'.
uint8_t ReplyBuilder::nameCode(char c)
{
    if (c >= '0' && c <= '9')
        return uint8_t(c - '0');
    if (c >= 'A' && c <= 'Z')
        return uint8_t(c - 'A' + 10);
    if (c >= 'a' && c <= 'z')
        return uint8_t(c - 'a' + 10);
    return 36;
}

std::vector<uint8_t> ReplyBuilder::build(std::span<const ComponentRecord> components)
{
    // Bytes 6-7 get the total length and 10-11 the component count below; bytes 8-9 stay zero.
    std::vector<uint8_t> out = {'P', 'Q', 'N', '1', '.', '0', 0, 0, 0, 0, 0, 0};
    uint32_t count = 0;
    for (const ComponentRecord& c : components) {
        const uint32_t points = uint32_t(c.pointCount) & 0xFFFF;
        // Example: the first component with 3 points needs 12 + 8 + 6 = 26 bytes, far below 65535;
        // the count is also capped at 0xFFFF components.
        if (out.size() + 8 + 2 * points > kMaxReply || count == 0xFFFF)
            break;
        // Four code bytes; a shorter name is filled with the code that reads back as '0'.
        const auto length = std::size_t(std::find(c.name, c.name + sizeof c.name, 0) - c.name);
        for (std::size_t i = 0; i < 4; ++i)
            out.push_back(i < length ? nameCode(c.name[i]) : 36);
        append16(out, points);
        append16(out, uint32_t(c.design) & 0xFFFF);
        for (uint32_t j = 0; j < points; ++j)
            append16(out, uint32_t(c.values[j]) & 0xFFFF);
        ++count;
    }
    // For that one component the length is 26, written as 0x00, 0x1A.
    put16(out, 6, uint32_t(out.size()));
    put16(out, ReceivedDataImport::kCountOffset, count);
    return out;
}

std::vector<ComponentRecord> ReplyBuilder::generate(int32_t count, int32_t points)
{
    // A negative or zero count gives an empty list and the loop does not run.
    std::vector<ComponentRecord> components(std::size_t(count > 0 ? count : 0));
    for (int32_t i = 0; i < count; ++i) {
        ComponentRecord& c = components[std::size_t(i)];
        std::snprintf(c.name, sizeof c.name, "B%03d", i % 1000);
        c.design = 120 + 10 * (i % 5);
        c.setCapacity(points);
        c.pointCount = points;
        for (int32_t j = 0; j < points; ++j) {
            // (j*37 + i*11) % 17 lies in 0..16, so values run from design-7 to design+9; for i =
            // 0, j = 0 the value is 113.
            c.values[std::size_t(j)] = c.design - 7 + (j * 37 + i * 11) % 17;
            c.numbers[std::size_t(j)] = j + 1;
        }
    }
    return components;
}
