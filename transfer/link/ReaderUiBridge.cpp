/*
 * The reader thread runs lambdas on the context object's thread through queued invocations. call
 * blocks on the condition variable until its lambda has run or abandon wakes it. Each queued
 * lambda checks the abandoned flag before running.
 */
#include "ReaderUiBridge.h"

#include <QMetaObject>
#include <QObject>

bool ReaderUiBridge::call(std::function<void()> fn)
{
    // done is shared rather than on the stack because the queued lambda may still run after an
    // abandoned call has returned. self keeps the bridge alive for it the same way.
    auto done = std::make_shared<bool>(false);
    auto self = shared_from_this();
    QMetaObject::invokeMethod(
        m_context,
        [self, done, fn = std::move(fn)] {
            if (self->abandoned())
                return;
            fn();
            std::lock_guard lock(self->m_mutex);
            *done = true;
            self->m_cv.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(m_mutex);
    m_cv.wait(lock, [&] { return *done || m_abandoned; });
    return *done;
}

void ReaderUiBridge::post(std::function<void()> fn)
{
    auto self = shared_from_this();
    QMetaObject::invokeMethod(
        m_context,
        [self, fn = std::move(fn)] {
            if (!self->abandoned())
                fn();
        },
        Qt::QueuedConnection);
}

void ReaderUiBridge::abandon()
{
    std::lock_guard lock(m_mutex);
    m_abandoned = true;
    m_cv.notify_all();
}

bool ReaderUiBridge::abandoned() const
{
    std::lock_guard lock(m_mutex);
    return m_abandoned;
}
