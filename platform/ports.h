#pragma once

#include <string>
#include <vector>

namespace platform {

// One serial port as the system lists it.
struct SerialPortInfo
{
    std::string name;        // "COM7" on Windows, "ttyUSB2" on Linux
    std::string location;    // the path that opens it: "COM7", "/dev/ttyUSB2", "/dev/pts/4"
    std::string description; // the driver's description of the port
};

// The system's serial ports followed by the entries of the file named by the environment
// variable LINKPANEL_PORTS_FILE ("<location>\t<description>" a line). Both lists are kept
// from the last call and read again only when the system's device notifications or the
// file's change notifications say they may differ (platform/portevents.h), so that the
// heartbeat's search every second costs next to nothing; the result is the same as reading
// afresh, in the same order.
std::vector<SerialPortInfo> listSerialPorts();

// The same list read afresh, without the kept lists.
std::vector<SerialPortInfo> listSerialPortsUncached();

// The entries of one ports file: blank lines and lines without a tab are skipped.
std::vector<SerialPortInfo> parsePortsFile(const std::string &text);

} // namespace platform
