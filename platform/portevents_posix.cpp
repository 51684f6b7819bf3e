/*
 * Linux backing for PortEvents and FileWatch. PortEvents reads the kernel's uevents from a
 * nonblocking netlink socket. portsChanged drains every waiting message and reports whether any
 * message named the tty subsystem or one starting with "usb". FileWatch watches the file's folder
 * with inotify and matches events by the file's base name; its first changed() call always reports
 * true. When the socket or the inotify watch cannot be set up, watching() is false and both query
 * methods return true on every call, so the caller reads afresh each time.
 */
#include "platform/portevents.h"

#include <linux/netlink.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Whether one uevent message ("ACTION@DEVPATH\0KEY=VALUE\0...") concerns a serial port or
// the USB device that carries one.
bool concernsPorts(const char *message, std::size_t length)
{
    // Fields are NUL-separated. strnlen is bounded by the bytes left, and the step of fieldLength
    // + 1 passes the NUL. The leading "ACTION@DEVPATH" field never matches. Only the first
    // SUBSYSTEM field decides: "usb-serial" matches by its prefix, while "tty" must match exactly.
    for (std::size_t at = 0; at < length;) {
        const char *field = message + at;
        const std::size_t fieldLength = strnlen(field, length - at);
        if (fieldLength >= 10 && std::strncmp(field, "SUBSYSTEM=", 10) == 0) {
            const char *subsystem = field + 10;
            return std::strcmp(subsystem, "tty") == 0 || std::strncmp(subsystem, "usb", 3) == 0;
        }
        at += fieldLength + 1;
    }
    return false;
}

} // namespace

struct PortEvents::Impl
{
    int socket = -1;
};

PortEvents::PortEvents() : d(std::make_unique<Impl>())
{
    const int fd =
        ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT);
    if (fd < 0)
        return;
    sockaddr_nl address = {};
    address.nl_family = AF_NETLINK;
    address.nl_groups = 1; // the kernel's own notifications: no device manager needed
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return;
    }
    d->socket = fd;
}

PortEvents::~PortEvents()
{
    if (d->socket >= 0)
        ::close(d->socket);
}

bool PortEvents::watching() const
{
    return d->socket >= 0;
}

bool PortEvents::portsChanged()
{
    // Without a socket every call reports a change, so the list is always enumerated.
    if (d->socket < 0)
        return true;
    bool changed = false;
    char message[8192];
    // The nonblocking recv ends the loop once the queue is empty (EAGAIN) or returns 0. EINTR and
    // ENOBUFS both keep draining.
    for (;;) {
        const ssize_t got = ::recv(d->socket, message, sizeof message, MSG_DONTWAIT);
        if (got < 0) {
            // ENOBUFS: notifications were lost, so anything may have changed.
            if (errno == ENOBUFS)
                changed = true;
            if (errno == EINTR || errno == ENOBUFS)
                continue;
            break;
        }
        if (got == 0)
            break;
        if (concernsPorts(message, static_cast<std::size_t>(got)))
            changed = true;
    }
    return changed;
}

struct FileWatch::Impl
{
    std::string path;
    std::string name;
    int fd = -1;
    // The first changed() call reports true, so the file is read at least once after the watch is
    // made.
    bool first = true;
};

FileWatch::FileWatch(const std::string &path) : d(std::make_unique<Impl>())
{
    d->path = path;
    // Splits the path at the last slash. "/etc/ports.txt" gives folder "/etc/" and name
    // "ports.txt". "ports.txt" gives folder "." and name "ports.txt". A path ending in "/" leaves
    // the name empty, and the watch is then not made.
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    d->name = slash == std::string::npos ? path : path.substr(slash + 1);
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        return;
    // The folder is watched, so that a file replaced by a rename or made later is seen too.
    const uint32_t events = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM
                            | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
    if (d->name.empty() || ::inotify_add_watch(fd, folder.c_str(), events) < 0) {
        ::close(fd);
        return;
    }
    d->fd = fd;
}

FileWatch::~FileWatch()
{
    if (d->fd >= 0)
        ::close(d->fd);
}

const std::string &FileWatch::path() const
{
    return d->path;
}

bool FileWatch::watching() const
{
    return d->fd >= 0;
}

bool FileWatch::changed()
{
    // Without a watch every call reports a change.
    if (d->fd < 0)
        return true;
    bool changed = d->first;
    d->first = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        // read hands over whole events. The nonblocking descriptor ends the loop with an error
        // once nothing is left.
        const ssize_t got = ::read(d->fd, buffer, sizeof buffer);
        if (got <= 0) {
            if (got < 0 && errno == EINTR)
                continue;
            break;
        }
        for (ssize_t at = 0; at < got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            // Events of the folder itself, an overflow, or this file by name.
            if (event->len == 0 || (event->mask & IN_Q_OVERFLOW) || d->name == event->name) {
                changed = true;
            }
            // Each event is the fixed header plus len bytes of padded name, so this step reaches
            // the next header.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return changed;
}

} // namespace platform
