#include "PrintCommand.h"

#include "PagePrinter.h"
#include "PrintPreviewWnd.h"
#include "document/SondrelDoc.h"
#include "printing/PageLayout.h"
#include "printing/PrintSettingsSource.h"

namespace {

// A job takes the components checked now and the settings saved last.
PageLayout jobLayout(const CSondrelDoc& doc)
{
    PrintSettings settings;
    loadPrintSettingsForPrinting(nullptr, settings);
    return PageLayout(doc, doc.checkedIndices(), settings);
}

}  // namespace

void CPrintCommand::print(QWidget* parent, const CSondrelDoc& doc)
{
    CPagePrinter::print(parent, jobLayout(doc));
}

void CPrintCommand::preview(QWidget* parent, const CSondrelDoc& doc)
{
    const PageLayout layout = jobLayout(doc);
    CPrintPreviewWnd preview(layout, parent);
    preview.exec();
}
