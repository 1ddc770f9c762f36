#pragma once
// Text helpers shared by the report contents: GBK record texts to UTF-8 that
// an XML document can hold, dates and numbers as the reports print them.
#include <cstdint>
#include <string>
#include <string_view>

#include "ReportParameters.h"

namespace ReportText {

// UTF-8 for a GBK text, without the characters XML 1.0 cannot carry.
std::string fromGbk(std::string_view gbk);
// Drops from UTF-8 text the characters XML 1.0 cannot carry (controls other
// than tab, line feed and carriage return; U+FFFE, U+FFFF; broken sequences).
std::string xmlSafe(std::string_view utf8);
// "%d年%d月%d日"
std::string longDate(const ReportDate& date);
// "%s(%s)"
std::string withParenthesis(std::string_view outer, std::string_view inner);
// "%d" appended to `out`.
void appendInt(std::string& out, int32_t value);

} // namespace ReportText
