#include "LongWork.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <exception>
#include <memory>

#include "WorkerFailure.h"

namespace {

constexpr int kTickMs = 30;

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// Before the modal box is up nothing else keeps the user from starting a
// second command on the document the work reads.
class InputHold : public QObject {
public:
    explicit InputHold(const QDialog& box) : m_box(box) { QCoreApplication::instance()->installEventFilter(this); }
    ~InputHold() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return !m_box.isVisible() && isUserInput(event->type()); }

private:
    const QDialog& m_box;
};

} // namespace

QString LongWork::run(const Box& box, const std::function<void()>& work)
{
    // An exception leaving a thread's function would end the program.
    std::exception_ptr failure;
    const std::unique_ptr<QThread> worker(QThread::create([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    // Queued to this thread, so it also ends the loop when the work is done
    // before the loop starts.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);

    const InputHold hold(box.dialog);
    box.dialog.setWindowModality(Qt::ApplicationModal);
    QTimer showing;
    showing.setSingleShot(true);
    QObject::connect(&showing, &QTimer::timeout, &box.dialog, &QWidget::show);
    if (box.showAfterMs <= 0)
        box.dialog.show();
    else
        showing.start(box.showAfterMs);
    QTimer ticker;
    if (box.tick) {
        QObject::connect(&ticker, &QTimer::timeout, &loop, box.tick);
        ticker.start(kTickMs);
    }

    worker->start();
    loop.exec();
    worker->wait();
    ticker.stop();
    showing.stop();
    box.dialog.hide();
    return failure ? WorkerFailure::reason(failure) : QString();
}
