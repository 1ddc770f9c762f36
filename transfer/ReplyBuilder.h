#pragma once
// Lays out an instrument reply from components: the inverse of the import,
// used by the virtual instrument and by tests.
#include <cstdint>
#include <span>
#include <vector>

#include "document/ComponentRecord.h"

class ReplyBuilder {
public:
    static constexpr uint32_t kMaxReply = 65535;

    // The code byte that the import turns back into `c` (36 for characters
    // it cannot carry, which come back as '0').
    static uint8_t nameCode(char c);

    // The whole reply, header with its total length at offset 6. Stops adding
    // components when the next one would not fit into the 16-bit length.
    static std::vector<uint8_t> build(std::span<const ComponentRecord> components);
    // `count` components of `points` points each, with varied values.
    static std::vector<ComponentRecord> generate(int32_t count, int32_t points);
};
