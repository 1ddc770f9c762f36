#pragma once
// sondrel-cli pages [--print-settings FILE] [--rule RULE] [--summary-page on|off] IN.lby: the printed pages as JSON.
#include <string>

class PageLayout;

class PagesCommand {
public:
    static int run(int argc, char** argv);
    static std::string render(const PageLayout& layout);
};
