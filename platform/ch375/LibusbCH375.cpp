/*
 * Implements the CH375 backend over libusb with at most one device open, creating the libusb
 * context on first use. openDevice finds the matching device by index, claims interface 0 and
 * names it after its bus and address. openHandle gives out numbered handles, but only for that
 * name. Reads and writes submit a bulk transfer and pump libusb events on the calling thread until
 * its callback fires. The pending-transfer pointers, set under the mutex, let abortRead and
 * abortWrite cancel that transfer from another thread.
 */
#include "LibusbCH375.h"

#include <libusb.h>

#include <cstdio>
#include <cstring>

namespace {

// user_data points at the caller's completed flag, and setting it ends the event loop in transfer.
void LIBUSB_CALL transferDone(libusb_transfer* transfer)
{
    *static_cast<int*>(transfer->user_data) = 1;
}

} // namespace

// Constructed on the first call and destroyed at program exit, when its destructor closes the
// device and the context.
CH375Backend& CH375DefaultBackend()
{
    static LibusbCH375 libusb;
    return libusb;
}

LibusbCH375::~LibusbCH375()
{
    closeDevice(m_index);
    if (m_context)
        libusb_exit(m_context);
}

bool LibusbCH375::ensureContext()
{
    return m_context || libusb_init(&m_context) == LIBUSB_SUCCESS;
}

// The index counts only devices with the CH375 vendor and product ids, because seen is incremented
// only after both ids match: with two such devices, index 1 skips the first match (seen 0) and
// opens the second.
libusb_device_handle* LibusbCH375::findAndOpen(unsigned long index, std::string& name)
{
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(m_context, &list);
    libusb_device_handle* opened = nullptr;
    unsigned long seen = 0;
    for (ssize_t i = 0; i < count && !opened; ++i) {
        libusb_device_descriptor desc {};
        if (libusb_get_device_descriptor(list[i], &desc) != LIBUSB_SUCCESS || desc.idVendor != kVendorId
            || desc.idProduct != kProductId || seen++ != index)
            continue;
        // A match that cannot be opened ends the search instead of trying later devices.
        if (libusb_open(list[i], &opened) != LIBUSB_SUCCESS) {
            opened = nullptr;
            break;
        }
        char buf[64];
        std::snprintf(buf, sizeof buf, "ch375:%03u:%03u", unsigned(libusb_get_bus_number(list[i])),
                      unsigned(libusb_get_device_address(list[i])));
        name = buf;
    }
    // A negative count is an error with no list to free; passing 1 unreferences the listed
    // devices.
    if (count >= 0)
        libusb_free_device_list(list, 1);
    if (!opened)
        return nullptr;
    // Lets the claim succeed when a kernel driver is bound to the interface.
    libusb_set_auto_detach_kernel_driver(opened, 1);
    if (libusb_claim_interface(opened, 0) != LIBUSB_SUCCESS) {
        libusb_close(opened);
        return nullptr;
    }
    return opened;
}

CH375Handle LibusbCH375::openDevice(unsigned long index)
{
    std::lock_guard lock(m_mutex);
    // While a device is open, asking for the same index returns the same handle again, and any
    // other index fails.
    if (m_device)
        return index == m_index ? CH375Handle(index) : CH375_INVALID_HANDLE;
    if (!ensureContext())
        return CH375_INVALID_HANDLE;
    m_device = findAndOpen(index, m_name);
    if (!m_device)
        return CH375_INVALID_HANDLE;
    m_index = index;
    return CH375Handle(index);
}

const char* LibusbCH375::deviceName(unsigned long index)
{
    std::lock_guard lock(m_mutex);
    return m_device && index == m_index ? m_name.c_str() : nullptr;
}

