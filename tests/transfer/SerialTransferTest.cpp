// The serial transfer through the real serial layer on pseudo-terminals:
// request, framing, acknowledgement, time limit and Cancel.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>
#include <iostream>

#include "DialogDriver.h"
#include "TransferTestSupport.h"
#include "document/SondrelDoc.h"
#include "platform/serial/SerialPortNames.h"
#include "platform/tempfolder/TempFolder.h"
#include "transfer/ui/DataTransferCommand.h"
#include "transfer/ReplyBuilder.h"

namespace {

const QString kComplete = QStringLiteral("传输完成");

std::vector<uint8_t> concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

QByteArray asBytes(const std::vector<uint8_t>& v)
{
    return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
}

TEST(SerialTransfer, RepliesThroughAPseudoTerminal)
{
    const auto example = exampleReply();
    std::vector<uint8_t> shortAnnounced = example;
    shortAnnounced[7] = 5;  // announced below 9: complete with the ninth byte
    struct Case {
        const char* name;
        std::vector<uint8_t> sent;
        std::vector<uint8_t> file;
    } cases[] = {
        {"reply", example, example},
        {"stray bytes first", concat({0x00, 0x51, 0xFF, 0x0D}, example), example},
        {"P followed by another byte", concat({'P', 'x'}, example), example},
        {"a stray P before the reply", concat({'P'}, example), example},
        {"announced length below 9", shortAnnounced, std::vector<uint8_t>(shortAnnounced.begin(), shortAnnounced.begin() + 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyPeer peer(1);
        WatchingPrompt prompt;
        QByteArray seenAtNotice;
        prompt.onShow = [&](const QString&) { seenAtNotice = peer.receivedSoFar(); };
        DialogDriver run;
        run.startSerial(1);
        EXPECT_EQ(run.dialog.windowTitle(), QStringLiteral("正在传输，请稍候..."));
        EXPECT_FALSE(run.dialog.okButton()->isEnabled());
        EXPECT_EQ(peer.receive(6, 2000), QByteArray("PQN1.0"));
        peer.send(c.sent);
        ASSERT_TRUE(run.waitFinished());
        EXPECT_EQ(run.result, QDialog::Accepted);
        EXPECT_EQ(prompt.texts(), QStringList{kComplete});
        EXPECT_EQ(seenAtNotice, QByteArray("PQN1.0"));  // no acknowledgement before the notice closed
        EXPECT_EQ(peer.receive(8, 2000), QByteArray("PQN1.0OK"));
        EXPECT_EQ(run.dialog.serialSession().dataFile(), nullptr);
        EXPECT_EQ(fileBytes(TempFolder::receivedDataPath()), asBytes(c.file));
    }
}

TEST(SerialTransfer, BytesFromAnotherPortAreIgnored)
{
    PtyPeer com1(1);
    PtyPeer com2(2);
    ScriptedPrompt prompt;
    DialogDriver run;
    CSerialPort other;
    ASSERT_TRUE(other.open(2));
    other.startReceiving([&](uint8_t byte, int port) { EXPECT_EQ(run.dialog.onReceiveByte(byte, port), -1); });
    run.startSerial(1);
    ASSERT_EQ(com1.receive(6, 2000), QByteArray("PQN1.0"));
    const auto generated = ReplyBuilder::build(ReplyBuilder::generate(2, 3));
    com2.send(generated);
    QTest::qWait(200);
    EXPECT_EQ(run.result, -1);
    EXPECT_EQ(run.dialog.serialSession().rxCount(), 0);
    com1.send(exampleReply());
    ASSERT_TRUE(run.waitFinished());
    EXPECT_EQ(run.result, QDialog::Accepted);
    EXPECT_EQ(fileBytes(TempFolder::receivedDataPath()), asBytes(exampleReply()));
}

TEST(SerialTransfer, SilenceEndsWithCancelAfterFiveSeconds)
{
    PtyPeer peer(1);
    ScriptedPrompt prompt;
    DialogDriver run;
    run.startSerial(1);
    peer.send({'P', 'Q', 0});  // a start, but never the length
    ASSERT_TRUE(run.waitFinished(8000));
    EXPECT_EQ(run.result, QDialog::Rejected);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("传输失败，请检查设备连接情况！")});
    EXPECT_EQ(peer.receive(8, 100), QByteArray("PQN1.0"));  // no acknowledgement
}

// An adapter unplugged mid-reply: the line hangs up and every read fails.
// The transfer ends at once with the failure message and the port is
// closed, long before the reply timer (131 s for the announced 65535 bytes)
// would have fired; nothing is left polling the dead line.
TEST(SerialTransfer, HangUpEndsTheTransferAtOnce)
{
    PtyPeer peer(1);
    ScriptedPrompt prompt;
    DialogDriver run;
    run.startSerial(1);
    ASSERT_EQ(peer.receive(6, 2000), QByteArray("PQN1.0"));
    peer.send({'P', 'Q', 'N', '1', '.', '0', 0xFF, 0xFF, 0, 0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.dialog.serialSession().rxCount() == 10; }, 2000));
    peer.hangUp();
    ASSERT_TRUE(run.waitFinished(5000));  // a bound for a stuck test, not a speed requirement
    EXPECT_EQ(run.result, QDialog::Rejected);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("传输失败，请检查设备连接情况！")});
    EXPECT_FALSE(run.dialog.serialSession().serialPort().isOpen());
    EXPECT_EQ(run.dialog.serialSession().dataFile(), nullptr);
}

