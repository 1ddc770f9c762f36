// The data-transfer command: save question, new identity, the transfer's
// outcome and what the import leaves in the document.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

#include "TransferTestSupport.h"
#include "document/MemoryByteSource.h"
#include "document/SondrelDoc.h"
#include "platform/prompt/ScriptedPrompt.h"
#include "transfer/DataTransferCommand.h"
#include "transfer/ReceivedDataImport.h"
#include "transfer/ReplyBuilder.h"

namespace {

const QString kReceiveError = QString::fromUtf8(ReceivedDataImport::kReceiveErrorMessage);
const QString kOpenFailed = QStringLiteral("打开临时文件失败！");

void loadThreeComponents(CSondrelDoc& doc)
{
    const auto reply = ReplyBuilder::build(ReplyBuilder::generate(3, 4));
    MemoryByteSource source(reply.data(), reply.size());
    ReceivedDataImport::importInto(doc, source);
    doc.setPathName("/somewhere/old.lby");
    doc.setTitle("old.lby");
}

std::vector<uint8_t> announcing(uint16_t count)
{
    return {'P', 'Q', 0, 0, 0, 0, 0, 12, 0, 0, uint8_t(count >> 8), uint8_t(count)};
}

TEST(DataTransferCommand, Paths)
{
    struct Case {
        const char* name;
        bool modified;
        int answer;  // to the save question
        bool transferOk;
        std::optional<std::vector<uint8_t>> file;  // none: no file to open
        int saves;
        bool transferRan;
        QStringList messages;  // after the save question
        int components;
        bool modifiedAfter;
        const char* title;
    } cases[] = {
        {"cancel the save question", true, Prompt::Cancel, true, exampleReply(), 0, false, {}, 3, true, "old.lby"},
        {"save, then import", true, Prompt::Yes, true, exampleReply(), 1, true, {}, 2, true, "测厚文件"},
        {"do not save, import", true, Prompt::No, true, exampleReply(), 0, true, {}, 2, true, "测厚文件"},
        {"unmodified: no question", false, -1, true, exampleReply(), 0, true, {}, 2, true, "测厚文件"},
        {"transfer cancelled", false, -1, false, exampleReply(), 0, true, {}, 3, false, "测厚文件"},
        {"no file", false, -1, true, std::nullopt, 0, true, {kOpenFailed}, 3, false, "测厚文件"},
        {"too many components", false, -1, true, announcing(20001), 0, true, {kReceiveError}, 0, false, "测厚文件"},
        {"no components", false, -1, true, announcing(0), 0, true, {}, 0, false, "测厚文件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const std::string path = dir.filePath("DXR_TemDataFile.tem").toStdString();
        if (c.file)
            writeFileBytes(path, *c.file);
        CSondrelDoc doc;
        loadThreeComponents(doc);
        doc.setModifiedFlag(c.modified);
        int changed = 0;
        doc.hooks().changed = [&] { ++changed; };
        ScriptedPrompt prompt;
        if (c.answer != -1)
            prompt.answer(c.answer);
        int saves = 0;
        bool transferRan = false;
        DataTransferCommand::run(
            doc, nullptr, [&] { ++saves; },
            [&](QWidget*) {
                transferRan = true;
                EXPECT_EQ(doc.title(), "测厚文件");  // the new identity comes before the dialog
                return c.transferOk;
            },
            path);

        QStringList messages = prompt.texts();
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
        if (c.transferRan) {
            EXPECT_EQ(doc.pathName(), "");
        }
        // Whenever the components were replaced the views were told.
        const bool replaced = c.transferOk && c.file && c.transferRan;
        EXPECT_EQ(changed, replaced ? 1 : 0);
    }
}

} // namespace
