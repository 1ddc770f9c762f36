// The USB transfer through a scripted stand-in for the CH375 functions.
#include <QProgressBar>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "ScriptedCH375.h"
#include "TransferTestSupport.h"
#include "platform/tempfolder/TempFolder.h"

namespace {

const QString kComplete = QStringLiteral("传输完成");
const QString kWriteFailed = QStringLiteral("端点2下传失败！如果设备断开过那么请先关闭本程序");
const QString kFailed = QStringLiteral("传输失败，请检查设备连接情况！");

TEST(UsbTransfer, Transfers)
{
    struct Case {
        const char* name;
        uint32_t announced;
        int failWrite;
        int failRead;
        std::vector<unsigned long> reads;
        std::vector<std::string> writes;
        QStringList messages;
        std::size_t stored;
        int result;  // only a whole reply is handed to the import
    } cases[] = {
        {"70 bytes", 70, -1, -1, {32, 32, 32, 6}, {"PQN1.0", "OK"}, {kComplete}, 70, QDialog::Accepted},
        {"nothing announced", 0, -1, -1, {32}, {"PQN1.0", "OK"}, {kComplete}, 0, QDialog::Accepted},
        {"request write fails", 70, 0, -1, {}, {"(failed)"}, {kWriteFailed}, 0, QDialog::Rejected},
        {"acknowledgement fails", 70, 1, -1, {32, 32, 32, 6}, {"PQN1.0", "(failed)"}, {kComplete, kWriteFailed}, 70,
         QDialog::Accepted},
        {"read fails part way", 70, -1, 2, {32, 32}, {"PQN1.0"}, {kFailed}, 32, QDialog::Rejected},
        {"length block read fails", 70, -1, 0, {}, {"PQN1.0"}, {kFailed}, 0, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedCH375 usb;
        usb.stream = usbStream(c.announced);
        usb.failWrite = c.failWrite;
        usb.failRead = c.failRead;
        WatchingPrompt prompt;
        std::vector<std::string> writesAtNotice;
        // Records the writes made by the time the completion notice shows, to prove the
        // acknowledgement follows it.
        prompt.onShow = [&](const QString& text) {
            if (text == kComplete)
                writesAtNotice = usb.writes();
        };
        DialogDriver run;
        run.startUsb();
        ASSERT_TRUE(run.waitFinished());
        EXPECT_EQ(run.result, c.result);
        // In the 70-byte case the reader takes the 32-byte length block, then 32, 32 and 6 data
        // bytes; with failRead 2 the third read fails after 32 data bytes are stored, and the
        // failing read is not listed.
        EXPECT_EQ(usb.readSizes(), c.reads);
        EXPECT_EQ(usb.writes(), c.writes);
        EXPECT_EQ(prompt.texts(), c.messages);
        for (const auto& shown : prompt.shown) {
            // Only the write-failure message carries the DEBUG372 caption and the error icon.
            const bool failure = shown.text == kWriteFailed;  // the link's own messages
            EXPECT_EQ(shown.caption == QStringLiteral("DEBUG372"), failure);
            EXPECT_EQ(shown.icon == Prompt::Icon::Error, failure);
        }
        if (c.messages.contains(kComplete)) {
            // At the notice only the request has gone out; the acknowledgement comes after it.
            EXPECT_EQ(writesAtNotice, std::vector<std::string>{"PQN1.0"});
        }
        // Every outcome closes the data file, and the file holds exactly the bytes read, without
        // the length block.
        EXPECT_EQ(run.dialog.usbSession().dataFile(), nullptr);
        EXPECT_EQ(fileBytes(TempFolder::receivedDataPath()), dataOf(usb.stream, c.stored));
        EXPECT_FALSE(usb.deviceOpen());
        // Every device open is matched by a close, however the run ends.
        EXPECT_EQ(usb.openHandles(), 0u);
        EXPECT_EQ(usb.deviceOpens(), usb.deviceCloses());
    }
}

TEST(UsbTransfer, StartFailures)
{
    struct Case {
        const char* name;
        bool failOpen;
        int failHandle;
        QString message;
    } cases[] = {
        {"device does not open", true, -1, QStringLiteral("打开设备失败！")},
        {"read handle", false, 0, QStringLiteral("无法打开设备！")},
        {"write handle", false, 1, QStringLiteral("无法打开设备！")},
    };
    // Each start failure is checked, then the same run is retried with the fault cleared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedCH375 usb;
        usb.failOpen = c.failOpen;
        usb.failHandle = c.failHandle;
        ScriptedPrompt prompt;
        DialogDriver run;
        run.startUsb();
        // A failed start shows one error and leaves the dialog open and idle (result -1), with OK
        // and the port type choice usable again.
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, c.message);
        EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("DEBUG372"));
        EXPECT_EQ(prompt.shown[0].icon, Prompt::Icon::Error);
        EXPECT_TRUE(run.dialog.okButton()->isEnabled());
        EXPECT_TRUE(run.dialog.portTypeList()->isEnabled());
        EXPECT_FALSE(run.dialog.portList()->isEnabled());
        EXPECT_EQ(run.result, -1);
        EXPECT_TRUE(usb.writes().empty());
        // Nothing stays open after a failed start ...
        EXPECT_FALSE(usb.deviceOpen());
        EXPECT_EQ(usb.openHandles(), 0u);
        // ... and a second try with the device back works and releases it too.
        usb.failOpen = false;
        usb.failHandle = -1;
        usb.stream = usbStream(3);
        // Clicking OK again starts a fresh transfer of three bytes.
        run.dialog.okButton()->click();
        ASSERT_TRUE(run.waitFinished());
        EXPECT_EQ(run.result, QDialog::Accepted);
        EXPECT_FALSE(usb.deviceOpen());
        EXPECT_EQ(usb.openHandles(), 0u);
        EXPECT_EQ(usb.deviceOpens(), usb.deviceCloses());
    }
}

