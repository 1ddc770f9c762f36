#pragma once
// The reason a command shows when its work on a worker thread ended with an
// exception rather than a result: the program stays up and says why.
#include <QString>
#include <exception>

class WorkerFailure {
public:
    static constexpr const char* kOutOfMemory = "内存不足。";
    static constexpr const char* kUnexpected = "程序内部出错。";

    // The reason (a sentence ending in "。") for `error`, which is not null.
    static QString reason(const std::exception_ptr& error);
};
