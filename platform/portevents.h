#pragma once

#include <memory>
#include <string>

// Notifications that spare the port list a full enumeration on every call: the system's
// device notifications for serial ports (Linux: the kernel's uevents) and change
// notifications for one file (Linux: inotify on its folder). Where a system offers neither,
// watching() is false and the caller reads afresh every time.
namespace platform {

class PortEvents
{
public:
    PortEvents();
    ~PortEvents();
    PortEvents(const PortEvents &) = delete;
    PortEvents &operator=(const PortEvents &) = delete;

    bool watching() const;
    // True when a serial or USB device came, went or changed since the last call; takes the
    // waiting notifications. Never blocks.
    bool portsChanged();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

class FileWatch
{
public:
    explicit FileWatch(const std::string &path);
    ~FileWatch();
    FileWatch(const FileWatch &) = delete;
    FileWatch &operator=(const FileWatch &) = delete;

    const std::string &path() const;
    bool watching() const;
    // True when the file was created, written, replaced or removed since the last call;
    // takes the waiting notifications. Never blocks.
    bool changed();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
