#pragma once
// The data-transfer command (32775) of the document: the save question, the
// new identity, the transfer dialog and the import of what it received.
#include <functional>

class CSondrelDoc;
class QWidget;

class DataTransferCommand {
public:
    // saveCommand carries out Save (57603) as the main window would.
    static void run(CSondrelDoc& doc, QWidget* parent, const std::function<void()>& saveCommand);
};
