/*
 * Helpers that play the far end of a serial line and build transfer data. PtyPeer opens a
 * pseudo-terminal, makes the slave raw and the master non-blocking, and maps its COM number to the
 * slave's name, so the program opens the slave while the test drives the master. usbStream lays
 * out a 32-byte length block plus payload, and dataOf reads that payload back.
 */
#include "TransferTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "platform/serial/SerialPortNames.h"

PtyPeer::PtyPeer(int comNumber) : m_com(comNumber)
{
    char name[256] = {};
    // If openpty fails, both fds stay -1 and no mapping is set.
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) == 0) {
        termios tio {};
        tcgetattr(m_slave, &tio);
        cfmakeraw(&tio);
        tcsetattr(m_slave, TCSANOW, &tio);
        // Non-blocking, so receive's read loop stops when drained and send polls and retries
        // instead of hanging.
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        m_path = name;
        SerialPortNames::setMappedDevice(m_com, QString::fromStdString(m_path));
    }
}

PtyPeer::~PtyPeer()
{
    SerialPortNames::setMappedDevice(m_com, QString());
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

void PtyPeer::hangUp()
{
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    // Marked closed so the destructor does not close them again.
    m_slave = m_master = -1;
}

void PtyPeer::send(const std::vector<uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += std::size_t(n);
        } else {
            pollfd p {m_master, POLLOUT, 0};
            poll(&p, 1, 50);
        }
    }
}

QByteArray PtyPeer::receive(int atLeast, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        char buf[256];
        ssize_t n;
        // m_buffer is never cleared: each call returns every byte since construction, and atLeast
        // counts that total.
        while ((n = ::read(m_master, buf, sizeof buf)) > 0)
            m_buffer.append(buf, n);
        if (m_buffer.size() >= atLeast || clock.elapsed() >= timeoutMs)
            break;
        // The program writes from the event loop: keep it running.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        pollfd p {m_master, POLLIN, 0};
        poll(&p, 1, 5);
    }
    return m_buffer;
}

std::vector<uint8_t> toBytes(const QByteArray& bytes)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

QByteArray fileBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    QFile file(QString::fromStdString(path));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

std::vector<uint8_t> exampleReply()
{
    std::vector<uint8_t> r = {'P', 'Q', 'N', '1', '.', '0', 0, 0, 0, 0, 0, 2};
    const std::vector<uint8_t> a = {1, 2, 10, 35, 0, 3, 0, 120, 0, 118, 0, 125, 0, 131};
    const std::vector<uint8_t> b = {0, 0, 0, 36, 0, 0, 0, 100};
    r.insert(r.end(), a.begin(), a.end());
    r.insert(r.end(), b.begin(), b.end());
    // Byte 7 gets the total size, 12 + 14 + 8 = 34.
    r[7] = uint8_t(r.size());
    return r;
}

std::vector<uint8_t> usbStream(uint32_t count)
{
    std::vector<uint8_t> s(32, 0xEE);
    // High byte first, cut to 16 bits: 300 gives 0x01, 0x2C; data byte i is i*7 mod 256.
    s[0] = uint8_t(count >> 8);
    s[1] = uint8_t(count);
    for (uint32_t i = 0; i < count; ++i)
        s.push_back(uint8_t(i * 7));
    return s;
}

QByteArray dataOf(const std::vector<uint8_t>& stream, std::size_t count)
{
    // Skips the length block; the stream must hold at least 32 + count bytes.
    return QByteArray(reinterpret_cast<const char*>(stream.data()) + 32, qsizetype(count));
}
