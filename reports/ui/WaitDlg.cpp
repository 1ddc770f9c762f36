#include "WaitDlg.h"

#include <QFrame>
#include <QLabel>
#include <QThread>
#include <QVBoxLayout>
#include <exception>

namespace {

std::function<void(CWaitDlg&)>& shownHook()
{
    static std::function<void(CWaitDlg&)> hook;
    return hook;
}

// Dialog units of the box (155 x 52) in pixels of the dialog's font.
QSize boxSize(const QFont& font)
{
    const QFontMetrics m(font);
    const int baseX = m.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
    const int baseY = m.height();
    return {155 * baseX / 4 + 1, 52 * baseY / 8};
}

} // namespace

CWaitDlg::CWaitDlg(QWidget* parent, bool topmost)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | (topmost ? Qt::WindowStaysOnTopHint : Qt::WindowFlags()))
{
    setObjectName(QStringLiteral("CWaitDlg"));
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(10);
    setFont(font);
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* inner = new QVBoxLayout(frame);
    auto* label = new QLabel(QString::fromUtf8(kText), frame);
    label->setObjectName(QStringLiteral("1039"));
    label->setAlignment(Qt::AlignCenter);
    inner->addWidget(label);
    layout->addWidget(frame);
    setFixedSize(boxSize(font));
    setModal(true);
}

void CWaitDlg::setShownHook(std::function<void(CWaitDlg&)> hook)
{
    shownHook() = std::move(hook);
}

void CWaitDlg::runWhile(QWidget* parent, const std::function<void()>& work)
{
    CWaitDlg dialog(parent);
    // An exception leaving a thread's function would end the program.
    std::exception_ptr failure;
    QThread* worker = QThread::create([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    // The dialog closes when the worker is done; the connection is queued to
    // this thread, so it also works when the work ends before exec() starts.
    QObject::connect(worker, &QThread::finished, &dialog, &QDialog::accept, Qt::QueuedConnection);
    worker->start();
    if (shownHook())
        QMetaObject::invokeMethod(&dialog, [&dialog] { shownHook()(dialog); }, Qt::QueuedConnection);
    dialog.exec();
    worker->wait();
    delete worker;
    if (failure)
        std::rethrow_exception(failure);
}