CH375Handle LibusbCH375::openHandle(const char* deviceName)
{
    std::lock_guard lock(m_mutex);
    if (!m_device || !deviceName || m_name != deviceName)
        return CH375_INVALID_HANDLE;
    // Handle numbers start at 0x375000 and only increase, so a closed handle's number is never
    // given out again.
    const CH375Handle handle = m_nextHandle++;
    m_handles.insert(handle);
    return handle;
}

void LibusbCH375::closeHandle(CH375Handle handle)
{
    std::lock_guard lock(m_mutex);
    m_handles.erase(handle);
}

bool LibusbCH375::validHandle(CH375Handle handle)
{
    std::lock_guard lock(m_mutex);
    return m_device && m_handles.count(handle) != 0;
}

bool LibusbCH375::transfer(unsigned char endpoint, void* buffer, unsigned long* length, unsigned timeoutMs,
                           libusb_transfer** pending)
{
    libusb_transfer* t = libusb_alloc_transfer(0);
    if (!t)
        return false;
    int completed = 0;
    {
        std::lock_guard lock(m_mutex);
        if (!m_device) {
            libusb_free_transfer(t);
            return false;
        }
        // The length is narrowed to int for libusb.
        libusb_fill_bulk_transfer(t, m_device, endpoint, static_cast<unsigned char*>(buffer), int(*length),
                                  transferDone, &completed, timeoutMs);
        if (libusb_submit_transfer(t) != LIBUSB_SUCCESS) {
            libusb_free_transfer(t);
            return false;
        }
        *pending = t;
    }
    // Passing completed lets libusb return as soon as the callback sets it. The mutex is not held
    // during this wait, so an abort can lock it and cancel the transfer.
    while (!completed)
        if (libusb_handle_events_completed(m_context, &completed) != LIBUSB_SUCCESS && !completed) {
            // Event handling broke down: cancel and wait for the callback.
            libusb_cancel_transfer(t);
        }
    bool ok = false;
    {
        std::lock_guard lock(m_mutex);
        *pending = nullptr;
        // A timed-out, cancelled or failed transfer reports false with *length set to 0.
        ok = t->status == LIBUSB_TRANSFER_COMPLETED;
        *length = ok ? static_cast<unsigned long>(t->actual_length) : 0;
    }
    // The transfer is freed only after its callback has run and the pending pointer is cleared.
    libusb_free_transfer(t);
    return ok;
}

bool LibusbCH375::write(CH375Handle handle, const void* buffer, unsigned long* length)
{
    if (!validHandle(handle) || !length)
        return false;
    // libusb wants a mutable buffer even for OUT transfers.
    std::string copy(static_cast<const char*>(buffer), *length);
    // Writes time out after kWriteTimeoutMs (5000 ms), and *length receives the count actually
    // sent.
    return transfer(kEndpointOut, copy.data(), length, kWriteTimeoutMs, &m_pendingWrite);
}

bool LibusbCH375::read(CH375Handle handle, void* buffer, unsigned long* length)
{
    if (!validHandle(handle) || !length)
        return false;
    // A timeout of 0 makes libusb wait without limit, so a read ends only on data, an error or
    // abortRead.
    return transfer(kEndpointIn, buffer, length, 0, &m_pendingRead);
}

// The index is ignored because only one device can be open.
void LibusbCH375::abortWrite(unsigned long)
{
    std::lock_guard lock(m_mutex);
    if (m_pendingWrite)
        libusb_cancel_transfer(m_pendingWrite);
}

void LibusbCH375::abortRead(unsigned long)
{
    std::lock_guard lock(m_mutex);
    if (m_pendingRead)
        libusb_cancel_transfer(m_pendingRead);
}

// Clearing the handles makes every later read or write fail validHandle; the context is kept for
// the next openDevice.
void LibusbCH375::closeDevice(unsigned long)
{
    std::lock_guard lock(m_mutex);
    if (!m_device)
        return;
    m_handles.clear();
    libusb_release_interface(m_device, 0);
    libusb_close(m_device);
    m_device = nullptr;
    m_name.clear();
}
