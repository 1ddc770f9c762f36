#pragma once
// "打印" and "打印预览": the pages of the checked components, laid out with
// the print settings read afresh for every job, go to a printer through its
// dialog or into the preview window.
class CSondrelDoc;
class QWidget;

class CPrintCommand {
public:
    static void print(QWidget* parent, const CSondrelDoc& doc);
    static void preview(QWidget* parent, const CSondrelDoc& doc);
};