// The line hangs up while "传输完成" is shown: the reply is whole and is
// kept; the port is closed during the box instead of being polled.
TEST(SerialTransfer, HangUpWhileCompleteIsShown)
{
    PtyPeer peer(1);
    WatchingPrompt prompt;
    bool closedDuringBox = false;
    DialogDriver run;
    prompt.onShow = [&](const QString&) {
        peer.hangUp();
        closedDuringBox = QTest::qWaitFor([&] { return !run.dialog.serialSession().serialPort().isOpen(); }, 5000);
    };
    run.startSerial(1);
    ASSERT_EQ(peer.receive(6, 2000), QByteArray("PQN1.0"));
    peer.send(exampleReply());
    ASSERT_TRUE(run.waitFinished());
    EXPECT_TRUE(closedDuringBox);
    EXPECT_EQ(run.result, QDialog::Accepted);
    EXPECT_EQ(prompt.texts(), QStringList{kComplete});
    EXPECT_EQ(fileBytes(TempFolder::receivedDataPath()), asBytes(exampleReply()));
}

TEST(SerialTransfer, CancelDuringTheReply)
{
    PtyPeer peer(1);
    ScriptedPrompt prompt;
    DialogDriver run;
    run.startSerial(1);
    EXPECT_TRUE(run.dialog.cancelButton()->isEnabled());
    ASSERT_EQ(peer.receive(6, 2000), QByteArray("PQN1.0"));
    const auto reply = exampleReply();
    peer.send(std::vector<uint8_t>(reply.begin(), reply.begin() + 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.dialog.serialSession().rxCount() == 10; }, 2000));
    run.dialog.cancelButton()->click();
    EXPECT_EQ(run.result, QDialog::Rejected);
    peer.send(std::vector<uint8_t>(reply.begin() + 10, reply.end()));
    QTest::qWait(100);
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_EQ(peer.receive(8, 100), QByteArray("PQN1.0"));
}

TEST(SerialTransfer, PortThatCannotBeOpened)
{
    SerialPortNames::setMappedDevice(5, QStringLiteral("/nonexistent/ttyX"));
    ScriptedPrompt prompt;
    DialogDriver run;
    run.startSerial(5);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("连接串口失败，请检查串口资源是否可用！")});
    EXPECT_TRUE(run.dialog.okButton()->isEnabled());
    EXPECT_TRUE(run.dialog.portTypeList()->isEnabled());
    EXPECT_TRUE(run.dialog.portList()->isEnabled());
    EXPECT_EQ(run.result, -1);
    SerialPortNames::setMappedDevice(5, QString());
}

