#pragma once
// "打印" and "打印预览": the pages of the checked components, laid out with
// the print settings read afresh for every job, go to a printer through its
// dialog or into the preview window.
#include "printing/PageLayout.h"

struct CommandServices;
class CSondrelDoc;
class QWidget;

class CPrintCommand {
public:
    // The pages of a job the window starts (also "导出PDF"): the components
    // checked now, with the settings saved last.
    static PageLayout jobLayout(const CSondrelDoc& doc);

    static void print(QWidget* parent, const CSondrelDoc& doc, const CommandServices& services);
    static void preview(QWidget* parent, const CSondrelDoc& doc, const CommandServices& services);
};
