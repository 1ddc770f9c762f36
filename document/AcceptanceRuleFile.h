#pragma once
// A rule file a laboratory shares: GBK text, one "key=value" a line, blank
// lines and lines starting with '#' or ';' ignored. Keys:
//   kind       default | gb50204-2015 | custom          (required)
//   combined   yes | no: both samples counted together (gb50204-2015, custom)
//   name       the custom rule's name
//   tolerance  components | fixed                      (custom, required)
//   plus       mm above the design, minus mm below it as a negative number
//              (custom with a fixed tolerance, both required)
//   judged     point | slab                            (custom, required)
//   pass       the pass rate in percent, one decimal at most (custom, required)
//   resample   where the re-sample band starts, in percent (custom; empty or
//              missing: no band)
// A file is taken only whole: every line that cannot be used gets its own
// Chinese message.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "AcceptanceRule.h"

class AcceptanceRuleFile {
public:
    static constexpr std::size_t kMaxSize = 64 * 1024;

    struct Reading {
        AcceptanceRule rule;
        // UTF-8, without the file's path; empty when the rule was read.
        std::vector<std::string> errors;
        bool ok() const { return errors.empty(); }
    };

    static Reading parse(std::string_view gbkText);
    static Reading read(const std::string& utf8Path);

    // The file's GBK bytes, with comments saying what the keys mean.
    static std::string serialize(const AcceptanceRule& rule);
    // Through the one file writer; a rule with a problem is not written.
    static bool write(const std::string& utf8Path, const AcceptanceRule& rule, std::string* error = nullptr);
};
