// A file source that does not give the same bytes twice, for the package tests: preloaded into
// linkpanel-fwpack (LD_PRELOAD), it serves the reads of one file from that file or from another
// of the same size, as a plan says. So a network share, a removable disk or a process that
// rewrites the file between two reads is played without FUSE or privileges.
//
//   LP_READSHIM_FILE   the file whose reads are served (matched by device and inode at open)
//   LP_READSHIM_OTHER  the other bytes: a file of the same size
//   LP_READSHIM_PLAN   letters, "S" (the file's own bytes) or "O" (the other file's): one for
//                      each pass over the file, where a pass starts at the open and at every
//                      seek to a position; the last letter holds for the passes after it
//   LP_READSHIM_UNIT   "read": a letter for each read call instead of each pass (the plan is
//                      then repeated)
//
// The position of the file stays the program's own: a read served from the other file moves
// it by what it served. Only read(), pread() and the seeks are looked at; a program that maps
// the file would see its own bytes.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

struct Shim
{
    bool loaded = false;
    dev_t device = 0;
    ino_t inode = 0;
    const char *plan = "S";
    bool perRead = false;
    int otherFd = -1;
    std::atomic<int> servedFd{-1};
    std::atomic<long> pass{0};
};

Shim &shim()
{
    static Shim state;
    return state;
}

template <typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using OpenFn = int (*)(const char *, int, ...);
using OpenatFn = int (*)(int, const char *, int, ...);
using ReadFn = ssize_t (*)(int, void *, size_t);
using PreadFn = ssize_t (*)(int, void *, size_t, off_t);
using SeekFn = off_t (*)(int, off_t, int);
using CloseFn = int (*)(int);

void load()
{
    Shim &s = shim();
    if (s.loaded)
        return;
    s.loaded = true;
    const char *file = std::getenv("LP_READSHIM_FILE");
    const char *other = std::getenv("LP_READSHIM_OTHER");
    const char *plan = std::getenv("LP_READSHIM_PLAN");
    const char *unit = std::getenv("LP_READSHIM_UNIT");
    struct stat info = {};
    if (!file || !other || ::stat(file, &info) != 0)
        return;
    s.device = info.st_dev;
    s.inode = info.st_ino;
    if (plan && *plan)
        s.plan = plan;
    s.perRead = unit && std::strcmp(unit, "read") == 0;
    s.otherFd = next<OpenFn>("open")(other, O_RDONLY | O_CLOEXEC);
}

// A descriptor just opened: served from now on when it is the file.
int opened(int fd)
{
    load();
    Shim &s = shim();
    struct stat info = {};
    if (fd >= 0 && s.otherFd >= 0 && ::fstat(fd, &info) == 0 && info.st_dev == s.device
        && info.st_ino == s.inode) {
        s.servedFd = fd;
        s.pass = 0;
    }
    return fd;
}

bool fromOther(long step)
{
    const Shim &s = shim();
    const long letters = static_cast<long>(std::strlen(s.plan));
    const long index = s.perRead ? step % letters : (step < letters ? step : letters - 1);
    return s.plan[index] == 'O';
}

// The mode argument of an open that creates.
mode_t modeOf(int flags, va_list arguments)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
}

} // namespace

extern "C" {

int open(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return opened(next<OpenFn>("open")(path, flags, mode));
}

int open64(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return opened(next<OpenFn>("open64")(path, flags, mode));
}

int openat(int dirFd, const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return opened(next<OpenatFn>("openat")(dirFd, path, flags, mode));
}

int openat64(int dirFd, const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return opened(next<OpenatFn>("openat64")(dirFd, path, flags, mode));
}

ssize_t read(int fd, void *buffer, size_t size)
{
    static const ReadFn realRead = next<ReadFn>("read");
    Shim &s = shim();
    if (fd < 0 || fd != s.servedFd)
        return realRead(fd, buffer, size);
    const long step = s.perRead ? s.pass++ : s.pass.load();
    if (!fromOther(step))
        return realRead(fd, buffer, size);
    static const SeekFn realSeek = next<SeekFn>("lseek");
    const off_t at = realSeek(fd, 0, SEEK_CUR);
    const ssize_t got = ::pread(s.otherFd, buffer, size, at);
    if (got > 0)
        realSeek(fd, got, SEEK_CUR);
    return got;
}

ssize_t pread(int fd, void *buffer, size_t size, off_t offset)
{
    static const PreadFn realPread = next<PreadFn>("pread");
    Shim &s = shim();
    if (fd < 0 || fd != s.servedFd)
        return realPread(fd, buffer, size, offset);
    const long step = s.perRead ? s.pass++ : s.pass.load();
    return realPread(fromOther(step) ? s.otherFd : fd, buffer, size, offset);
}

ssize_t pread64(int fd, void *buffer, size_t size, off_t offset)
{
    return pread(fd, buffer, size, offset);
}

off_t lseek(int fd, off_t offset, int whence)
{
    static const SeekFn realSeek = next<SeekFn>("lseek");
    Shim &s = shim();
    // A seek to a position begins another pass; asking where the file stands does not.
    if (fd >= 0 && fd == s.servedFd && !s.perRead && !(whence == SEEK_CUR && offset == 0))
        ++s.pass;
    return realSeek(fd, offset, whence);
}

off_t lseek64(int fd, off_t offset, int whence)
{
    return lseek(fd, offset, whence);
}

int close(int fd)
{
    static const CloseFn realClose = next<CloseFn>("close");
    Shim &s = shim();
    if (fd >= 0 && fd == s.servedFd)
        s.servedFd = -1;
    return realClose(fd);
}

} // extern "C"
