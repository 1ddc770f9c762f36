/*
 * Drops a trailing ".lby", matched regardless of case, and returns every other title unchanged.
 */
#include "DocumentTitle.h"

#include <algorithm>
#include <cctype>

std::string DocumentTitle::withoutExtension(const std::string& utf8Title)
{
    constexpr std::size_t kExtension = 4;  // ".lby"
    if (utf8Title.size() < kExtension)
        return utf8Title;
    std::string tail = utf8Title.substr(utf8Title.size() - kExtension);
    // Example: "Slab.LBY" lowers its tail to ".lby" and gives "Slab". Titles shorter than four
    // bytes are returned as they are.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return tail == ".lby" ? utf8Title.substr(0, utf8Title.size() - kExtension) : utf8Title;
}
