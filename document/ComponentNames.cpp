/*
 * Hands out free names by trying the name itself and then suffixes from 2 upward against the taken
 * set, recording each name it returns.
 */
#include "ComponentNames.h"

#include "ComponentRecord.h"
#include "platform/gbk/GbkCodec.h"

std::string ComponentNames::suffixed(std::string_view name, int n)
{
    const std::string suffix = " (" + std::to_string(n) + ")";
    constexpr std::size_t kLongest = ComponentRecord::kNameWidth - 1;  // room for the NUL
    // Example: a 31-byte limit with " (2)" leaves 27 bytes for the base. A suffix that fills the
    // limit leaves no base at all.
    const std::size_t room = suffix.size() < kLongest ? kLongest - suffix.size() : 0;
    return std::string(GbkCodec::prefix(name, room)) + suffix;
}

std::string ComponentNames::unique(std::string_view name)
{
    std::string candidate(name);
    for (int n = 2; m_taken.count(candidate) != 0; ++n)
        candidate = suffixed(name, n);
    m_taken.insert(candidate);
    return candidate;
}
