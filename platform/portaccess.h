#pragma once

#include <string>
#include <vector>

// Why a serial port that the system lists cannot be opened, found without special rights:
// the error of the open, the owner group of the device node, the processes that hold it (read
// from /proc, only those the user may read) and the USB ids of the device behind it. What the
// user is told is composed above this layer (device/portproblem.h).
namespace platform {

enum class PortAccessKind
{
    None,       // the port opens
    Permission, // the user may not open it (not in the node's group)
    Busy,       // another program holds it
    Gone,       // the node no longer exists, or its device went away
    Other       // any other system error
};

// A process seen holding a port open.
struct PortHolder
{
    long pid = 0;
    std::string name; // the process name, as the system keeps it (15 characters on Linux)
};

struct PortAccess
{
    PortAccessKind kind = PortAccessKind::None;
    std::string path;              // the port as it was opened
    unsigned long systemError = 0; // errno, or the Win32 error code
    std::string systemMessage;     // the system's text for systemError
    // Permission: the group that owns the device node, empty when unknown; whether the user's
    // account is a member of it (then only this session started before the user joined it).
    std::string group;
    bool accountInGroup = false;
    // Busy: the processes seen holding the port; whether a process named "ModemManager" runs
    // (it runs as root, so the user usually cannot see which files it holds).
    std::vector<PortHolder> holders;
    bool modemManagerRunning = false;
    // The USB vendor and product ids ("2c7c", four hex digits each) of the device behind the
    // port; empty when the port is not on USB (a pseudo-terminal, a built-in port).
    std::string usbVendorId;
    std::string usbProductId;
};

// The process name under which ModemManager runs.
inline constexpr const char *kModemManagerName = "ModemManager";

// Opens path for reading and writing as the channel does, without taking exclusive use, and
// closes it again at once: kind None when it opens, else the reason as explainOpenError
// finds it.
PortAccess checkPortAccess(const std::string &path);

// The reason behind a failed open of path that ended with systemError (serialLastError()).
PortAccess explainOpenError(const std::string &path, unsigned long systemError);

// The processes that hold path open, among those whose open files the user may read; empty
// where the system offers no way to tell (Windows).
std::vector<PortHolder> portHolders(const std::string &path);

// The running processes with this exact name (empty on Windows).
std::vector<PortHolder> processesNamed(const std::string &name);

// The user running this program and the groups this process has (empty on Windows).
std::string userName();
std::vector<std::string> userGroups();

} // namespace platform
