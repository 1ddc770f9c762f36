/*
 * Sends each CH375 function to one backend: the one installed by the most recent live override, or
 * the libusb default when there is none. Overrides nest, and each one puts back the pointer it
 * displaced when it is destroyed.
 */
#include "CH375.h"

#include <atomic>

namespace {

// Null means no override is installed, and the default backend is used.
std::atomic<CH375Backend*> g_installed{nullptr};

// The backend is looked up on every call, so an override installed after a device was opened
// redirects the calls that follow.
CH375Backend& backend()
{
    if (CH375Backend* b = g_installed.load())
        return *b;
    return CH375DefaultBackend();
}

} // namespace

// exchange installs the new backend and captures the previous one in a single atomic step;
// destroying nested overrides in reverse order restores each level in turn.
CH375BackendOverride::CH375BackendOverride(CH375Backend& backend) : m_previous(g_installed.exchange(&backend)) {}

CH375BackendOverride::~CH375BackendOverride()
{
    g_installed.store(m_previous);
}

CH375Handle CH375OpenDevice(unsigned long index) { return backend().openDevice(index); }
const char* CH375GetDeviceName(unsigned long index) { return backend().deviceName(index); }
CH375Handle CH375OpenHandle(const char* name) { return backend().openHandle(name); }
void CH375CloseHandle(CH375Handle handle) { backend().closeHandle(handle); }
bool CH375WriteData(CH375Handle h, const void* buffer, unsigned long* length) { return backend().write(h, buffer, length); }
bool CH375ReadData(CH375Handle h, void* buffer, unsigned long* length) { return backend().read(h, buffer, length); }
void CH375AbortWrite(unsigned long index) { backend().abortWrite(index); }
void CH375AbortRead(unsigned long index) { backend().abortRead(index); }
void CH375CloseDevice(unsigned long index) { backend().closeDevice(index); }
