#pragma once
// The instrument's side of the serial link on a pseudo-terminal: waits for
// the request, sends the reply (with the faults asked for), waits for the
// acknowledgement.
#include <cstdint>
#include <string>
#include <vector>

class VirtualInstrument {
public:
    struct Options {
        std::vector<uint8_t> reply;
        std::vector<uint8_t> stray;     // sent before the reply
        long cutAfter = -1;             // send only this many reply bytes
        bool silent = false;            // never answer
        bool paced = false;             // 19200 baud, 10 bits a byte
        int timeoutSeconds = 60;        // for the request and for the acknowledgement
    };

    VirtualInstrument();
    ~VirtualInstrument();
    bool open();
    const std::string& devicePath() const { return m_path; }
    // 0: acknowledged; 3: no request; 4: no acknowledgement.
    int run(const Options& options);

private:
    bool waitFor(const std::string& text, int timeoutSeconds);
    void send(const std::vector<uint8_t>& bytes, bool paced);

    int m_master = -1;
    int m_slave = -1;
    std::string m_path;
    std::string m_received;
    int64_t m_paceStart = 0;
    int64_t m_paceIndex = 0;
};
