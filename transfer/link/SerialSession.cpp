#include "SerialSession.h"

#include <algorithm>

#include "transfer/UsbReply.h"

SerialSession::SerialSession(QObject* parent) : LinkSession(parent)
{
    m_replyTimer.setSingleShot(false);
    m_replyTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_replyTimer, &QTimer::timeout, this, &SerialSession::onReplyTimer);
}

SerialSession::~SerialSession()
{
    m_serialPort.close();
    closeDataFile();
}

void SerialSession::stopTimers()
{
    m_receiver.stop();
    m_replyTimer.stop();
}

std::optional<LinkSession::Message> SerialSession::start(int portIndex)
{
    if (!m_serialPort.open(portIndex + 1, 19200, 'N', 8, 1)) {
        m_serialPort.close();
        return Message::SerialOpenFailed;
    }
    m_replyComplete = false;
    m_serialPort.startReceiving([this](uint8_t byte, int port) { onReceiveByte(byte, port); },
                                [this] { onSerialFailure(); });
    emit transferring();
    m_receiver.start(portIndex + 1);
    m_nRxCount = m_receiver.rxCount();
    m_nRxLength = m_receiver.rxLength();
    m_replyTimer.start(kReplyTimerFirstMs);
    m_serialPort.write(QByteArray(UsbReply::kRequest), false);
    if (!createDataFile()) {
        // Without a file of this transfer the import would read an older
        // one: the transfer stops here instead of running on without it.
        m_receiver.stop();
        m_replyTimer.stop();
        m_serialPort.close();
        return Message::FileFailed;
    }
    return std::nullopt;
}

int SerialSession::onReceiveByte(uint8_t byte, int port)
{
    const SerialReceiver::Step step = m_receiver.onByte(byte, port);
    m_nRxCount = m_receiver.rxCount();
    m_nRxLength = m_receiver.rxLength();
    if (step.ignored)
        return -1;
    if (step.rewind && m_pDataFile)
        std::fseek(m_pDataFile, 0, SEEK_SET);
    // A reply announced shorter than its minimum still gets the time (2 ms
    // per byte from the eighth) and the progress of its nine bytes.
    const int expected = std::max(m_receiver.announcedLength(), SerialReceiver::kMinimumReply);
    if (step.lengthKnown) {
        m_replyTimer.stop();
        m_replyTimer.start(expected * SerialReceiver::kMsPerAnnouncedByte);
    }
    if (step.store && m_pDataFile)
        std::fputc(byte, m_pDataFile);
    if (m_receiver.announcedLength() >= 0 && !step.complete)
        emit progress(std::min(m_nRxCount, expected), expected);
    if (step.complete) {
        m_replyTimer.stop();
        m_replyComplete = true;
        // The file is finished before the user is told: a reply the disk did
        // not take whole is a failed transfer, not a complete one.
        if (!closeDataFile()) {
            m_serialPort.close();
            emit message(Message::TransferFailed);
            finish(false);
            return 0;
        }
        emit progress(expected, expected);
        emit message(Message::Complete);
        // A port that failed while the box was shown is closed by now; the
        // reply is whole all the same and the acknowledgement is skipped.
        m_serialPort.write(QByteArray(UsbReply::kAcknowledge), true);
        finish(true);
    }
    return 0;
}

// The adapter was unplugged or the line failed: the port is closed already.
// Waiting for the reply timer would only delay the same outcome.
void SerialSession::onSerialFailure()
{
    if (m_replyComplete || m_ended)
        return;
    m_replyTimer.stop();
    m_receiver.stop();
    closeDataFile();
    emit message(Message::TransferFailed);
    finish(false);
}

void SerialSession::onReplyTimer()
{
    m_replyTimer.stop();
    m_receiver.stop();
    m_serialPort.close();
    emit message(Message::TransferFailed);
    finish(false);
}
