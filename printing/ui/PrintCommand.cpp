#include "PrintCommand.h"

#include "PagePrinter.h"
#include "PrintPreviewWnd.h"
#include "document/SondrelDoc.h"
#include "printing/PrintSettingsSource.h"

PageLayout CPrintCommand::jobLayout(const CSondrelDoc& doc)
{
    PrintSettings settings;
    loadPrintSettingsForPrinting(nullptr, settings);
    return PageLayout(doc, doc.checkedIndices(), settings);
}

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
