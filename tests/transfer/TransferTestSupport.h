#pragma once
// Helpers shared by the transfer tests: a pty peer, reply bytes, files.
#include <QByteArray>
#include <cstdint>
#include <string>
#include <vector>

// A pseudo-terminal whose master side the test drives, mapped to a COM number.
class PtyPeer {
public:
    explicit PtyPeer(int comNumber);
    ~PtyPeer();
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    void send(const std::vector<uint8_t>& bytes);
    // Reads what the program wrote, waiting up to timeoutMs for at least `atLeast` bytes.
    QByteArray receive(int atLeast, int timeoutMs);
    // What has arrived by now, without waiting.
    QByteArray receivedSoFar() { return receive(0, 0); }
    const std::string& path() const { return m_path; }
    // The other end goes away, as when an adapter is unplugged: the line
    // hangs up for the program.
    void hangUp();

private:
    int m_master = -1;
    int m_slave = -1;
    int m_com;
    std::string m_path;
    QByteArray m_buffer;
};

std::vector<uint8_t> toBytes(const QByteArray& bytes);
QByteArray fileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// The reply of the 12AZ / 0000 example.
std::vector<uint8_t> exampleReply();
// What the CH375 stand-in serves: a length block announcing `count` bytes,
// then `count` data bytes.
std::vector<uint8_t> usbStream(uint32_t count);
// The first `count` data bytes of such a stream.
QByteArray dataOf(const std::vector<uint8_t>& stream, std::size_t count);
