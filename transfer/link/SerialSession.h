#pragma once
// One transfer over serial port COMn: the request, the reply byte by byte
// into the received-data file, the reply timer, and the acknowledgement
// once the user has been told the reply is complete.
#include <QTimer>
#include <optional>

#include "platform/serial/CSerialPort.h"
#include "transfer/SerialReceiver.h"
#include "LinkSession.h"

class SerialSession : public LinkSession {
    Q_OBJECT
public:
    static constexpr int kReplyTimerFirstMs = SerialReceiver::kFirstTimeoutMs;

    explicit SerialSession(QObject* parent = nullptr);
    ~SerialSession() override;

    // Starts a transfer on COM(portIndex + 1). A start that fails returns
    // what to tell the user; nothing runs then.
    std::optional<Message> start(int portIndex);

    // The serial component's receive-byte message: -1 when the byte is not
    // taken (from another port than the transfer's, or no transfer running),
    // else 0.
    int onReceiveByte(uint8_t byte, int port);

    const CSerialPort& serialPort() const { return m_serialPort; }
    const int& rxCount() const { return m_nRxCount; }

protected:
    void stopTimers() override;

private:
    void onReplyTimer();
    void onSerialFailure();

    CSerialPort m_serialPort;
    int m_nRxCount = 0;
    int m_nRxLength = SerialReceiver::kLengthPlaceholder;
    QTimer m_replyTimer;  // timer 1
    SerialReceiver m_receiver;
    bool m_replyComplete = false;  // the reply is whole; what fails afterwards does not spoil it
};
