/*
 * Stands in for the CH375 backend that the sessions call. Its m_inUse member is a
 * CH375BackendOverride built on the instance itself. Reads hand out consecutive slices of stream,
 * writes are recorded as strings, and the fail fields choose by index which open, handle, write or
 * read fails. All state sits under one mutex, because a session's reader thread calls read while
 * the test thread polls the accessors. A read held past the end of the stream waits on the
 * condition variable until abortRead sets m_aborted.
 */
#pragma once
// A stand-in for the CH375 functions: serves a scripted byte stream to
// reads, records writes and read sizes, fails where told, and can hold a
// read until it is aborted.
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/ch375/CH375.h"

class ScriptedCH375 : public CH375Backend {
public:
    bool failOpen = false;
    int failHandle = -1;     // which handle opening fails: 0 read, 1 write
    int failWrite = -1;      // which write fails: 0 request, 1 acknowledgement
    int failRead = -1;       // which read fails (0 = the length block)
    bool holdWhenEmpty = false;  // a read past the stream waits for an abort
    std::vector<uint8_t> stream;

    ScriptedCH375() = default;
    // std::mutex and std::condition_variable cannot be copied, and m_inUse refers to this very
    // object.
    ScriptedCH375(const ScriptedCH375&) = delete;
    ScriptedCH375& operator=(const ScriptedCH375&) = delete;

    // Each accessor returns a copy taken under the lock, so it can be called while the reader
    // thread is inside read.
    std::vector<std::string> writes()
    {
        std::lock_guard lock(m_mutex);
        return m_writes;
    }
    std::vector<unsigned long> readSizes()
    {
        std::lock_guard lock(m_mutex);
        return m_readSizes;
    }
    bool waitingInRead()
    {
        std::lock_guard lock(m_mutex);
        return m_waiting;
    }
    int abortReads()
    {
        std::lock_guard lock(m_mutex);
        return m_abortReads;
    }
    bool deviceOpen()
    {
        std::lock_guard lock(m_mutex);
        return m_open;
    }
    int deviceOpens()
    {
        std::lock_guard lock(m_mutex);
        return m_opens;
    }
    int deviceCloses()
    {
        std::lock_guard lock(m_mutex);
        return m_closes;
    }
    std::size_t openHandles()
    {
        std::lock_guard lock(m_mutex);
        return m_handles.size();
    }

    CH375Handle openDevice(unsigned long index) override
    {
        std::lock_guard lock(m_mutex);
        // Only index 0 opens, and failOpen makes even that fail. The value returned here is never
        // added to m_handles.
        if (failOpen || index != 0)
            return CH375_INVALID_HANDLE;
        m_open = true;
        ++m_opens;
        return 0;
    }
    const char* deviceName(unsigned long) override { return "scripted-ch375"; }
    CH375Handle openHandle(const char* name) override
    {
        std::lock_guard lock(m_mutex);
        // Because of the short-circuit, the counter rises only when the device is open and the
        // name matches. It starts at -1 and is pre-incremented, so the first call is number 0 and
        // gets handle 100, the second 101.
        if (!m_open || std::strcmp(name, "scripted-ch375") != 0 || ++m_handleCount == failHandle)
            return CH375_INVALID_HANDLE;
        m_handles.insert(100 + m_handleCount);
        return 100 + m_handleCount;
    }
    void closeHandle(CH375Handle handle) override
    {
        std::lock_guard lock(m_mutex);
        m_handles.erase(handle);
    }
    bool write(CH375Handle handle, const void* buffer, unsigned long* length) override
    {
        std::lock_guard lock(m_mutex);
        // A failed write is logged as "(failed)" so the index keeps counting. failWrite 1
        // therefore means the second write attempt, whether or not the first succeeded.
        if (!m_handles.count(handle) || int(m_writes.size()) == failWrite) {
            m_writes.push_back("(failed)");
            return false;
        }
        // Takes *length bytes rather than stopping at a zero byte, so binary data is kept whole.
        m_writes.emplace_back(static_cast<const char*>(buffer), *length);
        return true;
    }
    bool read(CH375Handle handle, void* buffer, unsigned long* length) override
    {
        std::unique_lock lock(m_mutex);
        // A read failed here is not recorded, so m_readSizes stays at failRead and every later
        // read fails too. For example, failRead 2 fails the third read and all after it.
        if (!m_handles.count(handle) || int(m_readSizes.size()) == failRead)
            return false;
        m_readSizes.push_back(*length);
        // A read larger than what remains fails whole, with nothing copied and m_pos unchanged.
        // With 96 bytes and m_pos at 64, a 64-byte read fails.
        if (m_pos + *length > stream.size()) {
            if (!holdWhenEmpty)
                return false;
            m_waiting = true;
            // m_aborted is reset first, so an abort made before this read does not release it.
            // wait releases the mutex, so accessors and abortRead can run meanwhile.
            m_aborted = false;
            m_cv.wait(lock, [this] { return m_aborted; });
            m_waiting = false;
            return false;
        }
        std::memcpy(buffer, stream.data() + m_pos, *length);
        m_pos += *length;
        return true;
    }
    void abortWrite(unsigned long) override {}
    // Counts every call and wakes any held read, which then fails.
    void abortRead(unsigned long) override
    {
        std::lock_guard lock(m_mutex);
        ++m_abortReads;
        m_aborted = true;
        m_cv.notify_all();
    }
    void closeDevice(unsigned long) override
    {
        std::lock_guard lock(m_mutex);
        // Only the close of an open device is counted, so a second close adds nothing.
        m_closes += m_open ? 1 : 0;
        m_open = false;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<std::string> m_writes;
    std::vector<unsigned long> m_readSizes;
    std::set<CH375Handle> m_handles;
    std::size_t m_pos = 0;
    int m_handleCount = -1;
    bool m_open = false;
    bool m_waiting = false;
    bool m_aborted = false;
    int m_abortReads = 0;
    int m_opens = 0;
    int m_closes = 0;
    // Declared last, so it is constructed after all the other members and destroyed before them.
    CH375BackendOverride m_inUse{*this};
};
