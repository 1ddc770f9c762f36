#pragma once
// One transfer with the instrument, without any window: the serial port or
// the CH375 device with its reading thread, the reply and close timers and
// the received-data file. Whoever drives it (the transfer dialog, a test)
// starts it, hears its progress, its messages and its end through signals,
// and shows them; a message is delivered while the session waits, so the
// instrument is acknowledged only after the user has seen "complete".
#include <QObject>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/ch375/CH375.h"
#include "platform/serial/CSerialPort.h"
#include "transfer/SerialReceiver.h"

class ReaderUiBridge;

class LinkSession : public QObject {
    Q_OBJECT
public:
    static constexpr int kReplyTimerFirstMs = SerialReceiver::kFirstTimeoutMs;
    static constexpr int kCloseTimerMs = 20;
    static constexpr int kProgressTimerMs = 50;

    // What the user is to be told; the driver chooses the words.
    enum class Message {
        Complete,
        FileFailed,
        OpenDeviceFailed,
        DeviceHandleFailed,
        ThreadFailed,
        UsbWriteFailed,  // raised by the reading thread, owned by no window
        SerialOpenFailed,
        TransferFailed,
    };

    explicit LinkSession(QObject* parent = nullptr);
    ~LinkSession() override;

    // Start a transfer on COM(portIndex + 1) or on the first CH375 device.
    // A start that fails returns what to tell the user; nothing runs then.
    std::optional<Message> startSerial(int portIndex);
    std::optional<Message> startUsb();
    // The user gave up: everything stops, nothing is handed on.
    void cancel();

    // The serial component's receive-byte message: -1 when the byte is not
    // taken (from another port than the transfer's, or no transfer running),
    // else 0.
    int onReceiveByte(uint8_t byte, int port);

    std::FILE* const& dataFile() const { return m_pDataFile; }
    const std::atomic<int>& readerRunning() const { return m_bReaderRunning; }
    const CSerialPort& serialPort() const { return m_serialPort; }
    const int& rxCount() const { return m_nRxCount; }

signals:
    // The request is out; the reply's length is not known yet.
    void transferring();
    void progress(int value, int maximum);
    void message(LinkSession::Message message);
    // accepted: the whole reply is in the received-data file.
    void finished(bool accepted);

private:
    bool createDataFile();
    // False when a write or the close failed: the file is not the reply.
    bool closeDataFile();
    void finish(bool accepted);
    void stopTimers();

    void onReplyTimer();
    void onSerialFailure();
    void onCloseTimer();
    void onProgressTimer();

    void readerMain();
    void usbCloseRoutine();
    void releaseDevice();
    void stopReader();

    std::FILE* m_pDataFile = nullptr;
    std::atomic<int> m_bDeviceOpen{0};
    int m_nDeviceIndex = 0;
    std::atomic<int> m_bReaderRunning{0};
    CH375Handle m_hRead = CH375_INVALID_HANDLE;
    CH375Handle m_hWrite = CH375_INVALID_HANDLE;
    std::mutex m_csDevice;
    CSerialPort m_serialPort;
    int m_nRxCount = 0;
    int m_nRxLength = SerialReceiver::kLengthPlaceholder;

    QTimer m_replyTimer;     // timer 1
    QTimer m_closeTimer;     // timer 2
    QTimer m_progressTimer;  // follows the USB reader's count
    SerialReceiver m_receiver;
    bool m_ended = false;
    bool m_replyComplete = false;  // the serial reply is whole; what fails afterwards does not spoil it

    std::thread m_reader;
    std::shared_ptr<ReaderUiBridge> m_bridge;
    std::atomic<bool> m_readerEnded{true};
    std::atomic<bool> m_readerAbandoned{false};
    std::atomic<int64_t> m_usbDone{0};
    std::atomic<int64_t> m_usbTotal{-1};
    // How the USB reader ended: only a whole reply is handed on.
    enum class UsbOutcome { Running, Received, ReadFailed, FailedTold };
    std::atomic<UsbOutcome> m_usbOutcome{UsbOutcome::Running};
};
