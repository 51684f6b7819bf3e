#include "platform/privatefiles.h"
#include "platform/randomname.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A new file made for reading and writing, owner-only, never through a link: O_EXCL refuses
// any entry at the name, a link to nowhere too, and O_NOFOLLOW makes sure of it.
int createExclusive(const std::string &path, PrivateFile *result)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        // The mode exactly, whatever the umask took away.
        if (::fchmod(fd, 0600) != 0) {
            ::close(fd);
            ::unlink(path.c_str());
            *result = PrivateFile::Failed;
            return -1;
        }
        *result = PrivateFile::Done;
        return fd;
    }
    if (errno == EEXIST)
        *result = isLink(path) ? PrivateFile::Link : PrivateFile::Exists;
    else
        *result = errno == ELOOP ? PrivateFile::Link : PrivateFile::Failed;
    return -1;
}

bool writeAll(int fd, const std::string &bytes)
{
    const char *at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    return ::fsync(fd) == 0;
}

long long millisecondsOf(const struct timespec &time)
{
    return static_cast<long long>(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
}

// Removes the file made as made, unless the name holds something else by now.
void removeMade(const std::string &path, const struct stat &made)
{
    struct stat named = {};
    if (::lstat(path.c_str(), &named) == 0 && made.st_dev == named.st_dev
        && made.st_ino == named.st_ino) {
        ::unlink(path.c_str());
    }
}

// Writes bytes into the new file fd at path, flushed to the disk, and closes it; the file is
// removed again when that fails.
bool fillAndClose(int fd, const std::string &path, const std::string &bytes,
                  const struct stat *older = nullptr)
{
    struct stat made = {};
    bool written = ::fstat(fd, &made) == 0 && writeAll(fd, bytes);
    // A later modification time than the replaced file's, in the milliseconds that readers
    // compare.
    struct stat now = {};
    if (written && older && ::fstat(fd, &now) == 0
        && millisecondsOf(now.st_mtim) <= millisecondsOf(older->st_mtim)) {
        const long long later = millisecondsOf(older->st_mtim) + 1;
        struct timespec times[2] = {};
        times[0].tv_nsec = UTIME_OMIT;
        times[1].tv_sec = static_cast<time_t>(later / 1000);
        times[1].tv_nsec = static_cast<long>(later % 1000) * 1000000;
        written = ::futimens(fd, times) == 0;
    }
    if (::close(fd) != 0)
        written = false;
    if (!written)
        removeMade(path, made);
    return written;
}

// A name beside path that no one can guess.
std::string temporaryName(const std::string &path)
{
    return path + ".new-" + randomHex(16);
}

} // namespace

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

bool isLink(const std::string &path)
{
    struct stat info = {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

PrivateFile writeNewPrivateFile(const std::string &path, const std::string &bytes)
{
    PrivateFile result = PrivateFile::Failed;
    const int fd = createExclusive(path, &result);
    if (fd < 0)
        return result;
    return fillAndClose(fd, path, bytes) ? PrivateFile::Done : PrivateFile::Failed;
}

PrivateFile replacePrivateFile(const std::string &path, const std::string &bytes)
{
    struct stat old = {};
    const bool hadOld = ::lstat(path.c_str(), &old) == 0;
    if (hadOld && S_ISLNK(old.st_mode))
        return PrivateFile::Link;
    if (hadOld && !S_ISREG(old.st_mode))
        return PrivateFile::Failed;

    std::string temporary;
    int fd = -1;
    // A name that is taken (by chance, or by a link someone planted) is passed over.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = temporaryName(path);
        PrivateFile made = PrivateFile::Failed;
        fd = createExclusive(temporary, &made);
        if (fd < 0 && made == PrivateFile::Failed)
            return PrivateFile::Failed;
    }
    if (fd < 0 || !fillAndClose(fd, temporary, bytes, hadOld ? &old : nullptr))
        return PrivateFile::Failed;
    // rename() replaces the entry at path, a link as the link itself: it never follows one.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return PrivateFile::Failed;
    }
    return PrivateFile::Done;
}

PrivateFile readPrivateFile(const std::string &path, std::string *bytes, std::size_t maxBytes)
{
    // O_NONBLOCK: a named pipe at the name does not hold the reader; it is no plain file anyway.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return PrivateFile::Missing;
        return errno == ELOOP && isLink(path) ? PrivateFile::Link : PrivateFile::Failed;
    }
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)
        || static_cast<unsigned long long>(info.st_size) > maxBytes) {
        ::close(fd);
        return PrivateFile::Failed;
    }
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || text.size() + static_cast<std::size_t>(got) > maxBytes) {
            ::close(fd);
            return PrivateFile::Failed;
        }
        if (got == 0)
            break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    *bytes = std::move(text);
    return PrivateFile::Done;
}

} // namespace platform
