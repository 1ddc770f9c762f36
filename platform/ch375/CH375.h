#pragma once
// Our layer for the CH375 USB interface chip in its vendor mode (VID 0x4348,
// PID 0x5537, bulk endpoint 2: OUT 0x02, IN 0x82), in the shape the
// transfer dialog calls: devices by index, handles opened on a device's
// name for reading and writing, blocking reads and writes that another
// thread can abort. Behind the functions sits a backend: libusb-1.0 by
// default, a scripted stand-in in tests.
#include <cstdint>

using CH375Handle = intptr_t;
inline constexpr CH375Handle CH375_INVALID_HANDLE = -1;

// Opens device `index`; CH375_INVALID_HANDLE on failure.
CH375Handle CH375OpenDevice(unsigned long index);
// The NUL-terminated name of an opened device, or nullptr.
const char* CH375GetDeviceName(unsigned long index);
// Opens a handle on a device's name (what the platform does when the name is
// opened as a file); CH375_INVALID_HANDLE when no opened device has it.
CH375Handle CH375OpenHandle(const char* deviceName);
void CH375CloseHandle(CH375Handle handle);
// Write and read through a handle; *length is the wanted length and, after a
// read, the length delivered. Nonzero on success.
bool CH375WriteData(CH375Handle handle, const void* buffer, unsigned long* length);
bool CH375ReadData(CH375Handle handle, void* buffer, unsigned long* length);
// Cancel a pending write or read of device `index` (from another thread).
void CH375AbortWrite(unsigned long index);
void CH375AbortRead(unsigned long index);
void CH375CloseDevice(unsigned long index);

class CH375Backend {
public:
    virtual ~CH375Backend() = default;
    virtual CH375Handle openDevice(unsigned long index) = 0;
    virtual const char* deviceName(unsigned long index) = 0;
    virtual CH375Handle openHandle(const char* deviceName) = 0;
    virtual void closeHandle(CH375Handle handle) = 0;
    virtual bool write(CH375Handle handle, const void* buffer, unsigned long* length) = 0;
    virtual bool read(CH375Handle handle, void* buffer, unsigned long* length) = 0;
    virtual void abortWrite(unsigned long index) = 0;
    virtual void abortRead(unsigned long index) = 0;
    virtual void closeDevice(unsigned long index) = 0;
};

// The libusb backend, defined with it so that these functions do not depend
// on their implementation.
CH375Backend& CH375DefaultBackend();

// Puts `backend` (not owned) in place of libusb for as long as it lives,
// then gives back the backend in use before: a test's scripted device.
class CH375BackendOverride {
public:
    explicit CH375BackendOverride(CH375Backend& backend);
    ~CH375BackendOverride();
    CH375BackendOverride(const CH375BackendOverride&) = delete;
    CH375BackendOverride& operator=(const CH375BackendOverride&) = delete;

private:
    CH375Backend* m_previous;
};
