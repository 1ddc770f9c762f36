#include "SerialReceiver.h"

void SerialReceiver::start(int32_t port)
{
    m_port = port;
    m_rxCount = 0;
    m_rxLength = kLengthPlaceholder;
    m_announced = 0;
    m_lengthKnown = false;
    m_active = true;
}

SerialReceiver::Step SerialReceiver::onByte(uint8_t byte, int32_t port)
{
    Step step;
    // After the reply is complete nothing more belongs to it: bytes that
    // arrive while "传输完成" is shown must not be appended to the file.
    if (!m_active || port != m_port) {
        step.ignored = true;
        return step;
    }
    ++m_rxCount;
    if (m_rxCount == 1 && byte != 'P') {
        m_rxCount = 0;
        return step;
    }
    if (m_rxCount == 2 && byte != 'Q') {
        // The 'P' before was stored already; the next reply must begin at
        // the file's first byte, so the writer goes back to the start. A
        // second 'P' may itself be the reply's start ("PPQ..."): it is kept
        // as the new first byte.
        step.rewind = true;
        if (byte != 'P') {
            m_rxCount = 0;
            return step;
        }
        m_rxCount = 1;
        step.store = true;
        return step;
    }
    if (m_rxCount == 7 && m_rxLength >= 0) {
        m_rxLength = byte;
    } else if (m_rxCount == 8 && m_rxLength >= 0) {
        m_rxLength = m_rxLength * 256 + byte;
        m_announced = m_rxLength;
        m_lengthKnown = true;
        step.lengthKnown = true;
    }
    step.store = true;
    if (m_rxCount >= m_rxLength && m_rxCount > 8 && m_rxLength >= 0) {
        m_rxLength = -1;
        m_rxCount = 0;
        m_active = false;
        step.complete = true;
    }
    return step;
}
