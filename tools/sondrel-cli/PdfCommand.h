#pragma once
// sondrel-cli pdf [--print-settings FILE] [--rule RULE] [--summary-page on|off] IN.lby OUT.pdf: the printed pages
// as a PDF file.
class PdfCommand {
public:
    static int run(int argc, char** argv);
};
