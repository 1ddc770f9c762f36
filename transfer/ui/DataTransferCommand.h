#pragma once
// The data-transfer command (32775) of the document: the save question, the
// new identity, the transfer dialog and the import of what it received.
#include <functional>
#include <string>

class CSondrelDoc;
class QWidget;

class DataTransferCommand {
public:
    static constexpr const char* kOpenFileFailed = "打开临时文件失败！";

    // saveCommand carries out Save (57603) as the main window would; false
    // when nothing was saved (cancelled or failed), which stops the transfer.
    static void run(CSondrelDoc& doc, QWidget* parent, const std::function<bool()>& saveCommand);

    // Runs the transfer; true when it ended with OK and left a file to import.
    using TransferDialog = std::function<bool(QWidget* parent)>;
    // The same with another transfer step and received-data path (tests).
    static void run(CSondrelDoc& doc, QWidget* parent, const std::function<bool()>& saveCommand,
                    const TransferDialog& transfer, const std::string& receivedDataPath);
};
