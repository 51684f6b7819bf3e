/*
 * Builds the serial port list from Qt's QSerialPortInfo enumeration, followed by the optional
 * tab-separated file named by LINKPANEL_PORTS_FILE. listSerialPorts goes through one process-wide
 * PortCache, which holds both lists under a mutex. The system list is enumerated again when
 * PortEvents reports a change, and for kSettleMs afterwards. The file is read again when its
 * FileWatch reports a change or the variable names another path. Where a watch does not work, that
 * list is read on every call. listSerialPortsUncached skips the cache and builds the same list in
 * the same order.
 */
#include "platform/ports.h"

#include "platform/portevents.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSerialPortInfo>

#include <memory>
#include <mutex>

namespace platform {

std::vector<SerialPortInfo> parsePortsFile(const std::string &text)
{
    std::vector<SerialPortInfo> entries;
    std::size_t start = 0;
    // The `<=` lets a last line without a newline be parsed. When the text ends in '\n', the final
    // pass sees an empty line and skips it. Example: "/dev/pts/4\tModem\r\n" gives location and
    // name "/dev/pts/4" and description "Modem". Only the first tab splits the line, and a line
    // that starts with a tab is skipped.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos && tab > 0) {
            SerialPortInfo info;
            info.location = line.substr(0, tab);
            info.name = info.location;
            info.description = line.substr(tab + 1);
            entries.push_back(info);
        }
        // After the last line start passes text.size(), which ends the loop.
        start = end + 1;
    }
    return entries;
}

namespace {

// After a device notification the list is enumerated afresh for a while: the notification
// can come before the system has finished describing the new port.
constexpr qint64 kSettleMs = 3000;

std::vector<SerialPortInfo> enumerateSystemPorts()
{
    std::vector<SerialPortInfo> ports;
    const auto system = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : system) {
        ports.push_back({info.portName().toStdString(), info.systemLocation().toStdString(),
                         info.description().toStdString()});
    }
    return ports;
}

std::vector<SerialPortInfo> readPortsFile(const std::string &path)
{
    QFile listed(QString::fromLocal8Bit(path.c_str()));
    // A file that cannot be opened, a missing one included, gives no entries.
    if (!listed.open(QIODevice::ReadOnly))
        return {};
    return parsePortsFile(listed.readAll().toStdString());
}

// The last lists read, kept current by the system's notifications.
class PortCache
{
public:
    std::vector<SerialPortInfo> list()
    {
        // One lock covers both refreshes, so concurrent callers never share the notifiers or the
        // kept lists mid-update.
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<SerialPortInfo> ports = systemPorts();
        const auto extra = filePorts();
        ports.insert(ports.end(), extra.begin(), extra.end());
        return ports;
    }

private:
    std::vector<SerialPortInfo> systemPorts()
    {
        if (!events.watching())
            return enumerateSystemPorts();
        // Each notification moves settleUntil to 3000 ms after now. Example: a change seen at
        // 10000 ms makes every call enumerate until 13000 ms, and later calls return the kept
        // list.
        const qint64 now = clock.elapsed();
        if (events.portsChanged())
            settleUntil = now + kSettleMs;
        // systemValid forces the first enumeration.
        if (!systemValid || now < settleUntil) {
            system = enumerateSystemPorts();
            systemValid = true;
        }
        return system;
    }

    std::vector<SerialPortInfo> filePorts()
    {
        const QByteArray variable = qgetenv("LINKPANEL_PORTS_FILE");
        // An unset or empty variable drops the watch, so a path set later starts with a fresh one.
        if (variable.isEmpty()) {
            watch.reset();
            return {};
        }
        const std::string path = variable.toStdString();
        // A new or different path gets a new watch and discards the kept entries.
        if (!watch || watch->path() != path) {
            watch = std::make_unique<FileWatch>(path);
            fileValid = false;
        }
        if (!watch->watching())
            return readPortsFile(path);
        if (watch->changed() || !fileValid) {
            file = readPortsFile(path);
            fileValid = true;
        }
        return file;
    }

    std::mutex mutex;
    PortEvents events;
    QElapsedTimer clock = started();
    std::vector<SerialPortInfo> system;
    bool systemValid = false;
    qint64 settleUntil = 0;
    std::unique_ptr<FileWatch> watch;
    std::vector<SerialPortInfo> file;
    bool fileValid = false;

    static QElapsedTimer started()
    {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }
};

} // namespace

std::vector<SerialPortInfo> listSerialPorts()
{
    // Made once, on the first call, and shared by every caller until the program ends.
    static PortCache cache;
    return cache.list();
}

std::vector<SerialPortInfo> listSerialPortsUncached()
{
    std::vector<SerialPortInfo> ports = enumerateSystemPorts();
    const QByteArray variable = qgetenv("LINKPANEL_PORTS_FILE");
    if (!variable.isEmpty()) {
        const auto extra = readPortsFile(variable.toStdString());
        ports.insert(ports.end(), extra.begin(), extra.end());
    }
    return ports;
}

} // namespace platform
