#include "UsbSession.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "Ch375Link.h"
#include "ReaderUiBridge.h"
#include "transfer/UsbReply.h"

UsbSession::UsbSession(QObject* parent) : LinkSession(parent)
{
    m_closeTimer.setSingleShot(false);
    connect(&m_closeTimer, &QTimer::timeout, this, &UsbSession::onCloseTimer);
    connect(&m_progressTimer, &QTimer::timeout, this, &UsbSession::onProgressTimer);
}

UsbSession::~UsbSession()
{
    stopReader();
    closeDataFile();
    if (m_bDeviceOpen.load())
        usbCloseRoutine();
}

void UsbSession::stopTimers()
{
    m_closeTimer.stop();
    m_progressTimer.stop();
}

void UsbSession::cancel()
{
    LinkSession::cancel();
    stopReader();
}

std::optional<LinkSession::Message> UsbSession::start()
{
    stopReader();  // a previous reader has ended by now; collect it
    m_bReaderRunning = 0;
    releaseDevice();  // whatever an earlier attempt left open
    m_nDeviceIndex = 0;
    if (!createDataFile())
        return Message::FileFailed;
    if (!m_bDeviceOpen.load()) {
        if (CH375OpenDevice(unsigned(m_nDeviceIndex)) == CH375_INVALID_HANDLE)
            return Message::OpenDeviceFailed;
        m_bDeviceOpen = 1;
    }
    const char* name = CH375GetDeviceName(unsigned(m_nDeviceIndex));
    if (m_hRead == CH375_INVALID_HANDLE)
        m_hRead = CH375OpenHandle(name);
    if (m_hRead != CH375_INVALID_HANDLE && m_hWrite == CH375_INVALID_HANDLE)
        m_hWrite = CH375OpenHandle(name);
    if (m_hRead == CH375_INVALID_HANDLE || m_hWrite == CH375_INVALID_HANDLE) {
        releaseDevice();
        return Message::DeviceHandleFailed;
    }
    m_bridge = std::make_shared<ReaderUiBridge>(this);
    m_readerAbandoned = false;
    m_usbOutcome = UsbOutcome::Running;
    m_usbDone = 0;
    m_usbTotal = -1;
    m_bReaderRunning = 1;
    m_readerEnded = false;
    try {
        m_reader = std::thread(&UsbSession::readerMain, this);
    } catch (const std::system_error&) {
        m_readerEnded = true;
        m_bReaderRunning = 0;
        releaseDevice();
        return Message::ThreadFailed;
    }
    emit transferring();
    m_progressTimer.start(kProgressTimerMs);
    return std::nullopt;
}

void UsbSession::readerMain()
{
    int deviceOpen = 0;
    {
        std::lock_guard lock(m_csDevice);
        deviceOpen = m_bDeviceOpen.load();
    }
    if (deviceOpen && m_hRead != CH375_INVALID_HANDLE && m_hWrite != CH375_INVALID_HANDLE) {
        Ch375Link link(m_hRead, m_hWrite, m_readerAbandoned);
        const auto sink = [this](const uint8_t* data, uint32_t length) {
            if (m_pDataFile)
                std::fwrite(data, 1, length, m_pDataFile);
        };
        const auto progress = [this](uint32_t done, uint32_t total) {
            m_usbTotal = total;
            m_usbDone = done;
        };
        const auto writeFailed = [this] { m_bridge->call([this] { emit message(Message::UsbWriteFailed); }); };
        switch (UsbReply::receive(link, sink, progress)) {
        case UsbReply::Outcome::RequestFailed:
            writeFailed();
            m_usbOutcome = UsbOutcome::FailedTold;
            break;
        case UsbReply::Outcome::ReadFailed: m_usbOutcome = UsbOutcome::ReadFailed; break;
        case UsbReply::Outcome::Received:
            // The reply is whole: a lost acknowledgement does not spoil it.
            m_usbOutcome = closeDataFile() ? UsbOutcome::Received : UsbOutcome::ReadFailed;
            if (m_usbOutcome == UsbOutcome::Received
                && m_bridge->call([this] { emit message(Message::Complete); }) && !UsbReply::acknowledge(link))
                writeFailed();
            break;
        }
        usbCloseRoutine();
    } else {
        m_usbOutcome = UsbOutcome::ReadFailed;
    }
    m_bReaderRunning = 0;
    m_bridge->post([this] { m_closeTimer.start(kCloseTimerMs); });
    m_readerEnded = true;
}

// Handles and the device as a failed or repeated start leaves them: both
// are given back before anything else is tried.
void UsbSession::releaseDevice()
{
    if (m_hWrite != CH375_INVALID_HANDLE)
        CH375CloseHandle(m_hWrite);
    if (m_hRead != CH375_INVALID_HANDLE)
        CH375CloseHandle(m_hRead);
    m_hWrite = m_hRead = CH375_INVALID_HANDLE;
    std::lock_guard lock(m_csDevice);
    if (m_bDeviceOpen.load())
        CH375CloseDevice(unsigned(m_nDeviceIndex));
    m_bDeviceOpen = 0;
}

void UsbSession::usbCloseRoutine()
{
    if (!m_bDeviceOpen.load())
        return;
    if (m_bReaderRunning.load()) {
        CH375AbortWrite(unsigned(m_nDeviceIndex));
        CH375AbortRead(unsigned(m_nDeviceIndex));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (m_hWrite != CH375_INVALID_HANDLE) {
        CH375CloseHandle(m_hWrite);
        m_hWrite = CH375_INVALID_HANDLE;
    }
    if (m_hRead != CH375_INVALID_HANDLE) {
        CH375CloseHandle(m_hRead);
        m_hRead = CH375_INVALID_HANDLE;
    }
    CH375CloseDevice(unsigned(m_nDeviceIndex));
    {
        std::lock_guard lock(m_csDevice);
        m_bDeviceOpen = 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// Ends the reader before anything it uses goes away: its waits on the
// driver's thread are released, and pending reads and writes are aborted
// until it has left them (an abort can fall between two reads, so it is
// repeated).
void UsbSession::stopReader()
{
    if (!m_reader.joinable())
        return;
    m_readerAbandoned = true;
    if (m_bridge)
        m_bridge->abandon();
    while (!m_readerEnded.load()) {
        CH375AbortWrite(unsigned(m_nDeviceIndex));
        CH375AbortRead(unsigned(m_nDeviceIndex));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    m_reader.join();
}

void UsbSession::onCloseTimer()
{
    m_closeTimer.stop();
    if (m_ended)
        return;
    if (m_reader.joinable())
        m_reader.join();  // it armed this timer as its last act
    closeDataFile();      // a reader that failed part way leaves it open
    // A reply that did not arrive whole is not handed to the import: the
    // document keeps what it has.
    switch (m_usbOutcome.load()) {
    case UsbOutcome::Received: finish(true); return;
    case UsbOutcome::ReadFailed: emit message(Message::TransferFailed); break;
    default: break;
    }
    finish(false);
}

void UsbSession::onProgressTimer()
{
    const int64_t total = m_usbTotal.load();
    if (total < 0)
        return;
    emit progress(int(total == 0 ? 1 : m_usbDone.load()), int(std::max<int64_t>(total, 1)));
}
