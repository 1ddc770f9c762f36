/*
 * Defines the settings defaults, the page-number formats, and the checks for where the page number
 * lands and whether it shares a zone centre with the header or footer text.
 */
#include "PrintSettings.h"

#include "platform/gbk/GbkCodec.h"

PrintSettings PrintSettings::defaults()
{
    PrintSettings settings;
    // The header and footer start with the same encoded text; only the header is printed by
    // default.
    settings.headerText = GbkCodec::encode("岚衡科技有限公司");
    settings.footerText = settings.headerText;
    return settings;
}

std::string PrintSettings::pageNumberText(std::int32_t format, std::int64_t n, std::int64_t t)
{
    const std::string number = std::to_string(n);
    // Format 2 and any value outside 0..4 fall to the default case. For example, format 1 with n =
    // 3 gives ".3.".
    switch (format) {
    case 0: return number;
    case 1: return "." + number + ".";
    case 3: return "第" + number + "页";
    case 4: return "共" + std::to_string(t) + "页   第" + number + "页";
    default: return "--" + number + "--";
    }
}

std::int32_t PrintSettings::numberPosition() const
{
    const bool inTable = pageNumberPosition >= 0 && pageNumberPosition < kPositionCount;
    // An out-of-range position falls back to 4, the default value of a fresh record.
    return inTable ? pageNumberPosition : PrintSettings{}.pageNumberPosition;
}

bool PrintSettings::headerConflict() const
{
    // Position 1 is the centre of the header zone, where the header text is also centred.
    return printHeader && numberInHeader() && numberPosition() == 1 && !trimBlanks(headerText).empty();
}

bool PrintSettings::footerConflict() const
{
    return printFooter && numberInFooter() && numberPosition() == 4 && !trimBlanks(footerText).empty();
}

// Blanks are single-byte, and no GBK trail byte is one, so cutting at them
// never splits a character.
std::string PrintSettings::trimBlanks(const std::string& gbk)
{
    static const char kBlanks[] = " \t\r\n\v\f";
    const std::size_t first = gbk.find_first_not_of(kBlanks);
    // A text of blanks only, or an empty text, becomes empty. For example, "  ab\t" becomes "ab".
    if (first == std::string::npos)
        return {};
    return gbk.substr(first, gbk.find_last_not_of(kBlanks) - first + 1);
}
