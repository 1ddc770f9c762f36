/*
 * Builds each job's layout from the document's checked components, freshly loaded print settings,
 * the acceptance rule and the summary page option. The layout then goes either to CPagePrinter or
 * into the modal preview.
 */
#include "PrintCommand.h"

#include "PagePrinter.h"
#include "PrintPreviewWnd.h"
#include "document/SondrelDoc.h"
#include "printing/PrintSettingsSource.h"
#include "printing/SummaryPageSetting.h"

PageLayout CPrintCommand::jobLayout(const CSondrelDoc& doc)
{
    PrintSettings settings;
    loadPrintSettingsForPrinting(nullptr, settings);
    return PageLayout(doc, doc.checkedIndices(), settings, doc.acceptanceRule(), SummaryPageSetting::load());
}

void CPrintCommand::print(QWidget* parent, const CSondrelDoc& doc, const CommandServices& services)
{
    CPagePrinter::print(parent, jobLayout(doc), services);
}

void CPrintCommand::preview(QWidget* parent, const CSondrelDoc& doc, const CommandServices& services)
{
    const PageLayout layout = jobLayout(doc);
    // The preview holds a reference to layout, which outlives it because exec blocks until the
    // window closes.
    CPrintPreviewWnd preview(layout, services, parent);
    preview.exec();
}
