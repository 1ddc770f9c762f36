#include "CellTextLines.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Calibri 11 at 96 dpi: a column `width` characters wide is width * 7 + 5
// pixels (7-pixel digits and 5 pixels of padding), of which the text keeps
// about 3 pixels off each side; a Chinese character is an em of 14.67
// pixels, two half-width units. One unit is kept in hand for the suites'
// differing fonts.
constexpr double kDigitPixels = 7;
constexpr double kColumnPaddingPixels = 5;
constexpr double kTextMarginPixels = 3;
constexpr double kUnitPixels = 14.67 / 2;
constexpr int32_t kUnitsInHand = 1;

char32_t nextCodePoint(const std::string& s, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0x80u; };
    const unsigned lead = byte(i);
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k)
        cp = cp << 6 | (byte(i + std::size_t(k)) & 0x3Fu);
    i += std::size_t(extra) + 1;
    return cp;
}

bool isClosing(char32_t c)
{
    static constexpr std::u32string_view kClosing = U"，。、；：？！）》」』】〕…,.;:?!)]}";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool isOpening(char32_t c)
{
    static constexpr std::u32string_view kOpening = U"（《「『【〔([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

// The text as pieces no line break may split; a space stands alone so that
// it can vanish at a line's end.
struct Piece {
    int32_t units = 0;
    bool space = false;
};

std::vector<Piece> pieces(const std::string& utf8)
{
    std::vector<Piece> out;
    bool glueNext = false;  // after an opening bracket
    bool inWord = false;    // inside a run of Latin characters
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = nextCodePoint(utf8, i);
        if (c == U' ') {
            out.push_back({1, true});
            glueNext = inWord = false;
            continue;
        }
        const bool latin = c < 0x80 && !isOpening(c) && !isClosing(c);
        const int32_t units = c < 0x80 ? 1 : 2;
        const bool glue = !out.empty() && !out.back().space && (glueNext || isClosing(c) || (latin && inWord));
        if (glue)
            out.back().units += units;
        else
            out.push_back({units, false});
        glueNext = isOpening(c);
        inWord = latin;
    }
    return out;
}

} // namespace

int32_t CellTextLines::unitsPerLine(double width)
{
    const double pixels = std::floor(width * kDigitPixels + kColumnPaddingPixels) - 2 * kTextMarginPixels;
    return std::max<int32_t>(2, static_cast<int32_t>(pixels / kUnitPixels) - kUnitsInHand);
}

int32_t CellTextLines::count(const std::string& utf8, int32_t units)
{
    units = std::max<int32_t>(units, 2);
    int32_t lines = 1;
    int32_t used = 0;
    for (const Piece& p : pieces(utf8)) {
        if (p.space) {
            used = std::min(used + 1, units);
            continue;
        }
        if (used + p.units <= units) {
            used += p.units;
            continue;
        }
        // The piece starts a new line; one longer than a line is then cut
        // wherever the line is full.
        if (used > 0)
            ++lines;
        const int32_t fullLines = (p.units - 1) / units;
        lines += fullLines;
        used = p.units - fullLines * units;
    }
    return lines;
}
