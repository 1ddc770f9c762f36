#include "PdfCommand.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "PrintJobInput.h"
#include "printing/PageLayout.h"
#include "document/DocumentTitle.h"
#include "printing/render/PagePdfWriter.h"

namespace {

// Fonts need a QGuiApplication, which needs a display unless told to draw
// offscreen.
void useOffscreenWithoutDisplay()
{
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace

int PdfCommand::run(int argc, char** argv)
{
    PrintJobInput input;
    if (const int status = input.load(argc, argv, 2, 2); status != PrintJobInput::kOk)
        return status;
    useOffscreenWithoutDisplay();
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);
    const PageLayout layout(input.doc, input.doc.checkedIndices(), input.settings);
    const std::string& out = input.operands[1];
    std::string error;
    if (PagePdfWriter::write(layout, out, DocumentTitle::withoutExtension(input.doc.title()), {}, &error, input.inputs) != PagePdfWriter::Result::Written) {
        std::fprintf(stderr, "sondrel-cli: cannot write %s: %s; nothing written\n", out.c_str(), error.c_str());
        return PrintJobInput::kFailed;
    }
    return PrintJobInput::kOk;
}
