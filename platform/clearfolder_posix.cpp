// Clearing a folder on POSIX systems: every step is taken relative to a descriptor of the
// folder it is in, and no step follows a symbolic link (neither on the way to the folder nor
// below it), so an entry swapped for a link while the folder is cleared is deleted as a link or
// left alone.
#include "platform/clearfolder.h"
#include "platform/nolinkfolder.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool isDotOrDotDot(const char *name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// One entry of the folder open as dirFd: a folder is cleared, anything else deleted.
bool clearEntry(int dirFd, const char *name);

// Clears the folder open as fd; the descriptor is taken over and closed.
bool clearOpenFolder(int fd)
{
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    bool cleared = true;
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (!entry) {
            cleared = cleared && errno == 0;
            break;
        }
        if (!isDotOrDotDot(entry->d_name) && !clearEntry(::dirfd(dir), entry->d_name))
            cleared = false;
    }
    ::closedir(dir);
    return cleared;
}

bool clearEntry(int dirFd, const char *name)
{
    struct stat info = {};
    if (::fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT; // gone meanwhile
    if (!S_ISDIR(info.st_mode))
        return ::unlinkat(dirFd, name, 0) == 0 || errno == ENOENT;
    // O_NOFOLLOW: a folder replaced by a link since the look above is not entered.
    const int child = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return child >= 0 && clearOpenFolder(child);
}

} // namespace

bool NoLinkFolder::clear() const
{
    if (!isOpen())
        return false;
    // A description of its own: a second clearing reads the folder from its start again.
    const int fd = ::openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd >= 0 && clearOpenFolder(fd);
}

bool clearFolder(const std::string &folder)
{
    if (folder.empty())
        return false;
    const NoLinkFolder open(folder, false);
    if (open.state() == NoLinkFolder::State::Missing)
        return true;
    return open.clear();
}

} // namespace platform
