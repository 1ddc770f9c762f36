#pragma once
// Serial port n (COM1..COM8) over QSerialPort. Every received byte is handed,
// in order, to the receiver on the thread that owns the port (the window's),
// one call per byte, with the port number; a byte is never handed over
// while the receiver is still handling the one before it, even when the
// receiver runs a nested event loop (a message box).
//
// Port names: on Windows port n is "COMn". Elsewhere the ports the system
// lists take COM1..COM8 in the order of their device paths; a per-user
// setting (group "SerialPorts", key "COMn", value a device path) maps a
// number to any device, before the system's ports are numbered.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QSerialPort;

class CSerialPort : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxPort = 10;
    static constexpr int kListedPorts = 8;
    static constexpr int kDriverBuffer = 8192;

    using Receiver = std::function<void(uint8_t byte, int port)>;
    using FailureHandler = std::function<void()>;

    explicit CSerialPort(QObject* parent = nullptr);
    ~CSerialPort() override;

    // Opens port `portNumber` (1..kMaxPort); false when it cannot be opened.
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

    // The device behind COMn, empty when none.
    static QString devicePath(int portNumber);
    // The entries of the port list: "COM1".."COM8", with the device where it
    // is not the name itself, e.g. "COM1 (ttyUSB0)".
    static QStringList listEntries();
    // Per-user mapping of COMn to a device path (empty removes it).
    static void setMappedDevice(int portNumber, const QString& path);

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
