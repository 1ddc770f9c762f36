#pragma once
// Which device serial port n (COMn) is. On Windows port n is "COMn".
// Elsewhere the ports the system lists take COM1..COM8 in the order of their
// device paths; a per-user setting (group "SerialPorts", key "COMn", value a
// device path) maps a number to any device, before the system's ports are
// numbered. The numbering is read afresh at every question, so a port
// plugged in meanwhile is found.
#include <QString>
#include <QStringList>

class SerialPortNames {
public:
    static constexpr int kMaxPort = 10;
    static constexpr int kListedPorts = 8;

    // The device behind COMn, empty when none.
    static QString devicePath(int portNumber);
    // The entries of the port list: "COM1".."COM8", with the device where it
    // is not the name itself, e.g. "COM1 (ttyUSB0)".
    static QStringList listEntries();
    // Per-user mapping of COMn to a device path (empty removes it).
    static void setMappedDevice(int portNumber, const QString& path);
};
