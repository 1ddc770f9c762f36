#pragma once
// The deviation histogram of a project summary as a PNG picture, drawn by
// the page painter from the same display list as the printed summary page
// (for the Word report, whose writer does not draw).
#include <string>

struct ProjectSummary;

class SummaryPicture {
public:
    // The picture's size in layout units (0.5 mm) and its resolution.
    static constexpr double kWidthUnits = 335;
    static constexpr double kHeightUnits = 150;
    static constexpr double kPixelsPerUnit = 4;  // about 200 dpi

    static int widthPixels();
    static int heightPixels();
    // The PNG file's bytes; empty when it could not be made.
    static std::string png(const ProjectSummary& summary);
};
