/*
 * Plays the instrument end of a serial link on a pseudo-terminal. open creates the pair and sets
 * the slave to raw 19200 baud. run then waits on the master for the "PQN1.0" request, sends any
 * stray bytes followed by the possibly cut reply, and waits for "OK". waitFor keeps unmatched
 * input in m_received across calls. send can pace bytes from m_paceStart, which run resets so that
 * the stray bytes and the reply share one timeline.
 */
#include "VirtualInstrument.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

constexpr int64_t kNsPerByteAt19200 = 10LL * 1000000000LL / 19200;  // start, 8 data, stop bits

int64_t nowNs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

void sleepUntil(int64_t ns)
{
    timespec ts {time_t(ns / 1000000000LL), long(ns % 1000000000LL)};
    // The deadline is absolute, so a wait restarted after a signal does not sleep longer than
    // planned.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

} // namespace

VirtualInstrument::VirtualInstrument() = default;

VirtualInstrument::~VirtualInstrument()
{
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

bool VirtualInstrument::open()
{
    char name[256] = {};
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0)
        return false;
    termios tio {};
    tcgetattr(m_slave, &tio);
    cfmakeraw(&tio);
    cfsetispeed(&tio, B19200);
    cfsetospeed(&tio, B19200);
    tcsetattr(m_slave, TCSANOW, &tio);
    // The slave stays open here too, so the master never sees a hang-up
    // between the program's opening and closing of the port.
    m_path = name;
    return true;
}

bool VirtualInstrument::waitFor(const std::string& text, int timeoutSeconds)
{
    const int64_t deadline = nowNs() + int64_t(timeoutSeconds) * 1000000000LL;
    for (;;) {
        const std::size_t at = m_received.find(text);
        if (at != std::string::npos) {
            // Drops everything up to and including the match, so a later wait cannot match the
            // same text again.
            m_received.erase(0, at + text.size());
            return true;
        }
        const int64_t left = deadline - nowNs();
        if (left <= 0)
            return false;
        pollfd p {m_master, POLLIN, 0};
        // The remaining time is rounded up to whole milliseconds plus one, so a fraction never
        // becomes a zero timeout. A timeout or poll error just loops back to the deadline check.
        if (poll(&p, 1, int(left / 1000000 + 1)) <= 0)
            continue;
        char buf[256];
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n > 0)
            m_received.append(buf, std::size_t(n));
        else
            usleep(10000);  // EIO while no one has the port open
    }
}

void VirtualInstrument::send(const std::vector<uint8_t>& bytes, bool paced)
{
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t chunk = bytes.size() - i;
        if (paced) {
            // Each byte's slot is computed from the fixed start, so write delays do not add up:
            // byte k goes out at m_paceStart + k*520833 ns.
            sleepUntil(m_paceStart + m_paceIndex * kNsPerByteAt19200);
            chunk = 1;
            ++m_paceIndex;
        }
        const ssize_t n = ::write(m_master, bytes.data() + i, chunk);
        if (n > 0) {
            i += std::size_t(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return;
        } else {
            pollfd p {m_master, POLLOUT, 0};
            poll(&p, 1, 100);
        }
    }
}

int VirtualInstrument::run(const Options& options)
{
    if (!waitFor("PQN1.0", options.timeoutSeconds)) {
        std::fprintf(stderr, "virtual-instrument: no request\n");
        return 3;
    }
    std::printf("request received\n");
    std::fflush(stdout);
    if (options.silent) {
        // Silent mode sleeps through the timeout and then reports 4, the same as a missing
        // acknowledgement.
        sleep(unsigned(options.timeoutSeconds));
        return 4;
    }
    m_paceStart = nowNs();
    m_paceIndex = 0;
    send(options.stray, options.paced);
    std::vector<uint8_t> reply = options.reply;
    // A cutAfter of -1, or one at or beyond the reply's length, leaves the reply whole; 10 on a
    // 40-byte reply sends 10 bytes.
    if (options.cutAfter >= 0 && std::size_t(options.cutAfter) < reply.size())
        reply.resize(std::size_t(options.cutAfter));
    send(reply, options.paced);
    const int64_t lastByte = nowNs();
    // The count includes the stray bytes, and the time runs from the pacing start to the last
    // write.
    std::printf("reply sent: %zu bytes in %.3f s\n", reply.size() + options.stray.size(),
                double(lastByte - m_paceStart) / 1e9);
    std::fflush(stdout);
    if (!waitFor("OK", options.timeoutSeconds)) {
        std::fprintf(stderr, "virtual-instrument: no acknowledgement\n");
        return 4;
    }
    std::printf("acknowledged %.3f ms after the last byte\n", double(nowNs() - lastByte) / 1e6);
    std::fflush(stdout);
    return 0;
}
