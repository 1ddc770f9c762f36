#pragma once
// How the USB reader thread gets something done on the window's thread (a
// message box) and waits for it, without ever waiting on a window that is
// going away: once abandoned, every wait ends at once and calls not yet run
// are dropped.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QObject;

class ReaderUiBridge : public std::enable_shared_from_this<ReaderUiBridge> {
public:
    explicit ReaderUiBridge(QObject* context) : m_context(context) {}

    // Runs `fn` on the context's thread and waits until it has run. False
    // when the bridge was abandoned first (fn then does not run).
    bool call(std::function<void()> fn);
    // Runs `fn` on the context's thread later, without waiting.
    void post(std::function<void()> fn);
    void abandon();
    bool abandoned() const;

private:
    QObject* m_context;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_abandoned = false;
};
