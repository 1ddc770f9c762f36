#pragma once
// Exceptions a command's worker thread may end with, and the reason the
// command's failure message then gives.
#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

struct WorkerException {
    const char* thrown;
    std::function<void()> raise;
    const char* reason;
};

inline const std::vector<WorkerException>& workerExceptions()
{
    static const std::vector<WorkerException> cases{
        {"out of memory", [] { throw std::bad_alloc(); }, "内存不足。"},
        {"anything else", [] { throw std::logic_error("x"); }, "程序内部出错。"},
    };
    return cases;
}
