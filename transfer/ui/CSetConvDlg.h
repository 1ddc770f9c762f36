#pragma once
// The transfer dialog (133): the user picks USB or a COM port, OK asks the
// instrument for its measurements and stores the reply byte for byte in the
// received-data file; the dialog ends with OK when the whole reply is in
// the file and with Cancel when nothing is to be imported (cancelled, no
// reply in time, a failed read, a port that failed or hung up). The link
// itself is the session's; the dialog shows what it reports. Below the
// ports, "追加到当前文档" (off at first, and only when the document has
// components) asks for the upload to be appended instead of replacing.
#include <QDialog>

#include "transfer/link/SerialSession.h"
#include "transfer/link/UsbSession.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

class CSetConvDlg : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 133 };
    static constexpr int kReplyTimerFirstMs = SerialSession::kReplyTimerFirstMs;
    static constexpr int kCloseTimerMs = UsbSession::kCloseTimerMs;
    static constexpr const char* kUsbCaption = "DEBUG372";

    explicit CSetConvDlg(QWidget* parent = nullptr);

    // The serial component's receive-byte message, handed to the serial session.
    int onReceiveByte(uint8_t byte, int port) { return m_serial.onReceiveByte(byte, port); }

    QComboBox* portTypeList() const { return m_portTypeList; }
    QComboBox* portList() const { return m_portList; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QProgressBar* progressBar() const { return m_progress; }
    QCheckBox* appendBox() const { return m_append; }

    // Whether the document has components the upload could be appended to.
    void setAppendAvailable(bool available);
    bool appendChosen() const;

    int m_nPortType = 0;    // 0 = USB, 1 = serial
    int m_nPortIndex = -1;  // 0..7 for COM1..COM8, -1 = none

    // The sessions, for those who watch a run.
    const SerialSession& serialSession() const { return m_serial; }
    const UsbSession& usbSession() const { return m_usb; }

public slots:
    void reject() override;

private slots:
    void onPortTypeChanged();
    void onOk();
    void onTransferring();
    void onProgress(int value, int maximum);
    void onMessage(LinkSession::Message message);
    void onFinished(bool accepted);

private:
    void buildControls();
    void readLists();
    void setStartControlsEnabled(bool ok, bool portType, bool portList);
    // A start that failed: the user is told, and may try again.
    void startFailed(LinkSession::Message message, bool portList);
    void usbError(QWidget* owner, const char* message);

    QComboBox* m_portTypeList = nullptr;
    QComboBox* m_portList = nullptr;
    QLabel* m_portLabel = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QProgressBar* m_progress = nullptr;
    QCheckBox* m_append = nullptr;
    bool m_appendAvailable = false;
    SerialSession m_serial;
    UsbSession m_usb;
};
