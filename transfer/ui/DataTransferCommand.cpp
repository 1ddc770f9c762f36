#include "DataTransferCommand.h"

#include "document/SondrelDoc.h"
#include "platform/prompt/Prompt.h"
#include "platform/tempfolder/TempFolder.h"
#include "CSetConvDlg.h"
#include "transfer/ReceivedDataImport.h"
#include "transfer/StdioByteSource.h"

namespace {

// Step 1: false when the user cancels, or asked for a save that did not
// happen (cancelled or failed): the unsaved changes must not be put at risk.
bool offerToSave(CSondrelDoc& doc, QWidget* parent, const std::function<bool()>& saveCommand)
{
    if (!doc.isModified())
        return true;
    const QString question = QStringLiteral("将改动保存到 ") + QString::fromStdString(doc.title()) + QStringLiteral("？");
    const int answer = Prompt::instance().show(parent, question, Prompt::appTitle(), Prompt::Icon::Warning,
                                               Prompt::Buttons::YesNoCancel);
    if (answer == Prompt::Cancel)
        return false;
    if (answer == Prompt::Yes && saveCommand)
        return saveCommand();
    return true;
}

bool runTransferDialog(QWidget* parent)
{
    CSetConvDlg dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

void DataTransferCommand::run(CSondrelDoc& doc, QWidget* parent, const std::function<bool()>& saveCommand)
{
    run(doc, parent, saveCommand, runTransferDialog, TempFolder::receivedDataPath());
}

void DataTransferCommand::run(CSondrelDoc& doc, QWidget* parent, const std::function<bool()>& saveCommand,
                              const TransferDialog& transfer, const std::string& receivedDataPath)
{
    if (!offerToSave(doc, parent, saveCommand))
        return;
    // The new identity keeps the modified flag: components that were not
    // saved stay marked until an import has really replaced them, so they
    // are not lost without a question when the transfer comes to nothing.
    const bool modified = doc.isModified();
    doc.resetIdentity();
    doc.setModifiedFlag(modified);
    if (!transfer(parent))
        return;
    StdioByteSource file(receivedDataPath.empty() ? nullptr
                                                  : TempFolder::openPrivateFileForReading(receivedDataPath));
    if (!file.isOpen()) {
        Prompt::notice(parent, QString::fromUtf8(kOpenFileFailed));
        return;
    }
    if (ReceivedDataImport::importInto(doc, file) == ReceivedDataImport::Status::ReceiveError)
        Prompt::notice(parent, QString::fromUtf8(ReceivedDataImport::kReceiveErrorMessage));
}