TEST(SerialTransfer, PortTypeSelection)
{
    DialogDriver run;
    // Idle: caption, controls by id with their texts, "USB" chosen, no port.
    EXPECT_EQ(run.dialog.windowTitle(), QStringLiteral("数据传输设置"));
    auto* ok = run.dialog.findChild<QPushButton*>("1");
    auto* cancel = run.dialog.findChild<QPushButton*>("2");
    auto* portLabel = run.dialog.findChild<QLabel*>("1019");
    ASSERT_TRUE(ok && cancel && portLabel);
    EXPECT_EQ(ok->text(), QStringLiteral("确定"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(cancel->text(), QStringLiteral("取消"));
    EXPECT_EQ(portLabel->text(), QStringLiteral("端口号："));
    EXPECT_FALSE(portLabel->isEnabled());
    EXPECT_EQ(run.dialog.findChild<QComboBox*>("1017"), run.dialog.portTypeList());
    EXPECT_EQ(run.dialog.findChild<QComboBox*>("1018"), run.dialog.portList());
    EXPECT_EQ(run.dialog.portTypeList()->itemText(0), QStringLiteral("USB"));
    EXPECT_EQ(run.dialog.portTypeList()->itemText(1), QStringLiteral("串口"));
    EXPECT_EQ(run.dialog.portTypeList()->currentIndex(), 0);
    EXPECT_TRUE(run.dialog.portList()->itemText(7).startsWith(QStringLiteral("COM8")));
    EXPECT_FALSE(run.dialog.portList()->isEnabled());
    EXPECT_EQ(run.dialog.portList()->currentIndex(), -1);
    EXPECT_EQ(run.dialog.portList()->count(), 8);
    // Appending is offered only for a document with components, unticked.
    EXPECT_FALSE(run.dialog.appendBox()->isEnabled());
    run.dialog.setAppendAvailable(true);
    EXPECT_TRUE(run.dialog.appendBox()->isEnabled());
    EXPECT_FALSE(run.dialog.appendBox()->isChecked());
    EXPECT_FALSE(run.dialog.appendChosen());
    run.dialog.appendBox()->click();
    EXPECT_TRUE(run.dialog.appendChosen());
    EXPECT_EQ(run.dialog.appendBox()->text(), QStringLiteral("追加到当前文档（保留原有构件）"));
    run.dialog.portTypeList()->setCurrentIndex(1);
    EXPECT_TRUE(run.dialog.portList()->isEnabled());
    EXPECT_TRUE(portLabel->isEnabled());
    EXPECT_EQ(run.dialog.m_nPortIndex, 0);
    run.dialog.portTypeList()->setCurrentIndex(0);
    EXPECT_FALSE(run.dialog.portList()->isEnabled());
    EXPECT_EQ(run.dialog.m_nPortIndex, -1);
}

TEST(SerialTransfer, ListShowsMappedDevice)
{
    SerialPortNames::setMappedDevice(3, QStringLiteral("/dev/ttyUSB7"));
    EXPECT_EQ(SerialPortNames::listEntries().at(2), QStringLiteral("COM3 (ttyUSB7)"));
    EXPECT_EQ(SerialPortNames::devicePath(3), QStringLiteral("/dev/ttyUSB7"));
    SerialPortNames::setMappedDevice(3, QString());
}

// One upload from the virtual instrument on a pseudo-terminal through the
// data transfer command with its dialog, a user playing "串口", COM1, the
// append choice and OK. The instrument's output is printed.
struct VirtualUpload {
    int exitCode = -1;

    VirtualUpload(CSondrelDoc& doc, QStringList args, int limitMs, bool append)
    {
        args << "--timeout" << QString::number(limitMs / 1000);
        QProcess instrument;
        instrument.start(VIRTUAL_INSTRUMENT, args);
        if (!instrument.waitForReadyRead(5000)) {
            ADD_FAILURE() << "the virtual instrument did not start";
            return;
        }
        const QString device = QString::fromUtf8(instrument.readLine()).trimmed();
        SerialPortNames::setMappedDevice(1, device);
        QTimer user;
        user.setInterval(10);
        QObject::connect(&user, &QTimer::timeout, [&user, append] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<CSetConvDlg*>(widget);
                if (!dialog || !dialog->isVisible())
                    continue;
                user.stop();
                dialog->portTypeList()->setCurrentIndex(1);
                dialog->portList()->setCurrentIndex(0);
                EXPECT_FALSE(dialog->appendBox()->isChecked());  // replacing unless asked
                if (append)
                    dialog->appendBox()->click();
                dialog->okButton()->click();
                EXPECT_FALSE(dialog->appendBox()->isEnabled());  // fixed while transferring
            }
        });
        user.start();
        // A transfer that never ends fails the test instead of hanging it.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<CSetConvDlg*>(widget); dialog && dialog->isVisible())
                    dialog->reject();
        });
        watchdog.start(limitMs);
        DataTransferCommand::run(doc, nullptr, {});  // not modified: no save question
        if (!instrument.waitForFinished(limitMs)) {
            instrument.kill();
            instrument.waitForFinished();
        }
        std::cout << QString::fromUtf8(instrument.readAllStandardOutput()).toStdString();
        exitCode = instrument.exitCode();
        SerialPortNames::setMappedDevice(1, QString());
    }
};

