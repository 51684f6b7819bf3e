#include "platform/privatefiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool makePrivateDirectory(const std::string &path)
{
    if (::mkdir(path.c_str(), 0700) == 0)
        return true;
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    // A folder of ours from an earlier run: no one else reads it either.
    if ((info.st_mode & 0077) != 0 && info.st_uid == ::geteuid())
        ::chmod(path.c_str(), info.st_mode & 0700);
    return true;
}

bool makePrivateFile(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat info = {};
    if (::fstat(fd, &info) == 0 && (info.st_mode & 0077) != 0 && info.st_uid == ::geteuid())
        ::fchmod(fd, info.st_mode & 0700);
    ::close(fd);
    return true;
}

} // namespace platform
