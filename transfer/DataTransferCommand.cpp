/*
 * Carries out the data-transfer command in a fixed order: the save question, a new document
 * identity, the transfer dialog, then opening the received-data file and importing it into the
 * document. The public overload fills in the real dialog and the temporary folder's path. The
 * second overload takes both as parameters, so another dialog function or file can be passed in.
 */
#include "DataTransferCommand.h"

#include "document/FileByteSource.h"
#include "document/SondrelDoc.h"
#include "platform/prompt/Prompt.h"
#include "platform/tempfolder/TempFolder.h"
#include "transfer/CSetConvDlg.h"
#include "transfer/ReceivedDataImport.h"

namespace {

// Step 1: false when the user cancels.
bool offerToSave(CSondrelDoc& doc, QWidget* parent, const std::function<void()>& saveCommand)
{
    if (!doc.isModified())
        return true;
    const QString question = QStringLiteral("将改动保存到 ") + QString::fromStdString(doc.title()) + QStringLiteral("？");
    const int answer = Prompt::instance().show(parent, question, Prompt::appTitle(), Prompt::Icon::Warning,
                                               Prompt::Buttons::YesNoCancel);
    // Cancel ends the whole command before the identity reset, so the document is left exactly as
    // it was; No goes on without saving.
    if (answer == Prompt::Cancel)
        return false;
    if (answer == Prompt::Yes && saveCommand)
        saveCommand();  // the transfer goes on whatever the save's outcome
    return true;
}

// True only when the dialog ended with OK, which it does once the whole reply is in the
// received-data file.
bool runTransferDialog(QWidget* parent)
{
    CSetConvDlg dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

void DataTransferCommand::run(CSondrelDoc& doc, QWidget* parent, const std::function<void()>& saveCommand)
{
    run(doc, parent, saveCommand, runTransferDialog, TempFolder::receivedDataPath());
}

void DataTransferCommand::run(CSondrelDoc& doc, QWidget* parent, const std::function<void()>& saveCommand,
                              const TransferDialog& transfer, const std::string& receivedDataPath)
{
    if (!offerToSave(doc, parent, saveCommand))
        return;
    // The reset comes after the save question, so a save writes the document under its old
    // identity; it stays reset even if the dialog is then cancelled.
    doc.resetIdentity();
    if (!transfer(parent))
        return;
    FileByteSource file;
    if (receivedDataPath.empty() || !file.open(receivedDataPath)) {
        Prompt::notice(parent, QString::fromUtf8(kOpenFileFailed));
        return;
    }
    // Only a receive error is reported; importInto has then left the document untouched.
    if (ReceivedDataImport::importInto(doc, file) == ReceivedDataImport::Status::ReceiveError)
        Prompt::notice(parent, QString::fromUtf8(ReceivedDataImport::kReceiveErrorMessage));
}
