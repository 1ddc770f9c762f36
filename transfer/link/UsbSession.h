#pragma once
// One transfer through the first CH375 device: its handles, the reading
// thread that asks for the reply and stores it in the received-data file,
// the progress that follows the reader's count, and the close timer the
// reader arms as its last act.
#include <QTimer>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/ch375/CH375.h"
#include "LinkSession.h"

class ReaderUiBridge;

class UsbSession : public LinkSession {
    Q_OBJECT
public:
    static constexpr int kCloseTimerMs = 20;
    static constexpr int kProgressTimerMs = 50;

    explicit UsbSession(QObject* parent = nullptr);
    ~UsbSession() override;

    // Starts a transfer on the first CH375 device. A start that fails
    // returns what to tell the user; nothing runs then.
    std::optional<Message> start();
    void cancel() override;

    const std::atomic<int>& readerRunning() const { return m_bReaderRunning; }

protected:
    void stopTimers() override;

private:
    void onCloseTimer();
    void onProgressTimer();

    void readerMain();
    void usbCloseRoutine();
    void releaseDevice();
    void stopReader();

    std::atomic<int> m_bDeviceOpen{0};
    int m_nDeviceIndex = 0;
    std::atomic<int> m_bReaderRunning{0};
    CH375Handle m_hRead = CH375_INVALID_HANDLE;
    CH375Handle m_hWrite = CH375_INVALID_HANDLE;
    std::mutex m_csDevice;

    QTimer m_closeTimer;     // timer 2
    QTimer m_progressTimer;  // follows the reader's count

    std::thread m_reader;
    std::shared_ptr<ReaderUiBridge> m_bridge;
    std::atomic<bool> m_readerEnded{true};
    std::atomic<bool> m_readerAbandoned{false};
    std::atomic<int64_t> m_usbDone{0};
    std::atomic<int64_t> m_usbTotal{-1};
    // How the reader ended: only a whole reply is handed on.
    enum class UsbOutcome { Running, Received, ReadFailed, FailedTold };
    std::atomic<UsbOutcome> m_usbOutcome{UsbOutcome::Running};
};
