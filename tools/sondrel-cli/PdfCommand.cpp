/*
 * Writes the print job's pages as a PDF. It loads the options and IN, lays out the checked
 * components, and titles the file with the document title without its extension. A write failure
 * goes to stderr with status 1.
 */
#include "PdfCommand.h"

#include <cstdio>

#include "FontApplication.h"
#include "PrintJobInput.h"
#include "printing/PageLayout.h"
#include "document/DocumentTitle.h"
#include "printing/render/PagePdfWriter.h"

int PdfCommand::run(int argc, char** argv)
{
    PrintJobInput input;
    if (const int status = input.load(argc, argv, 2, 2); status != PrintJobInput::kOk)
        return status;
    // This stays alive until return, so a QGuiApplication exists while the layout is built and
    // written.
    const FontApplication fonts;
    const PageLayout layout(input.doc, input.doc.checkedIndices(), input.settings, input.rule, input.summaryPages);
    const std::string& out = input.operands[1];
    std::string error;
    if (PagePdfWriter::write(layout, out, DocumentTitle::withoutExtension(input.doc.title()), {}, &error, input.inputs) != PagePdfWriter::Result::Written) {
        std::fprintf(stderr, "sondrel-cli: cannot write %s: %s; nothing written\n", out.c_str(), error.c_str());
        return PrintJobInput::kFailed;
    }
    return PrintJobInput::kOk;
}
