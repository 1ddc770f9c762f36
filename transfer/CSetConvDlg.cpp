#include "CSetConvDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <system_error>

#include "platform/prompt/Prompt.h"
#include "platform/tempfolder/TempFolder.h"
#include "transfer/Ch375Link.h"
#include "transfer/ReaderUiBridge.h"
#include "transfer/UsbReply.h"

namespace {

const char* kCaption = "数据传输设置";
const char* kTransferring = "正在传输，请稍候...";
const char* kComplete = "传输完成";
const char* kFileFailed = "初始化临时文件失败！";
const char* kOpenDeviceFailed = "打开设备失败！";
const char* kDeviceHandleFailed = "无法打开设备！";
const char* kThreadFailed = "端点2线程启动失败";
const char* kUsbWriteFailed = "端点2下传失败！如果设备断开过那么请先关闭本程序";
const char* kSerialOpenFailed = "连接串口失败，请检查串口资源是否可用！";
const char* kTransferFailed = "传输失败，请检查设备连接情况！";

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

CSetConvDlg::CSetConvDlg(QWidget* parent) : QDialog(parent)
{
    buildControls();
    m_replyTimer.setSingleShot(false);
    m_replyTimer.setTimerType(Qt::PreciseTimer);
    m_closeTimer.setSingleShot(false);
    connect(&m_replyTimer, &QTimer::timeout, this, &CSetConvDlg::onReplyTimer);
    connect(&m_closeTimer, &QTimer::timeout, this, &CSetConvDlg::onCloseTimer);
    connect(&m_progressTimer, &QTimer::timeout, this, &CSetConvDlg::onProgressTimer);
}

CSetConvDlg::~CSetConvDlg()
{
    stopReader();
    m_serialPort.close();
    closeDataFile();
    if (m_bDeviceOpen.load())
        usbCloseRoutine();
}

void CSetConvDlg::buildControls()
{
    setWindowTitle(text(kCaption));
    setFont(QFont(text("宋体"), 10));
    m_portTypeList = new QComboBox(this);
    m_portTypeList->setObjectName("1017");
    m_portTypeList->addItems({text("USB"), text("串口")});
    m_portList = new QComboBox(this);
    m_portList->setObjectName("1018");
    m_portList->addItems(CSerialPort::listEntries());
    m_portList->setCurrentIndex(-1);
    m_portLabel = new QLabel(text("端口号："), this);
    m_portLabel->setObjectName("1019");
    m_portList->setEnabled(false);
    m_portLabel->setEnabled(false);
    m_okButton = new QPushButton(text("确定"), this);
    m_okButton->setObjectName("1");
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(text("取消"), this);
    m_cancelButton->setObjectName("2");
    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    // Its place is kept while hidden, so the dialog keeps its size (and 取消
    // its place under the pointer) when a transfer starts.
    QSizePolicy keepPlace = m_progress->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_progress->setSizePolicy(keepPlace);
    m_progress->setVisible(false);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(text("端口类型："), this), 0, 0);
    grid->addWidget(m_portTypeList, 0, 1);
    grid->addWidget(m_portLabel, 1, 0);
    grid->addWidget(m_portList, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);

    connect(m_portTypeList, &QComboBox::currentIndexChanged, this, &CSetConvDlg::onPortTypeChanged);
    connect(m_okButton, &QPushButton::clicked, this, &CSetConvDlg::onOk);
    connect(m_cancelButton, &QPushButton::clicked, this, &CSetConvDlg::reject);
}

void CSetConvDlg::readLists()
{
    m_nPortType = m_portTypeList->currentIndex();
    m_nPortIndex = m_portList->currentIndex();
}

void CSetConvDlg::onPortTypeChanged()
{
    readLists();
    const bool serial = m_nPortType == 1;
    m_portLabel->setEnabled(serial);
    m_portList->setEnabled(serial);
    m_portList->setCurrentIndex(serial ? 0 : -1);
    m_nPortIndex = m_portList->currentIndex();
}

void CSetConvDlg::setStartControlsEnabled(bool ok, bool portType, bool portList)
{
    m_okButton->setEnabled(ok);
    m_portTypeList->setEnabled(portType);
    m_portList->setEnabled(portList);
    if (ok)
        m_progress->setVisible(false);
}

