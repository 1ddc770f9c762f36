#pragma once
// What one printed page shows, in layout units of 0.5 mm (x to the right
// from the printable area's left edge, y downwards from its top edge). A
// painter turns it into device output; everything is black on white but the
// boxes, which are grey.
#include <string>
#include <vector>

enum class PageFont { Title, Text, Chart };

// Character height of a font, in layout units.
constexpr double pageFontHeight(PageFont font)
{
    return font == PageFont::Title ? 11 : font == PageFont::Text ? 8 : 6;
}
// The widest digit of the faces the painter uses, as a share of the
// character height (half of it in the Song faces, 0.6 in Zen Hei): what the
// layout allows for a figure's width.
constexpr double kPageDigitWidth = 0.6;
enum class PageAlign { Left, Centre, Right };
enum class PageVAlign { Top, Centre, Bottom };

struct PagePoint {
    double x = 0;
    double y = 0;
};

struct PageLine {
    PagePoint from;
    PagePoint to;
};

// A rectangle filled grey without an outline (a histogram's bar).
struct PageBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// A single-line text placed in its box by the alignments; it is never
// clipped to the box.
struct PageText {
    std::string text;  // UTF-8
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    PageFont font = PageFont::Text;
    PageAlign align = PageAlign::Left;
    PageVAlign valign = PageVAlign::Top;
};

struct PageDisplayList {
    std::vector<PageLine> lines;
    std::vector<PageText> texts;
    std::vector<std::vector<PagePoint>> polylines;
    std::vector<PageBox> boxes;
};
