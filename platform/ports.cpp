#include "platform/ports.h"

#include <QFile>
#include <QSerialPortInfo>

namespace platform {

std::vector<SerialPortInfo> parsePortsFile(const std::string &text)
{
    std::vector<SerialPortInfo> entries;
    std::size_t start = 0;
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
        start = end + 1;
    }
    return entries;
}

std::vector<SerialPortInfo> listSerialPorts()
{
    std::vector<SerialPortInfo> ports;
    const auto system = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : system) {
        ports.push_back({info.portName().toStdString(), info.systemLocation().toStdString(),
                         info.description().toStdString()});
    }
    const QByteArray file = qgetenv("LINKPANEL_PORTS_FILE");
    if (!file.isEmpty()) {
        QFile listed(QString::fromLocal8Bit(file));
        if (listed.open(QIODevice::ReadOnly)) {
            const auto extra = parsePortsFile(listed.readAll().toStdString());
            ports.insert(ports.end(), extra.begin(), extra.end());
        }
    }
    return ports;
}

} // namespace platform