void CSetConvDlg::showTransferring()
{
    setWindowTitle(text(kTransferring));
    m_progress->setRange(0, 0);  // length not yet known
    m_progress->setVisible(true);
}

void CSetConvDlg::onOk()
{
    if (m_portTypeList->currentIndex() == 0)
        startUsb();
    else
        startSerial();
}

bool CSetConvDlg::createDataFile()
{
    closeDataFile();
    m_pDataFile = TempFolder::createPrivateFile(TempFolder::kReceivedDataName);
    return m_pDataFile != nullptr;
}

bool CSetConvDlg::closeDataFile()
{
    if (!m_pDataFile)
        return true;
    const bool written = !std::ferror(m_pDataFile);
    const bool closed = std::fclose(m_pDataFile) == 0;
    m_pDataFile = nullptr;
    return written && closed;
}

void CSetConvDlg::finish(int result)
{
    m_ended = true;
    m_receiver.stop();
    m_replyTimer.stop();
    m_closeTimer.stop();
    m_progressTimer.stop();
    done(result);
}

// ---- serial ----

void CSetConvDlg::startSerial()
{
    setStartControlsEnabled(false, false, false);
    readLists();
    if (!m_serialPort.open(m_nPortIndex + 1, 19200, 'N', 8, 1)) {
        m_serialPort.close();
        Prompt::notice(this, text(kSerialOpenFailed));
        setStartControlsEnabled(true, true, true);
        return;
    }
    m_replyComplete = false;
    m_serialPort.startReceiving([this](uint8_t byte, int port) { onReceiveByte(byte, port); },
                                [this] { onSerialFailure(); });
    showTransferring();
    m_receiver.start(m_nPortIndex + 1);
    m_nRxCount = m_receiver.rxCount();
    m_nRxLength = m_receiver.rxLength();
    m_replyTimer.start(kReplyTimerFirstMs);
    m_serialPort.write(QByteArray(UsbReply::kRequest), false);
    if (!createDataFile()) {
        // Without a file of this transfer the import would read an older
        // one: the transfer stops here instead of running on without it.
        m_receiver.stop();
        m_replyTimer.stop();
        m_serialPort.close();
        setWindowTitle(text(kCaption));  // nothing is being transferred any more
        Prompt::notice(this, text(kFileFailed));
        setStartControlsEnabled(true, true, true);
    }
}

int CSetConvDlg::onReceiveByte(uint8_t byte, int port)
{
    const SerialReceiver::Step step = m_receiver.onByte(byte, port);
    m_nRxCount = m_receiver.rxCount();
    m_nRxLength = m_receiver.rxLength();
    if (step.ignored)
        return -1;
    if (step.rewind && m_pDataFile)
        std::fseek(m_pDataFile, 0, SEEK_SET);
    if (step.lengthKnown) {
        // 2 ms per byte from the eighth; a reply announced shorter than its
        // minimum still gets the time of its nine bytes.
        m_replyTimer.stop();
        m_replyTimer.start(std::max(m_receiver.announcedLength(), SerialReceiver::kMinimumReply)
                           * SerialReceiver::kMsPerAnnouncedByte);
        m_progress->setRange(0, std::max(m_receiver.announcedLength(), SerialReceiver::kMinimumReply));
    }
    if (step.store && m_pDataFile)
        std::fputc(byte, m_pDataFile);
    if (m_receiver.announcedLength() >= 0 && !step.complete)
        m_progress->setValue(std::min(m_nRxCount, m_progress->maximum()));
    if (step.complete) {
        m_replyTimer.stop();
        m_replyComplete = true;
        // The file is finished before the user is told: a reply the disk did
        // not take whole is a failed transfer, not a complete one.
        if (!closeDataFile()) {
            m_serialPort.close();
            Prompt::notice(this, text(kTransferFailed));
            finish(QDialog::Rejected);
            return 0;
        }
        m_progress->setValue(m_progress->maximum());
        Prompt::notice(this, text(kComplete));
        // A port that failed while the box was shown is closed by now; the
        // reply is whole all the same and the acknowledgement is skipped.
        m_serialPort.write(QByteArray(UsbReply::kAcknowledge), true);
        finish(QDialog::Accepted);
    }
    return 0;
}

