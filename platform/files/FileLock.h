#pragma once
// An exclusive lock on a whole open file, held by that open file (not by the
// process), so two writers in one process exclude each other too. Another
// program that writes the file without asking for the lock is not stopped.
#include <chrono>

class FileLock {
public:
    enum class Result { Locked, Busy, Unsupported };

    // Waits up to `patience` for others to let go. `error` receives the
    // system error of an unsupported lock.
    static Result lockForWriting(int fd, std::chrono::milliseconds patience, int& error);
    static void unlock(int fd);
};