// Cancel while the reader waits in a read: the read is aborted, the reader
// has ended when the dialog goes, and nothing touches the dialog afterwards.
TEST(UsbTransfer, CancelDuringARead)
{
    ScriptedCH375 usb;
    usb.stream = usbStream(200);
    // Length block plus 64 data bytes: two 32-byte reads succeed, and with holdWhenEmpty the third
    // blocks.
    usb.stream.resize(32 + 64);  // the third data read waits
    usb.holdWhenEmpty = true;
    ScriptedPrompt prompt;
    {
        DialogDriver run;
        run.startUsb();
        ASSERT_TRUE(QTest::qWaitFor([&] { return usb.waitingInRead(); }, 5000));
        run.dialog.cancelButton()->click();
        EXPECT_EQ(run.result, QDialog::Rejected);
        // By the time the click returns, the blocked read has been aborted and the reader has
        // ended.
        EXPECT_GE(usb.abortReads(), 1);
        EXPECT_FALSE(usb.waitingInRead());
        EXPECT_EQ(run.dialog.usbSession().readerRunning().load(), 0);
    }
    QTest::qWait(50);  // anything the reader posted would run now
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_FALSE(usb.deviceOpen());
    // No acknowledgement is sent after a cancel.
    EXPECT_EQ(usb.writes(), std::vector<std::string>{"PQN1.0"});
}

// Destroying the dialog without Cancel (the window goes away) ends the reader too.
TEST(UsbTransfer, DestroyedDuringARead)
{
    ScriptedCH375 usb;
    usb.stream = usbStream(10);
    // Only the length block, announcing 10 bytes, so the first data read blocks.
    usb.stream.resize(32);
    usb.holdWhenEmpty = true;
    ScriptedPrompt prompt;
    {
        DialogDriver run;
        run.startUsb();
        ASSERT_TRUE(QTest::qWaitFor([&] { return usb.waitingInRead(); }, 5000));
    }
    QTest::qWait(50);
    // Leaving the scope destroyed the dialog, which ended the blocked read and closed the device.
    EXPECT_FALSE(usb.waitingInRead());
    EXPECT_FALSE(usb.deviceOpen());
}

TEST(UsbTransfer, ProgressFollowsTheAnnouncedLength)
{
    ScriptedCH375 usb;
    usb.stream = usbStream(200);
    // 96 of 200 announced bytes arrive, then the reader blocks: the bar stops at 96 with maximum
    // 200.
    usb.stream.resize(32 + 96);
    usb.holdWhenEmpty = true;
    ScriptedPrompt prompt;
    DialogDriver run;
    run.startUsb();
    EXPECT_TRUE(run.dialog.progressBar()->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.dialog.progressBar()->value() == 96; }, 5000));
    EXPECT_EQ(run.dialog.progressBar()->maximum(), 200);
    // Rejected so the held reader is stopped before the test ends.
    run.dialog.reject();
}

} // namespace
