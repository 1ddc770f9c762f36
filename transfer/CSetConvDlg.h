#pragma once
// The transfer dialog (133): the user picks USB or a COM port, OK asks the
// instrument for its measurements and stores the reply byte for byte in the
// received-data file; the dialog ends with OK when the whole reply is in
// the file and with Cancel when nothing is to be imported (cancelled, no
// reply in time, a failed read, a port that failed or hung up).
#include <QDialog>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/ch375/CH375.h"
#include "platform/serial/CSerialPort.h"
#include "transfer/SerialReceiver.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class ReaderUiBridge;

class CSetConvDlg : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 133 };
    static constexpr int kReplyTimerFirstMs = SerialReceiver::kFirstTimeoutMs;
    static constexpr int kCloseTimerMs = 20;
    static constexpr const char* kUsbCaption = "DEBUG372";

    explicit CSetConvDlg(QWidget* parent = nullptr);
    ~CSetConvDlg() override;

    // The serial component's receive-byte message: -1 when the byte is not
    // taken (from another port than the transfer's, or no transfer running),
    // else 0.
    int onReceiveByte(uint8_t byte, int port);

    QComboBox* portTypeList() const { return m_portTypeList; }
    QComboBox* portList() const { return m_portList; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QProgressBar* progressBar() const { return m_progress; }

    int m_nPortType = 0;    // 0 = USB, 1 = serial
    int m_nPortIndex = -1;  // 0..7 for COM1..COM8, -1 = none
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

public slots:
    void reject() override;

private slots:
    void onPortTypeChanged();
    void onOk();
    void onReplyTimer();
    void onSerialFailure();
    void onCloseTimer();
    void onProgressTimer();

private:
    void buildControls();
    void readLists();
    void setStartControlsEnabled(bool ok, bool portType, bool portList);
    void showTransferring();
    void startUsb();
    void startSerial();
    bool createDataFile();
    // False when a write or the close failed: the file is not the reply.
    bool closeDataFile();
    void finish(int result);

    void readerMain();
    void usbCloseRoutine();
    void releaseDevice();
    void stopReader();
    void usbError(QWidget* owner, const char* text);

    QComboBox* m_portTypeList = nullptr;
    QComboBox* m_portList = nullptr;
    QLabel* m_portLabel = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QProgressBar* m_progress = nullptr;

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
