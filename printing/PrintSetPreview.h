#pragma once
// The miniature page of the print settings dialog as a display list: what
// the dialog's preview area shows for a settings record, in the area's
// pixels with the origin at its top-left corner. The widget only paints the
// items in order.
//
// Coordinates follow the platform's drawing calls the miniature is described
// in: a rectangle covers left..right-1 and top..bottom-1, its 1-pixel border
// drawn on those outer pixels; a line runs from (x1, y1) towards (x2, y2)
// and does not colour the end point itself.
#include <cstdint>
#include <string>
#include <vector>

#include "PrintSettings.h"

struct PreviewColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const PreviewColor&, const PreviewColor&) = default;
};

struct PreviewRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const PreviewRect&, const PreviewRect&) = default;
};

struct PreviewItem {
    enum class Kind { Rectangle, Line, Text };
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Bottom };

    Kind kind = Kind::Line;
    // Rectangle: its edges. Line: (left, top) to (right, bottom). Text: its box.
    PreviewRect rect;
    PreviewColor pen;   // border, line or text colour
    PreviewColor fill;  // inside of a rectangle
    std::string text;   // UTF-8, one line, clipped to its box
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    // Texts are drawn on a white background unless transparent.
    bool transparent = false;
};

class PrintSetPreview {
public:
    // The font of every text: face, cell height in pixels, weight.
    static constexpr const char* kFontFace = "宋体";
    static constexpr int kFontHeight = 4;
    static constexpr int kFontWeight = 1;

    static constexpr PreviewColor kBackground{202, 198, 183};
    static constexpr PreviewColor kShadow{132, 128, 113};
    static constexpr PreviewColor kInk{150, 150, 150};
    static constexpr PreviewColor kConflict{255, 0, 0};
    static constexpr PreviewColor kWhite{255, 255, 255};
    static constexpr PreviewColor kBlack{0, 0, 0};

    // The largest area within maxWidth x maxHeight pixels whose page (the
    // area less its margins and shadow) has the proportions of an A4 sheet.
    static PreviewRect areaFor(int maxWidth, int maxHeight);

    // The items for `settings` in an area of width x height pixels.
    static std::vector<PreviewItem> build(const PrintSettings& settings, int width, int height);
};
