#pragma once
// What every transfer with the instrument has, whatever the link: the
// received-data file, the end of the transfer and the signals through which
// whoever drives it (the transfer dialog, a test) hears its progress, its
// messages and its end, and shows them. A message is delivered while the
// session waits, so the instrument is acknowledged only after the user has
// seen "complete". The serial and the USB session build on it.
#include <QObject>
#include <cstdio>

class LinkSession : public QObject {
    Q_OBJECT
public:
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

    // The user gave up: everything stops, nothing is handed on.
    virtual void cancel();

    std::FILE* const& dataFile() const { return m_pDataFile; }

signals:
    // The request is out; the reply's length is not known yet.
    void transferring();
    void progress(int value, int maximum);
    void message(LinkSession::Message message);
    // accepted: the whole reply is in the received-data file.
    void finished(bool accepted);

protected:
    bool createDataFile();
    // False when a write or the close failed: the file is not the reply.
    bool closeDataFile();
    void finish(bool accepted);
    // Stops the link's timers; what runs on other threads goes on.
    virtual void stopTimers() = 0;

    std::FILE* m_pDataFile = nullptr;
    bool m_ended = false;
};
