/*
 * Resolves COM numbers to device paths by building a fresh number-to-path map on every call. The
 * map is filled from three sources in turn: on Windows each number starts as its own COM name,
 * then the per-user settings override any number, and elsewhere the system's listed ports take the
 * numbers still free. devicePath and listEntries both read this map, and setMappedDevice writes
 * the settings that the next build picks up.
 */
#include "SerialPortNames.h"

#include <QSerialPortInfo>
#include <QSettings>
#include <algorithm>
#include <map>

namespace {

const char* kSettingsGroup = "SerialPorts";

QSettings userSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Sondrel"),
                     QStringLiteral("Sondrel"));
}

QString comName(int n)
{
    return QStringLiteral("COM%1").arg(n);
}

// COM number -> device path, for every number that has one.
std::map<int, QString> portMap()
{
    std::map<int, QString> map;
#ifdef _WIN32
    for (int n = 1; n <= SerialPortNames::kMaxPort; ++n)
        map[n] = comName(n);
#endif
    QSettings settings = userSettings();
    settings.beginGroup(kSettingsGroup);
    // A setting is applied after the Windows defaults, so it replaces them.
    for (int n = 1; n <= SerialPortNames::kMaxPort; ++n) {
        const QString path = settings.value(comName(n)).toString();
        if (!path.isEmpty())
            map[n] = path;
    }
#ifndef _WIN32
    QStringList system;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        system << info.systemLocation();
    // Sorting the paths keeps the numbering stable between calls. For example, with COM1 set to
    // /dev/ttyUSB0 and the system listing /dev/ttyUSB0 and /dev/ttyS0, ttyS0 sorts first and takes
    // COM2, and ttyUSB0 is skipped.
    std::sort(system.begin(), system.end());
    int next = 1;
    for (const QString& path : system) {
        // A device already given a number by a setting is not numbered a second time.
        if (std::any_of(map.begin(), map.end(), [&](const auto& e) { return e.second == path; }))
            continue;
        while (next <= SerialPortNames::kMaxPort && map.count(next))
            ++next;
        // Any ports left over once every number up to kMaxPort is taken get no number.
        if (next > SerialPortNames::kMaxPort)
            break;
        map[next] = path;
    }
#endif
    return map;
}

} // namespace

QString SerialPortNames::devicePath(int portNumber)
{
    const std::map<int, QString> map = portMap();
    const auto it = map.find(portNumber);
    return it == map.end() ? QString() : it->second;
}

QStringList SerialPortNames::listEntries()
{
    const std::map<int, QString> map = portMap();
    QStringList entries;
    // Only the first kListedPorts numbers are listed, even though the map can hold numbers up to
    // kMaxPort.
    for (int n = 1; n <= kListedPorts; ++n) {
        const auto it = map.find(n);
        QString shown = it == map.end() ? QString() : it->second;
        if (shown.startsWith(QLatin1String("/dev/")))
            shown = shown.mid(5);
        // A number without a device, or whose device is its own COM name (the Windows default), is
        // shown bare.
        entries << (shown.isEmpty() || shown == comName(n) ? comName(n) : comName(n) + " (" + shown + ")");
    }
    return entries;
}

void SerialPortNames::setMappedDevice(int portNumber, const QString& path)
{
    QSettings settings = userSettings();
    settings.beginGroup(kSettingsGroup);
    if (path.isEmpty())
        settings.remove(comName(portNumber));
    else
        settings.setValue(comName(portNumber), path);
    // The settings are written out at once, so the next map, read through a new QSettings, sees
    // the change.
    settings.sync();
}