// The whole upload: the virtual instrument on a pseudo-terminal, the data
// transfer command with its dialog, the document filled from the reply.
// SONDREL_VI_ARGS replaces the instrument's options (e.g. for a paced run).
TEST(SerialTransfer, VirtualInstrumentToDocument)
{
    const QByteArray extra = qgetenv("SONDREL_VI_ARGS");
    QStringList args = extra.isEmpty() ? QStringList{"--components", "4", "--points", "6", "--stray", "00ff5041"}
                                       : QString::fromUtf8(extra).split(' ', Qt::SkipEmptyParts);
    const int limitMs = extra.isEmpty() ? 10000 : 100000;

    ScriptedPrompt prompt;
    CSondrelDoc doc;
    int changed = 0;
    doc.hooks().changed = [&] { ++changed; };
    const VirtualUpload upload(doc, args, limitMs, false);
    EXPECT_EQ(upload.exitCode, 0);  // it received the acknowledgement
    EXPECT_EQ(prompt.texts(), QStringList{kComplete});
    if (extra.isEmpty()) {
        ASSERT_EQ(doc.componentCount(), 4);
        EXPECT_STREQ(doc.component(3).name, "B003");
        EXPECT_EQ(doc.component(0).pointCount, 6);
    }
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(doc.title(), "测厚文件");
    EXPECT_EQ(changed, 1);
}

// A second upload appended to a saved document: after the first upload's
// components, names suffixed, the file kept, undone as one step.
TEST(SerialTransfer, SecondUploadAppendedToTheDocument)
{
    ScriptedPrompt prompt;
    CSondrelDoc doc;
    const VirtualUpload first(doc, {"--components", "3", "--points", "5"}, 10000, false);
    ASSERT_EQ(doc.componentCount(), 3);
    doc.setPathName("/survey/floor1.lby");
    doc.setModifiedFlag(false);
    const VirtualUpload second(doc, {"--components", "2", "--points", "4"}, 10000, true);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(prompt.texts(), (QStringList{kComplete, kComplete}));
    ASSERT_EQ(doc.componentCount(), 5);
    EXPECT_STREQ(doc.component(2).name, "B002");
    EXPECT_STREQ(doc.component(3).name, "B000 (2)");
    EXPECT_STREQ(doc.component(4).name, "B001 (2)");
    EXPECT_EQ(doc.component(4).pointCount, 4);
    EXPECT_EQ(doc.title(), "floor1.lby");
    EXPECT_EQ(doc.pathName(), "/survey/floor1.lby");
    EXPECT_TRUE(doc.isModified());
    doc.undo();
    EXPECT_EQ(doc.componentCount(), 3);
}

} // namespace
