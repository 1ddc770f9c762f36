#pragma once
// Runs work on a thread with a small stack, as a worker thread of the
// window has (1 MB on Windows): a walk that recurses with the input's depth
// fails here long before it would on the main thread.
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>

constexpr std::size_t kSmallStackBytes = 512 * 1024;

inline void onSmallStack(const std::function<void()>& work)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kSmallStackBytes);
    pthread_t thread;
    auto body = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, body, const_cast<std::function<void()>*>(&work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}
