#pragma once
// The CH375 functions over libusb-1.0. One device is open at a time; its
// reads and writes are asynchronous transfers waited for on the caller's
// thread, so that an abort from another thread can cancel them.
#include <mutex>
#include <set>
#include <string>

#include "CH375.h"

struct libusb_context;
struct libusb_device_handle;
struct libusb_transfer;

class LibusbCH375 : public CH375Backend {
public:
    static constexpr uint16_t kVendorId = 0x4348;
    static constexpr uint16_t kProductId = 0x5537;
    static constexpr unsigned char kEndpointOut = 0x02;
    static constexpr unsigned char kEndpointIn = 0x82;
    static constexpr unsigned kWriteTimeoutMs = 5000;

    ~LibusbCH375() override;

    CH375Handle openDevice(unsigned long index) override;
    const char* deviceName(unsigned long index) override;
    CH375Handle openHandle(const char* deviceName) override;
    void closeHandle(CH375Handle handle) override;
    bool write(CH375Handle handle, const void* buffer, unsigned long* length) override;
    bool read(CH375Handle handle, void* buffer, unsigned long* length) override;
    void abortWrite(unsigned long index) override;
    void abortRead(unsigned long index) override;
    void closeDevice(unsigned long index) override;

private:
    bool ensureContext();
    libusb_device_handle* findAndOpen(unsigned long index, std::string& name);
    bool validHandle(CH375Handle handle);
    bool transfer(unsigned char endpoint, void* buffer, unsigned long* length, unsigned timeoutMs,
                  libusb_transfer** pending);

    std::mutex m_mutex;  // guards everything below against the aborting thread
    libusb_context* m_context = nullptr;
    libusb_device_handle* m_device = nullptr;
    unsigned long m_index = 0;
    std::string m_name;
    std::set<CH375Handle> m_handles;
    CH375Handle m_nextHandle = 0x375000;
    libusb_transfer* m_pendingRead = nullptr;
    libusb_transfer* m_pendingWrite = nullptr;
};
