#include "CSerialPort.h"

#include <QSerialPort>

#include "SerialPortNames.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <termios.h>
#endif

CSerialPort::CSerialPort(QObject* parent) : QObject(parent) {}

CSerialPort::~CSerialPort()
{
    close();
}

bool CSerialPort::open(int portNumber, int baud, char parity, int dataBits, int stopBits)
{
    close();
    if (portNumber < 1 || portNumber > SerialPortNames::kMaxPort)
        return false;
    const QString path = SerialPortNames::devicePath(portNumber);
    if (path.isEmpty())
        return false;
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(path);
    if (!port->open(QIODevice::ReadWrite))
        return false;
    port->setReadBufferSize(0);  // unlimited: no byte is dropped while the window is busy
    const bool configured = port->setBaudRate(baud)
        && port->setParity(parity == 'E' ? QSerialPort::EvenParity
                                         : parity == 'O' ? QSerialPort::OddParity : QSerialPort::NoParity)
        && port->setDataBits(QSerialPort::DataBits(dataBits))
        && port->setStopBits(stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop)
        && port->setFlowControl(QSerialPort::NoFlowControl);
    if (!configured)
        qWarning("CSerialPort: %s: line settings not taken: %s", qPrintable(path), qPrintable(port->errorString()));
    port->clear(QSerialPort::AllDirections);
    m_port = std::move(port);
    m_portNumber = portNumber;
    connect(m_port.get(), &QSerialPort::readyRead, this, &CSerialPort::onReadyRead);
    connect(m_port.get(), &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError error) { onError(int(error)); });
    return true;
}

bool CSerialPort::isOpen() const
{
    return m_port && m_port->isOpen();
}

void CSerialPort::startReceiving(Receiver receiver, FailureHandler onFailure)
{
    m_receiver = std::move(receiver);
    m_onFailure = std::move(onFailure);
    m_receiving = true;
    if (m_port && m_port->bytesAvailable() > 0)
        onReadyRead();
}

void CSerialPort::write(const QByteArray& bytes, bool immediate)
{
    if (!isOpen())
        return;
    // A failing port reports it from inside these calls and is closed there.
    m_port->clear(QSerialPort::AllDirections);
    if (!isOpen())
        return;
    m_port->write(bytes);
    if (!immediate || !isOpen())
        return;
    m_port->waitForBytesWritten(1000);
    if (isOpen())
        drain();
}

// Waits until the system has sent what was written, so that closing the
// port right afterwards (as after the acknowledgement) loses nothing.
void CSerialPort::drain()
{
#ifdef _WIN32
    FlushFileBuffers(m_port->handle());
#else
    ::tcdrain(m_port->handle());
#endif
}

void CSerialPort::close()
{
    m_receiving = false;
    m_receiver = nullptr;
    m_onFailure = nullptr;
    m_queue.clear();
    if (!m_port)
        return;
    m_port->disconnect(this);
    if (m_port->isOpen()) {
        // Only what was received is thrown away: bytes already written (the
        // acknowledgement) must still reach the instrument.
        m_port->clear(QSerialPort::Input);
        m_port->close();
    }
    // Closed from inside a delivery, the port is still emitting readyRead:
    // it goes when control is back in the event loop.
    if (m_delivering || m_inSignal)
        m_port.release()->deleteLater();
    else
        m_port.reset();
}

void CSerialPort::onReadyRead()
{
    if (!m_port || !m_receiving)
        return;
    m_inSignal = true;
    m_queue += m_port->readAll();
    m_inSignal = false;
    deliver();
}

// A device that went away keeps the port readable: every read returns
// nothing or an error, and the port reports it again at once, which would
// spin the thread. The port is closed at the first such error; the owner
// hears of it afterwards.
void CSerialPort::onError(int error)
{
    switch (QSerialPort::SerialPortError(error)) {
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError:  // only the waitFor...() calls report it
        return;
    default: break;
    }
    if (!isOpen())
        return;
    const FailureHandler onFailure = m_onFailure;
    const bool wasInSignal = m_inSignal;
    m_inSignal = true;
    close();
    m_inSignal = wasInSignal;
    if (onFailure)
        onFailure();
}

void CSerialPort::deliver()
{
    // A receiver that runs a nested event loop gets here again through
    // readyRead: the new bytes wait in the queue behind the current one.
    if (m_delivering)
        return;
    m_delivering = true;
    qsizetype next = 0;
    while (m_receiving && next < m_queue.size()) {
        const uint8_t byte = uint8_t(m_queue.at(next++));
        const Receiver receiver = m_receiver;  // the receiver may close the port
        receiver(byte, m_portNumber);
    }
    if (m_receiving)
        m_queue.remove(0, next);
    else
        m_queue.clear();
    m_delivering = false;
}
