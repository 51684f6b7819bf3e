// Why a port cannot be opened, on POSIX systems: errno of the open, the node's group, the
// holders found through /proc/PID/fd and the USB ids from sysfs. Nothing here needs root:
// what the user may not read is skipped.
#include "platform/portaccess.h"
#include "platform/proclist_posix.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <unistd.h>

namespace platform {

namespace {

std::string firstLineOf(const std::string &file)
{
    std::ifstream in(file);
    std::string line;
    if (in)
        std::getline(in, line);
    return line;
}

std::string groupName(gid_t gid)
{
    std::vector<char> buffer(4096);
    group entry{};
    group *found = nullptr;
    while (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == ERANGE
           && buffer.size() < 1u << 20) {
        buffer.resize(buffer.size() * 2);
    }
    return found && found->gr_name ? std::string(found->gr_name) : std::string();
}

bool processHasGroup(gid_t gid)
{
    if (::getegid() == gid)
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups[static_cast<std::size_t>(i)] == gid)
            return true;
    }
    return false;
}

// Whether the user's account is a member of gid per the group database, which a session
// started before the user joined does not show in its own groups.
bool accountHasGroup(gid_t gid)
{
    const passwd *user = ::getpwuid(::geteuid());
    if (!user || !user->pw_name)
        return false;
    int count = 64;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    if (::getgrouplist(user->pw_name, user->pw_gid, groups.data(), &count) < 0) {
        groups.resize(static_cast<std::size_t>(count));
        if (::getgrouplist(user->pw_name, user->pw_gid, groups.data(), &count) < 0)
            return false;
    }
    for (int i = 0; i < count; ++i) {
        if (groups[static_cast<std::size_t>(i)] == gid)
            return true;
    }
    return false;
}

// The group whose members may open the node: only when the node gives its group read and
// write access, the group is not root's, and this process is not in it already (else joining
// it would not help).
void findGroup(const std::string &path, PortAccess *access)
{
    struct stat node
    {
    };
    if (::stat(path.c_str(), &node) != 0)
        return;
    const mode_t groupReadWrite = S_IRGRP | S_IWGRP;
    if ((node.st_mode & groupReadWrite) != groupReadWrite || node.st_gid == 0
        || processHasGroup(node.st_gid)) {
        return;
    }
    access->group = groupName(node.st_gid);
    if (!access->group.empty())
        access->accountInGroup = accountHasGroup(node.st_gid);
}

// sysfs: /sys/dev/char/MAJOR:MINOR leads to the tty's device; the USB device is the first
// parent that carries idVendor and idProduct.
void findUsbIds(const std::string &path, PortAccess *access)
{
    struct stat node
    {
    };
    if (::stat(path.c_str(), &node) != 0 || !S_ISCHR(node.st_mode))
        return;
    char link[64];
    std::snprintf(link, sizeof link, "/sys/dev/char/%u:%u", ::major(node.st_rdev),
                  ::minor(node.st_rdev));
    char resolved[PATH_MAX];
    if (!::realpath(link, resolved))
        return;
    std::string dir = resolved;
    for (int level = 0; level < 8 && dir.size() > std::strlen("/sys/devices"); ++level) {
        const std::string vendor = firstLineOf(dir + "/idVendor");
        const std::string product = firstLineOf(dir + "/idProduct");
        if (!vendor.empty() && !product.empty()) {
            access->usbVendorId = vendor;
            access->usbProductId = product;
            return;
        }
        const std::size_t slash = dir.rfind('/');
        if (slash == std::string::npos || slash == 0)
            return;
        dir.erase(slash);
    }
}

bool isNumber(const char *text)
{
    if (!*text)
        return false;
    for (; *text; ++text) {
        if (*text < '0' || *text > '9')
            return false;
    }
    return true;
}

bool holds(pid_t pid, const std::string &wanted, const std::string &resolved)
{
    const std::string fdDir = "/proc/" + std::to_string(pid) + "/fd";
    DIR *fds = ::opendir(fdDir.c_str());
    if (!fds)
        return false; // another user's process: not ours to read
    bool found = false;
    char target[PATH_MAX];
    while (const dirent *item = ::readdir(fds)) {
        if (!isNumber(item->d_name))
            continue;
        const std::string link = fdDir + "/" + item->d_name;
        const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
        if (length <= 0)
            continue;
        target[length] = '\0';
        if (wanted == target || resolved == target) {
            found = true;
            break;
        }
    }
    ::closedir(fds);
    return found;
}

} // namespace

PortAccess checkPortAccess(const std::string &path)
{
    // No TIOCEXCL here: the flag outlives this descriptor while another program keeps the
    // port open, and would lock that program's other users out.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return explainOpenError(path, static_cast<unsigned long>(errno));
    ::close(fd);
    PortAccess access;
    access.path = path;
    return access;
}

PortAccess explainOpenError(const std::string &path, unsigned long systemError)
{
    PortAccess access;
    access.path = path;
    access.systemError = systemError;
    const int error = static_cast<int>(systemError);
    access.systemMessage = std::strerror(error);
    switch (error) {
    case 0:
        access.kind = PortAccessKind::None;
        return access;
    case EACCES:
    case EPERM:
        access.kind = PortAccessKind::Permission;
        findGroup(path, &access);
        break;
    case EBUSY:
        access.kind = PortAccessKind::Busy;
        access.holders = portHolders(path);
        access.modemManagerRunning = !processesNamed(kModemManagerName).empty();
        break;
    case ENOENT:
    case ENODEV:
    case ENXIO:
        access.kind = PortAccessKind::Gone;
        break;
    default:
        access.kind = PortAccessKind::Other;
        break;
    }
    findUsbIds(path, &access);
    return access;
}

std::vector<PortHolder> portHolders(const std::string &path)
{
    std::vector<PortHolder> holders;
    char resolvedBuffer[PATH_MAX];
    const std::string resolved = ::realpath(path.c_str(), resolvedBuffer) ? resolvedBuffer : path;
    for (const posix::ProcessEntry &entry : posix::runningProcesses()) {
        if (holds(entry.pid, path, resolved))
            holders.push_back({entry.pid, entry.name});
    }
    return holders;
}

std::vector<PortHolder> processesNamed(const std::string &name)
{
    std::vector<PortHolder> found;
    for (const posix::ProcessEntry &entry : posix::runningProcesses()) {
        if (posix::nameMatches(entry, name))
            found.push_back({entry.pid, entry.name});
    }
    return found;
}

std::string userName()
{
    const passwd *user = ::getpwuid(::geteuid());
    return user && user->pw_name ? std::string(user->pw_name) : std::to_string(::geteuid());
}

std::vector<std::string> userGroups()
{
    std::vector<gid_t> ids{::getegid()};
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> more(static_cast<std::size_t>(count));
        const int got = ::getgroups(count, more.data());
        for (int i = 0; i < got; ++i) {
            const gid_t gid = more[static_cast<std::size_t>(i)];
            bool seen = false;
            for (const gid_t id : ids)
                seen = seen || id == gid;
            if (!seen)
                ids.push_back(gid);
        }
    }
    std::vector<std::string> names;
    for (const gid_t gid : ids) {
        const std::string name = groupName(gid);
        names.push_back(name.empty() ? std::to_string(gid) : name);
    }
    return names;
}

} // namespace platform
