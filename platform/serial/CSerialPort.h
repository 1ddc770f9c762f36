#pragma once
// Serial port n (COM1..COM8) over QSerialPort. Every received byte is handed,
// in order, to the receiver on the thread that owns the port (the window's),
// one call per byte, with the port number; a byte is never handed over
// while the receiver is still handling the one before it, even when the
// receiver runs a nested event loop (a message box). Which device port n
// is, is SerialPortNames' to say.
#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>

class QSerialPort;

class CSerialPort : public QObject {
    Q_OBJECT
public:
    static constexpr int kDriverBuffer = 8192;

    using Receiver = std::function<void(uint8_t byte, int port)>;
    using FailureHandler = std::function<void()>;

    explicit CSerialPort(QObject* parent = nullptr);
    ~CSerialPort() override;

    // Opens port `portNumber` (1..SerialPortNames::kMaxPort); false when it
    // has no device or cannot be opened.
    // The port is purged after opening.
    bool open(int portNumber, int baud = 19200, char parity = 'N', int dataBits = 8, int stopBits = 1);
    // `onFailure` is called once when the port fails while open (the adapter
    // was unplugged, the line hung up, a read or write error): the port is
    // closed by then, so a failing device cannot keep the thread busy.
    void startReceiving(Receiver receiver, FailureHandler onFailure = {});
    // immediate: written and flushed before returning; otherwise written by
    // the event loop. Both buffers are purged first.
    void write(const QByteArray& bytes, bool immediate);
    // Discards unread input, stops delivering and releases the port; nothing
    // when not open.
    void close();
    bool isOpen() const;
    int portNumber() const { return m_portNumber; }

private:
    void onReadyRead();
    void onError(int error);
    void deliver();
    void drain();

    std::unique_ptr<QSerialPort> m_port;
    int m_portNumber = 0;
    Receiver m_receiver;
    FailureHandler m_onFailure;
    QByteArray m_queue;
    bool m_delivering = false;
    bool m_receiving = false;
    bool m_inSignal = false;  // inside one of the port's signals: it must outlive them
};
