#pragma once
// The data-transfer command (32775) of the document: the save question, the
// new identity, the transfer dialog and the import of what it received. The
// upload replaces the document's components, or, when the user ticked
// "追加到当前文档" in the dialog, is appended after them as one undoable step
// and the document keeps its file and title.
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

    struct Transfer {
        bool received = false;  // ended with OK and left a file to import
        bool append = false;    // the user chose to append, not to replace
    };
    // Runs the transfer; `appendable`: the document has components to append to.
    using TransferDialog = std::function<Transfer(QWidget* parent, bool appendable)>;
    // The same with another transfer step and received-data path (tests).
    static void run(CSondrelDoc& doc, QWidget* parent, const std::function<bool()>& saveCommand,
                    const TransferDialog& transfer, const std::string& receivedDataPath);
};
