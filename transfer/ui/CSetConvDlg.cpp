/*
 * Builds the transfer dialog and routes both sessions' signals into it. OK reads the chosen port
 * type and index and starts the USB or serial session. A failed start restores the controls so the
 * user can try again, and finished ends the dialog as Accepted or Rejected. Each session message
 * becomes a prompt here. Cancel cancels both sessions before rejecting.
 */
#include "CSetConvDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/forms/TitleWidth.h"
#include "platform/prompt/Prompt.h"
#include "platform/serial/SerialPortNames.h"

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
const char* kAppend = "追加到当前文档（保留原有构件）";
const char* kAppendTip = "勾选：上传的构件接在当前文档的构件之后，同名构件加编号，可撤消；"
                         "不勾选：上传的构件替换当前文档的内容。";

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

CSetConvDlg::CSetConvDlg(QWidget* parent) : QDialog(parent)
{
    buildControls();
    // Both sessions feed the same slots, and only the one started by onOk emits. The casts give
    // the initializer list a single element type.
    for (LinkSession* session : {static_cast<LinkSession*>(&m_serial), static_cast<LinkSession*>(&m_usb)}) {
        connect(session, &LinkSession::transferring, this, &CSetConvDlg::onTransferring);
        connect(session, &LinkSession::progress, this, &CSetConvDlg::onProgress);
        connect(session, &LinkSession::message, this, &CSetConvDlg::onMessage);
        connect(session, &LinkSession::finished, this, &CSetConvDlg::onFinished);
    }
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
    m_portList->addItems(SerialPortNames::listEntries());
    // No port is selected while USB, the first type, is current. onPortTypeChanged selects the
    // first port once serial is picked.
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
    m_append = new QCheckBox(text(kAppend), this);
    m_append->setObjectName("append");
    m_append->setToolTip(text(kAppendTip));
    m_append->setEnabled(false);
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
    // Wide enough for both of its titles, also while transferring.
    setMinimumWidth(std::max(TitleWidth::of(text(kCaption)), TitleWidth::of(text(kTransferring))));
    layout->addLayout(grid);
    layout->addWidget(m_append);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);

    // Connected only after the lists are filled, so filling them does not run onPortTypeChanged.
    connect(m_portTypeList, &QComboBox::currentIndexChanged, this, &CSetConvDlg::onPortTypeChanged);
    connect(m_okButton, &QPushButton::clicked, this, &CSetConvDlg::onOk);
    connect(m_cancelButton, &QPushButton::clicked, this, &CSetConvDlg::reject);
}

void CSetConvDlg::setAppendAvailable(bool available)
{
    m_appendAvailable = available;
    // The box follows OK, so calling this during a transfer does not unlock the choice. Being
    // unavailable also clears the tick, so an old tick cannot make appendChosen true.
    m_append->setEnabled(available && m_okButton->isEnabled());
    if (!available)
        m_append->setChecked(false);
}

bool CSetConvDlg::appendChosen() const
{
    return m_appendAvailable && m_append->isChecked();
}

void CSetConvDlg::readLists()
{
    m_nPortType = m_portTypeList->currentIndex();
    m_nPortIndex = m_portList->currentIndex();
}

void CSetConvDlg::onPortTypeChanged()
{
    readLists();
    // For example, picking serial (index 1) enables the list and selects entry 0, so m_nPortIndex
    // becomes 0. Going back to USB disables the list and sets it to -1.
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
    m_append->setEnabled(ok && m_appendAvailable);  // the choice holds once a transfer runs
    // The bar is hidden only when OK comes back, as after a failed start. A running transfer keeps
    // it visible.
    if (ok)
        m_progress->setVisible(false);
}

void CSetConvDlg::onTransferring()
{
    setWindowTitle(text(kTransferring));
    m_progress->setRange(0, 0);  // length not yet known
    m_progress->setVisible(true);
}

void CSetConvDlg::onProgress(int value, int maximum)
{
    // The range is set on every call, so the first report replaces the busy range 0..0. For
    // example, 5 of 9 bytes gives range 0..9 with value 5.
    m_progress->setRange(0, maximum);
    m_progress->setValue(value);
}

void CSetConvDlg::onOk()
{
    // Locked before the start so a second OK cannot begin another transfer while this one runs.
    setStartControlsEnabled(false, false, false);
    readLists();
    const bool usb = m_nPortType == 0;
    // A filled optional names the failure. The port list is re-enabled only for serial, because
    // USB has no port to pick.
    if (const auto failed = usb ? m_usb.start() : m_serial.start(m_nPortIndex))
        startFailed(*failed, !usb);
}

void CSetConvDlg::startFailed(LinkSession::Message message, bool portList)
{
    // A serial start emits transferring before it can fail on the data file, so the title has to
    // be put back here.
    setWindowTitle(text(kCaption));  // nothing is being transferred any more
    onMessage(message);
    setStartControlsEnabled(true, true, portList);
}

void CSetConvDlg::onMessage(LinkSession::Message message)
{
    using M = LinkSession::Message;
    // General outcomes get a plain notice. The USB device, handle, thread and write failures go
    // through usbError.
    switch (message) {
    case M::Complete: Prompt::notice(this, text(kComplete)); return;
    case M::FileFailed: Prompt::notice(this, text(kFileFailed)); return;
    case M::SerialOpenFailed: Prompt::notice(this, text(kSerialOpenFailed)); return;
    case M::TransferFailed: Prompt::notice(this, text(kTransferFailed)); return;
    case M::OpenDeviceFailed: usbError(this, kOpenDeviceFailed); return;
    case M::DeviceHandleFailed: usbError(this, kDeviceHandleFailed); return;
    case M::ThreadFailed: usbError(this, kThreadFailed); return;
    case M::UsbWriteFailed: usbError(nullptr, kUsbWriteFailed); return;  // raised by the reader, owned by no window
    }
}

// The link's own failures, with its caption and an error icon.
void CSetConvDlg::usbError(QWidget* owner, const char* message)
{
    Prompt::instance().show(owner, text(message), text(kUsbCaption), Prompt::Icon::Error, Prompt::Buttons::Ok);
}

void CSetConvDlg::onFinished(bool accepted)
{
    // runTransferDialog treats Accepted as a reply ready for import.
    done(accepted ? QDialog::Accepted : QDialog::Rejected);
}

void CSetConvDlg::reject()
{
    // Both sessions are cancelled because the dialog does not track which one runs. For an idle
    // USB session, stopReader returns at once since no reader is joinable.
    m_serial.cancel();
    m_usb.cancel();
    QDialog::reject();
}
