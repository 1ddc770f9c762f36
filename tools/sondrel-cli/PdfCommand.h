#pragma once
// sondrel-cli pdf [--print-settings FILE] IN.lby OUT.pdf: the printed pages
// as a PDF file.
class PdfCommand {
public:
    static int run(int argc, char** argv);
};
