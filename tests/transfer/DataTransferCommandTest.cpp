// The data-transfer command: save question, new identity, the transfer's
// outcome and what the import leaves in the document.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "TransferTestSupport.h"
#include "document/MemoryByteSource.h"
#include "document/SondrelDoc.h"
#include "tests/support/ui/ScriptedPrompt.h"
#include "transfer/DocumentMerge.h"
#include "transfer/ui/DataTransferCommand.h"
#include "transfer/ReceivedDataImport.h"
#include "transfer/ReplyBuilder.h"

namespace {

// The message the import gives for a file that is short or announces more than the limit. It is
// converted once so that rows can compare it with the prompt's recorded texts.
const QString kReceiveError = QString::fromUtf8(ReceivedDataImport::kReceiveErrorMessage);
// Shown when the received-data path cannot be opened as a plain file, whether it is missing, a
// FIFO or a link.
const QString kOpenFailed = QStringLiteral("打开临时文件失败！");

// Fills doc with three generated components through the real import. It then gives the document a
// saved file's path and title, which the command either keeps or replaces.
void loadThreeComponents(CSondrelDoc& doc)
{
    const auto reply = ReplyBuilder::build(ReplyBuilder::generate(3, 4));
    MemoryByteSource source(reply.data(), reply.size());
    ReceivedDataImport::importInto(doc, source);
    doc.setPathName("/somewhere/old.lby");
    doc.setTitle("old.lby");
}

// A 12-byte header with no blocks: "PQ", bytes 6 and 7 giving the reply's whole length (here 12,
// the header alone), and count as a big-endian 16-bit number in the last two bytes. With 0 the
// file is complete; 20001 is past the import's 20000 limit.
std::vector<uint8_t> announcing(uint16_t count)
{
    return {'P', 'Q', 0, 0, 0, 0, 0, 12, 0, 0, uint8_t(count >> 8), uint8_t(count)};
}

// The example reply less its last byte, so a block announces more than the file holds.
std::vector<uint8_t> shortReply()
{
    std::vector<uint8_t> r = exampleReply();
    r.pop_back();
    return r;
}

// Each row takes one path through the command: whether the save question is asked and how it is
// answered, whether saving works, whether the dialog transfers, and which file it leaves. The rest
// of the row lists what must follow.
TEST(DataTransferCommand, Paths)
{
    const bool saved = true, notSaved = false;
    struct Case {
        const char* name;
        bool modified;
        int answer;  // to the save question
        bool saveResult;
        bool transferOk;
        std::optional<std::vector<uint8_t>> file;  // none: no file to open
        int saves;
        bool transferRan;
        QStringList messages;  // after the save question
        int components;
        bool modifiedAfter;
        const char* title;
    } cases[] = {
        {"cancel the save question", true, Prompt::Cancel, saved, true, exampleReply(), 0, false, {}, 3, true, "old.lby"},
        {"save, then import", true, Prompt::Yes, saved, true, exampleReply(), 1, true, {}, 2, true, "测厚文件"},
        // A save that was cancelled or failed stops the transfer: nothing is put at risk.
        {"save not done", true, Prompt::Yes, notSaved, true, exampleReply(), 1, false, {}, 3, true, "old.lby"},
        {"do not save, import", true, Prompt::No, saved, true, exampleReply(), 0, true, {}, 2, true, "测厚文件"},
        {"unmodified: no question", false, -1, saved, true, exampleReply(), 0, true, {}, 2, true, "测厚文件"},
        {"transfer cancelled", false, -1, saved, false, exampleReply(), 0, true, {}, 3, false, "测厚文件"},
        // Unsaved components stay marked until an import has replaced them.
        {"not saved, transfer cancelled", true, Prompt::No, saved, false, exampleReply(), 0, true, {}, 3, true, "测厚文件"},
        {"no file", true, Prompt::No, saved, true, std::nullopt, 0, true, {kOpenFailed}, 3, true, "测厚文件"},
        {"too many components", true, Prompt::No, saved, true, announcing(20001), 0, true, {kReceiveError}, 3, true, "测厚文件"},
        {"file shorter than announced", true, Prompt::No, saved, true, shortReply(), 0, true, {kReceiveError}, 3, true, "测厚文件"},
        {"no components", true, Prompt::No, saved, true, announcing(0), 0, true, {}, 0, false, "测厚文件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // The file the dialog would leave data under. Rows whose file is nullopt write nothing
        // here, so opening fails.
        const std::string path = dir.filePath("DXR_TemDataFile.tem").toStdString();
        if (c.file)
            writeFileBytes(path, *c.file);
        CSondrelDoc doc;
        loadThreeComponents(doc);
        // Set after loading because the import itself marks the document modified.
        doc.setModifiedFlag(c.modified);
        int changed = 0;
        // Installed after loading so that only the command's own replacement is counted.
        doc.hooks().changed = [&] { ++changed; };
        ScriptedPrompt prompt;
        // -1 marks rows where no question is expected. Nothing is queued for them, so an
        // unexpected question would get the prompt's default reply.
        if (c.answer != -1)
            prompt.answer(c.answer);
        int saves = 0;
        bool transferRan = false;
        // The save callback counts its calls and returns the row's save outcome. The transfer
        // callback stands in for the dialog and returns false as its second member; the append
        // test below passes true there.
        DataTransferCommand::run(
            doc, nullptr,
            [&] {
                ++saves;
                return c.saveResult;
            },
            [&](QWidget*, bool) {
                transferRan = true;
                EXPECT_EQ(doc.title(), "测厚文件");  // the new identity comes before the dialog
                return DataTransferCommand::Transfer{c.transferOk, false};
            },
            path);

        QStringList messages = prompt.texts();
        // Only a modified document is asked. Its question is checked and then removed, so the
        // remaining texts can be compared with the row's messages.
        if (c.modified) {
            ASSERT_FALSE(prompt.shown.empty());
            EXPECT_EQ(prompt.shown[0].text, QStringLiteral("将改动保存到 old.lby？"));
            EXPECT_EQ(prompt.shown[0].icon, Prompt::Icon::Warning);
            EXPECT_EQ(prompt.shown[0].buttons, Prompt::Buttons::YesNoCancel);
            EXPECT_EQ(prompt.shown[0].caption, Prompt::appTitle());
            messages.removeFirst();
        }
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(transferRan, c.transferRan);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(doc.componentCount(), c.components);
        EXPECT_EQ(doc.isModified(), c.modifiedAfter);
        EXPECT_EQ(doc.title(), c.title);
        // The path is cleared whenever the dialog was reached, even if the transfer was then
        // cancelled or the file failed. Only rows that stop before the dialog keep the old path.
        EXPECT_EQ(doc.pathName(), c.transferRan ? "" : "/somewhere/old.lby");
        // Whenever the components were replaced the views were told.
        const bool replaced = c.transferOk && c.transferRan && c.messages.isEmpty();
        // For "no components" the transfer is ok, has run and is silent, so changed is 1 although
        // no components remain. "no file" shows a message, so changed is 0.
        EXPECT_EQ(changed, replaced ? 1 : 0);
    }
}

// Appending: the upload goes after the document's own components as one
// undoable step, names already taken get a suffix, and the document keeps
// its file and title; a refusal changes nothing.
TEST(DataTransferCommand, AppendKeepsTheDocumentAndAddsOneStep)
{
    // Two generated components, named like the first two of the document's own, so both clash.
    const auto upload = ReplyBuilder::build(ReplyBuilder::generate(2, 4));
    // For "past 20000", 19999 + 2 = 20001 is over the limit, so the whole merge is refused with
    // its message rather than cut to fit.
    struct Case {
        const char* name;
        int32_t had;  // components before
        bool modified;
        bool transferOk;
        std::vector<uint8_t> file;
        QStringList messages;
        int32_t components;
        bool modifiedAfter;
    } cases[] = {
        {"append", 3, false, true, upload, {}, 5, true},
        {"append to a modified document", 3, true, true, upload, {}, 5, true},
        {"transfer cancelled", 3, false, false, upload, {}, 3, false},
        {"receive error", 3, false, true, shortReply(), {kReceiveError}, 3, false},
        {"past 20000", 19999, false, true, upload, {QString::fromUtf8(DocumentMerge::kTooManyMessage)}, 19999, false},
        {"nothing uploaded", 3, false, true, announcing(0), {}, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const std::string path = dir.filePath("DXR_TemDataFile.tem").toStdString();
        writeFileBytes(path, c.file);
        CSondrelDoc doc;
        doc.replaceComponents(ReplyBuilder::generate(c.had, 4));
        doc.setPathName("/somewhere/old.lby");
        doc.setModifiedFlag(c.modified);
        // Counted before the run, so an append can be shown to add exactly one step and a refusal
        // none.
        const int stepsBefore = doc.undoHistory().count();
        ScriptedPrompt prompt;
        // This answers the save question for the modified row. For the other rows it stays queued
        // and unused.
        prompt.answer(Prompt::No);
        bool appendable = false;
        // No save callback is passed, and answering No means none is needed. The transfer asks to
        // append.
        DataTransferCommand::run(
            doc, nullptr, {},
            [&](QWidget*, bool canAppend) {
                appendable = canAppend;
                return DataTransferCommand::Transfer{c.transferOk, true};
            },
            path);
        QStringList messages = prompt.texts();
        if (c.modified)
            messages.removeFirst();  // the save question
        // Every row's document starts with components, so appending is offered each time.
        EXPECT_TRUE(appendable);
        EXPECT_EQ(messages, c.messages);
        ASSERT_EQ(doc.componentCount(), c.components);
        EXPECT_EQ(doc.title(), "old.lby");
        EXPECT_EQ(doc.pathName(), "/somewhere/old.lby");
        EXPECT_EQ(doc.isModified(), c.modifiedAfter);
        // Refused and empty uploads must leave the undo history as it was.
        if (c.components == c.had) {
            EXPECT_EQ(doc.undoHistory().count(), stepsBefore);
            continue;
        }
        // Index 2 is the document's last own component, untouched. The upload's B000 and B001 are
        // names already taken, so each becomes "… (2)" at indexes 3 and 4.
        EXPECT_STREQ(doc.component(2).name, "B002");
        EXPECT_STREQ(doc.component(3).name, "B000 (2)");
        EXPECT_STREQ(doc.component(4).name, "B001 (2)");
        EXPECT_EQ(doc.undoHistory().count(), stepsBefore + 1);
        // A single undo removes both appended components, back to had.
        doc.undo();
        EXPECT_EQ(doc.componentCount(), c.had);
    }
}

// The dialog offers appending only for a document with components to append to.
TEST(DataTransferCommand, AppendIsOfferedOnlyWithComponents)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("DXR_TemDataFile.tem").toStdString();
    writeFileBytes(path, exampleReply());
    CSondrelDoc doc;
    // Starts true, so the check proves the command passed false for the empty document.
    bool appendable = true;
    DataTransferCommand::run(
        doc, nullptr, {},
        [&](QWidget*, bool canAppend) {
            appendable = canAppend;
            return DataTransferCommand::Transfer{true, false};
        },
        path);
    EXPECT_FALSE(appendable);
    // Two components: those of the example reply, with nothing there before.
    EXPECT_EQ(doc.componentCount(), 2);
}

// Something other than a plain file at the received-data path (a FIFO
// planted there, a link) is not opened: no waiting, nothing imported.
TEST(DataTransferCommand, OnlyAPlainFileIsImported)
{
    QTemporaryDir dir;
    const std::string fifo = dir.filePath("fifo.tem").toStdString();
    // Opening a FIFO for reading blocks until a writer appears, so the command must refuse it
    // without opening. Otherwise this would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string real = dir.filePath("real.tem").toStdString();
    writeFileBytes(real, exampleReply());
    const std::string link = dir.filePath("link.tem").toStdString();
    // The link points to a valid reply, so refusing it shows the rejection is by file kind, not
    // content.
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    for (const std::string& path : {fifo, link}) {
        CSondrelDoc doc;
        loadThreeComponents(doc);
        doc.setModifiedFlag(false);
        ScriptedPrompt prompt;
        // The document is unmodified, so no save question comes first and the open failure is the
        // only message.
        DataTransferCommand::run(doc, nullptr, {}, [](QWidget*, bool) { return DataTransferCommand::Transfer{true, false}; },
                                 path);
        EXPECT_EQ(prompt.texts(), QStringList{kOpenFailed}) << path;
        EXPECT_EQ(doc.componentCount(), 3);
    }
}

} // namespace
