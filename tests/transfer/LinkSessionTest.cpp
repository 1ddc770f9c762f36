// The serial and the USB session on their own, without the dialog or any
// widget: whole transfers over a pseudo-terminal and through the scripted
// CH375 stand-in, heard through the sessions' signals.
#include <QTest>
#include <gtest/gtest.h>

#include "ScriptedCH375.h"
#include "TransferTestSupport.h"
#include "platform/tempfolder/TempFolder.h"
#include "transfer/link/SerialSession.h"
#include "transfer/link/UsbSession.h"

namespace {

using Message = LinkSession::Message;

// Records what a session reports, in order.
template <class Session>
struct SessionLog {
    // Each SessionLog owns its session, so the connections made below go away with it. The
    // starting values (transferring 0, finished -1) let a test tell that a signal never came.
    Session session;
    std::vector<Message> messages;
    std::vector<std::pair<int, int>> progress;
    int transferring = 0;
    int finished = -1;  // -1 running, 0 rejected, 1 accepted
    // Called after the message is appended, so a test can capture other state at the very moment a
    // message is reported.
    std::function<void(Message)> onMessage;

    SessionLog()
    {
        QObject::connect(&session, &LinkSession::transferring, [this] { ++transferring; });
        QObject::connect(&session, &LinkSession::progress, [this](int v, int m) { progress.emplace_back(v, m); });
        QObject::connect(&session, &LinkSession::message, [this](Message m) {
            messages.push_back(m);
            if (onMessage)
                onMessage(m);
        });
        QObject::connect(&session, &LinkSession::finished, [this](bool accepted) { finished = accepted ? 1 : 0; });
    }
    // Runs the Qt event loop for up to 5000 ms so that queued signals from the session are
    // delivered. Returns false if finished is still -1, which the tests turn into an assertion
    // failure.
    bool waitFinished() { return QTest::qWaitFor([this] { return finished != -1; }, 5000); }
};

TEST(LinkSession, SerialTransferOverAPseudoTerminal)
{
    PtyPeer peer(1);
    SessionLog<SerialSession> log;
    QByteArray seenAtComplete;
    // Takes a snapshot of what the peer has received when Complete is reported. Comparing it with
    // "PQN1.0" later shows that "OK" had not yet been sent at that moment.
    log.onMessage = [&](Message) { seenAtComplete = peer.receivedSoFar(); };
    // start returns an empty optional on success. The USB start cases below show that it otherwise
    // returns the Message that describes the failure.
    ASSERT_EQ(log.session.start(0), std::nullopt);
    EXPECT_EQ(log.transferring, 1);
    EXPECT_EQ(peer.receive(6, 2000), QByteArray("PQN1.0"));
    const auto reply = exampleReply();
    peer.send(reply);
    ASSERT_TRUE(log.waitFinished());
    EXPECT_EQ(log.finished, 1);
    EXPECT_EQ(log.messages, std::vector<Message>{Message::Complete});
    EXPECT_EQ(seenAtComplete, QByteArray("PQN1.0"));  // acknowledged only after the user was told
    // The count covers everything the peer has received, the request included, so eight bytes
    // means the two bytes "OK" followed the six-byte request.
    EXPECT_EQ(peer.receive(8, 2000), QByteArray("PQN1.0OK"));
    ASSERT_FALSE(log.progress.empty());
    EXPECT_EQ(log.progress.back().first, log.progress.back().second);  // the bar ends full
    // A null dataFile shows the output file was released once the transfer finished. The file at
    // the received-data path must equal the reply byte for byte.
    EXPECT_EQ(log.session.dataFile(), nullptr);
    EXPECT_EQ(fileBytes(TempFolder::receivedDataPath()), QByteArray(reinterpret_cast<const char*>(reply.data()),
                                                                    qsizetype(reply.size())));
}

TEST(LinkSession, SerialHangUpEndsTheTransfer)
{
    PtyPeer peer(1);
    SessionLog<SerialSession> log;
    ASSERT_EQ(log.session.start(0), std::nullopt);
    ASSERT_EQ(peer.receive(6, 2000), QByteArray("PQN1.0"));
    // The hang-up comes after the request but before any reply byte. It must end the transfer as
    // rejected with TransferFailed and a closed port.
    peer.hangUp();
    ASSERT_TRUE(log.waitFinished());
    EXPECT_EQ(log.finished, 0);
    EXPECT_EQ(log.messages, std::vector<Message>{Message::TransferFailed});
    EXPECT_FALSE(log.session.serialPort().isOpen());
    EXPECT_EQ(log.session.dataFile(), nullptr);
}

TEST(LinkSession, UsbTransfers)
{
    // failWrite and failRead are the ScriptedCH375 indexes of the write or read to fail, with -1
    // for none. Write 0 is the request, write 1 the acknowledgement and read 0 the length block. A
    // failed acknowledgement still finishes accepted, after Complete.
    struct Case {
        const char* name;
        int failWrite;
        int failRead;
        std::vector<Message> messages;
        int finished;
    } cases[] = {
        {"whole reply", -1, -1, {Message::Complete}, 1},
        {"request write fails", 0, -1, {Message::UsbWriteFailed}, 0},
        {"acknowledgement fails", 1, -1, {Message::Complete, Message::UsbWriteFailed}, 1},
        {"read fails part way", -1, 2, {Message::TransferFailed}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedCH375 usb;
        usb.stream = usbStream(70);
        usb.failWrite = c.failWrite;
        usb.failRead = c.failRead;
        // log is declared after usb, so at the end of each iteration the session is destroyed
        // before the scripted backend it calls.
        SessionLog<UsbSession> log;
        ASSERT_EQ(log.session.start(), std::nullopt);
        EXPECT_EQ(log.transferring, 1);
        ASSERT_TRUE(log.waitFinished());
        EXPECT_EQ(log.finished, c.finished);
        EXPECT_EQ(log.messages, c.messages);
        EXPECT_EQ(log.session.dataFile(), nullptr);
        // Success or failure, every case must leave the reader stopped, the device closed and no
        // handle open.
        EXPECT_EQ(log.session.readerRunning().load(), 0);
        EXPECT_FALSE(usb.deviceOpen());
        EXPECT_EQ(usb.openHandles(), 0u);
        if (c.finished == 1) {
            EXPECT_EQ(fileBytes(TempFolder::receivedDataPath()), dataOf(usb.stream, 70));
        }
    }
}

TEST(LinkSession, UsbStartFailuresLeaveNothingOpen)
{
    struct Case {
        const char* name;
        bool failOpen;
        // ScriptedCH375 counts handle openings from 0, so 0 fails the read handle and 1 the write
        // handle.
        int failHandle;
        Message message;
    } cases[] = {
        {"device", true, -1, Message::OpenDeviceFailed},
        {"read handle", false, 0, Message::DeviceHandleFailed},
        {"write handle", false, 1, Message::DeviceHandleFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedCH375 usb;
        usb.failOpen = c.failOpen;
        usb.failHandle = c.failHandle;
        SessionLog<UsbSession> log;
        // A failed start reports only through its return value. No transferring signal, no message
        // and no write, and whatever had been opened is closed again.
        EXPECT_EQ(log.session.start(), c.message);
        EXPECT_EQ(log.transferring, 0);
        EXPECT_TRUE(log.messages.empty());  // the driver tells the user
        EXPECT_FALSE(usb.deviceOpen());
        EXPECT_EQ(usb.openHandles(), 0u);
        EXPECT_TRUE(usb.writes().empty());
    }
}

// Cancel while the reader waits in a read: the read is aborted, the reader
// has ended when cancel returns, and the session reports nothing more.
TEST(LinkSession, UsbCancelDuringARead)
{
    ScriptedCH375 usb;
    usb.stream = usbStream(200);
    // The stream is cut to 96 bytes. With holdWhenEmpty set, the read that runs past it blocks
    // until abortRead instead of failing.
    usb.stream.resize(32 + 64);
    usb.holdWhenEmpty = true;
    SessionLog<UsbSession> log;
    ASSERT_EQ(log.session.start(), std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return usb.waitingInRead(); }, 5000));
    // cancel must abort the blocked read and end the reader before it returns, because the checks
    // right after it do not wait.
    log.session.cancel();
    EXPECT_FALSE(usb.waitingInRead());
    EXPECT_EQ(log.session.readerRunning().load(), 0);
    QTest::qWait(50);  // anything the reader posted would run now
    // After a cancel, neither finished nor any message arrives.
    EXPECT_EQ(log.finished, -1);
    EXPECT_TRUE(log.messages.empty());
    EXPECT_FALSE(usb.deviceOpen());
}

} // namespace
