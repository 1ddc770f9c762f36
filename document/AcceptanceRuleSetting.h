#pragma once
// The acceptance rule the program applies, remembered between runs as a
// settings file "SondrelRule<n>.ini" in the program's temporary folder:
// 130 bytes, the identification "SONDREL_ACCEPTANCE_RULE", the custom
// rule's name in a 64-byte GBK field and nine little-endian 32-bit integers
// (kind, tolerance, plus, minus, judged, pass rate, re-sample band, its
// lower end, both samples combined). Without a file, or with one that does
// not hold a usable rule, the per-point rule applies.
#include <cstddef>
#include <string>
#include <vector>

#include "AcceptanceRule.h"
#include "SettingsFile.h"

class AcceptanceRuleSetting {
public:
    static constexpr std::size_t kSize = 130;
    static constexpr std::size_t kNameWidth = 64;
    static constexpr const char* kSignature = "SONDREL_ACCEPTANCE_RULE";
    static constexpr const char* kNameStem = "SondrelRule";

    static const SettingsFile& file();

    // False when the bytes are not this setting or hold no usable rule.
    static bool parse(const char* data, std::size_t size, AcceptanceRule& rule);
    static std::vector<char> serialize(const AcceptanceRule& rule);

    // The rule in force: the temporary folder's, or the per-point rule.
    static AcceptanceRule load();
    // Replaces file number 0 of the temporary folder, all or nothing.
    static bool save(const AcceptanceRule& rule, std::string* error = nullptr);
};