// The adapter was unplugged or the line failed: the port is closed already.
// Waiting for the reply timer would only delay the same outcome.
void CSetConvDlg::onSerialFailure()
{
    if (m_replyComplete || m_ended)
        return;
    m_replyTimer.stop();
    m_receiver.stop();
    closeDataFile();
    Prompt::notice(this, text(kTransferFailed));
    finish(QDialog::Rejected);
}

void CSetConvDlg::onReplyTimer()
{
    m_replyTimer.stop();
    m_receiver.stop();
    m_serialPort.close();
    Prompt::notice(this, text(kTransferFailed));
    finish(QDialog::Rejected);
}

// ---- USB ----

void CSetConvDlg::usbError(QWidget* owner, const char* message)
{
    Prompt::instance().show(owner, text(message), text(kUsbCaption), Prompt::Icon::Error, Prompt::Buttons::Ok);
}

void CSetConvDlg::startUsb()
{
    setStartControlsEnabled(false, false, false);
    readLists();
    stopReader();  // a previous reader has ended by now; collect it
    m_bReaderRunning = 0;
    releaseDevice();  // whatever an earlier attempt left open
    m_nDeviceIndex = 0;
    if (!createDataFile()) {
        Prompt::notice(this, text(kFileFailed));
        setStartControlsEnabled(true, true, false);
        return;
    }
    if (!m_bDeviceOpen.load()) {
        if (CH375OpenDevice(unsigned(m_nDeviceIndex)) == CH375_INVALID_HANDLE) {
            usbError(this, kOpenDeviceFailed);
            setStartControlsEnabled(true, true, false);
            return;
        }
        m_bDeviceOpen = 1;
    }
    const char* name = CH375GetDeviceName(unsigned(m_nDeviceIndex));
    if (m_hRead == CH375_INVALID_HANDLE)
        m_hRead = CH375OpenHandle(name);
    if (m_hRead != CH375_INVALID_HANDLE && m_hWrite == CH375_INVALID_HANDLE)
        m_hWrite = CH375OpenHandle(name);
    if (m_hRead == CH375_INVALID_HANDLE || m_hWrite == CH375_INVALID_HANDLE) {
        releaseDevice();
        usbError(this, kDeviceHandleFailed);
        setStartControlsEnabled(true, true, false);
        return;
    }
    m_bridge = std::make_shared<ReaderUiBridge>(this);
    m_readerAbandoned = false;
    m_usbOutcome = UsbOutcome::Running;
    m_usbDone = 0;
    m_usbTotal = -1;
    m_bReaderRunning = 1;
    m_readerEnded = false;
    try {
        m_reader = std::thread(&CSetConvDlg::readerMain, this);
    } catch (const std::system_error&) {
        m_readerEnded = true;
        m_bReaderRunning = 0;
        releaseDevice();
        usbError(this, kThreadFailed);
        setStartControlsEnabled(true, true, false);
        return;
    }
    showTransferring();
    m_progressTimer.start(50);
}

void CSetConvDlg::readerMain()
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
        const auto writeFailed = [this] { m_bridge->call([this] { usbError(nullptr, kUsbWriteFailed); }); };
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
                && m_bridge->call([this] { Prompt::notice(this, text(kComplete)); }) && !UsbReply::acknowledge(link))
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
void CSetConvDlg::releaseDevice()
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

void CSetConvDlg::usbCloseRoutine()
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
// window are released, and pending reads and writes are aborted until it
// has left them (an abort can fall between two reads, so it is repeated).
void CSetConvDlg::stopReader()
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

void CSetConvDlg::onCloseTimer()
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
    case UsbOutcome::Received: finish(QDialog::Accepted); return;
    case UsbOutcome::ReadFailed: Prompt::notice(this, text(kTransferFailed)); break;
    default: break;
    }
    finish(QDialog::Rejected);
}

void CSetConvDlg::onProgressTimer()
{
    const int64_t total = m_usbTotal.load();
    if (total < 0)
        return;
    m_progress->setRange(0, int(std::max<int64_t>(total, 1)));
    m_progress->setValue(int(total == 0 ? 1 : m_usbDone.load()));
}

void CSetConvDlg::reject()
{
    m_ended = true;
    m_receiver.stop();
    m_replyTimer.stop();
    m_closeTimer.stop();
    m_progressTimer.stop();
    stopReader();
    QDialog::reject();
}
