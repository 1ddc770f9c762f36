#include "DataTransferCommand.h"

#include "document/SondrelDoc.h"
#include "platform/prompt/Prompt.h"
#include "platform/tempfolder/TempFolder.h"
#include "CSetConvDlg.h"
#include "transfer/DocumentMerge.h"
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

DataTransferCommand::Transfer runTransferDialog(QWidget* parent, bool appendable)
{
    CSetConvDlg dialog(parent);
    dialog.setAppendAvailable(appendable);
    const bool received = dialog.exec() == QDialog::Accepted;
    return {received, dialog.appendChosen()};
}

// Appending keeps what the document was: its file, title and modified flag.
struct Identity {
    std::string path;
    std::string title;
    bool modified;

    explicit Identity(const CSondrelDoc& doc) : path(doc.pathName()), title(doc.title()), modified(doc.isModified()) {}
    void restore(CSondrelDoc& doc) const
    {
        doc.setPathName(path);
        doc.setTitle(title);
        doc.setModifiedFlag(modified);
    }
};

void appendInto(CSondrelDoc& doc, QWidget* parent, ByteSource& file)
{
    ReceivedDataImport::Result read = ReceivedDataImport::read(file);
    if (read.status == ReceivedDataImport::Status::ReceiveError) {
        Prompt::notice(parent, QString::fromUtf8(ReceivedDataImport::kReceiveErrorMessage));
        return;
    }
    std::vector<std::vector<ComponentRecord>> uploads;
    uploads.push_back(std::move(read.components));
    const DocumentMerge::Outcome outcome = DocumentMerge::append(doc, std::move(uploads));
    if (!outcome.merged)
        Prompt::notice(parent, QString::fromStdString(outcome.message));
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
    const Identity before(doc);
    doc.resetIdentity();
    doc.setModifiedFlag(before.modified);
    const Transfer outcome = transfer(parent, doc.componentCount() > 0);
    // The new identity belongs to replacing: an append, also one that came
    // to nothing, leaves the document as it was.
    if (outcome.append)
        before.restore(doc);
    if (!outcome.received)
        return;
    StdioByteSource file(receivedDataPath.empty() ? nullptr
                                                  : TempFolder::openPrivateFileForReading(receivedDataPath));
    if (!file.isOpen()) {
        Prompt::notice(parent, QString::fromUtf8(kOpenFileFailed));
        return;
    }
    if (outcome.append)
        appendInto(doc, parent, file);
    else if (ReceivedDataImport::importInto(doc, file) == ReceivedDataImport::Status::ReceiveError)
        Prompt::notice(parent, QString::fromUtf8(ReceivedDataImport::kReceiveErrorMessage));
}
