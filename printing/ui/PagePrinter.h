#pragma once
// Prints a job's pages on a printer through the platform's print dialog.
// A PDF file is written by "导出PDF" alone, through the program's one file
// writer, so the dialog offers no printing to a file.
#include <cstdint>

struct CommandServices;
class PageLayout;
class QPrinter;
class QWidget;

class CPagePrinter {
public:
    static constexpr const char* kStartFailedMessage = "打印失败：无法开始打印，请检查打印机是否可用。";
    static constexpr const char* kCutShortMessage = "打印失败：打印中途出错，打印出的页面可能不完整。";
    static constexpr const char* kToFileMessage = "打印不能输出到文件。要保存为PDF文件，请用“导出PDF”。";

    enum class Outcome { Printed, Cancelled, Failed, FailedToStart };

    // Runs the print dialog for the job (the services' printer choice) and
    // prints the chosen pages; a failure is told to the user. False when the
    // dialog or the printing was cancelled or failed.
    static bool print(QWidget* parent, const PageLayout& layout, const CommandServices& services);

    // Prints pages from..to (1-based, inclusive) on a printer already set up,
    // with a progress dialog that can cancel the job.
    static Outcome printPages(QWidget* parent, QPrinter& printer, const PageLayout& layout, int32_t from, int32_t to);
};
