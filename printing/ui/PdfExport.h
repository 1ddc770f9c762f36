#pragma once
// "导出PDF": writes the printed pages of the checked components to a PDF
// file the user chooses, with progress and cancel for long jobs.
struct CommandServices;
class CSondrelDoc;
class QWidget;

class CPdfExport {
public:
    static void run(QWidget* parent, const CSondrelDoc& doc, const CommandServices& services);
};
