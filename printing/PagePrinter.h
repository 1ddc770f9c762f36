#pragma once
// Prints a job's pages on a printer through the platform's print dialog.
#include <cstdint>
#include <functional>

class PageLayout;
class QPrinter;
class QWidget;

class CPagePrinter {
public:
    // Runs the print dialog for the job and prints the chosen pages; false
    // when the dialog or the printing was cancelled or failed.
    static bool print(QWidget* parent, const PageLayout& layout);

    // Prints pages from..to (1-based, inclusive) on a printer already set up,
    // with a progress dialog that can cancel the job.
    static bool printPages(QWidget* parent, QPrinter& printer, const PageLayout& layout, int32_t from, int32_t to);

    // Tests answer the print dialog through a script (true prints); an empty
    // script restores the dialog.
    using DialogScript = std::function<bool(QPrinter&)>;
    static void setDialogScript(DialogScript script);
};
