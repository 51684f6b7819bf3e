/*
 * Opens a folder so that no component of its path can be a symbolic link, by walking the path one
 * component at a time with openat and O_NOFOLLOW from "/" or ".", holding only the previous
 * folder's descriptor at each step. With create set, missing components are made on the way. On
 * success the last folder's readable descriptor is kept in m_fd and m_state becomes Open; on
 * failure m_state gets the reason from whyNot or is left unchanged. createFile and
 * createScratchFile then create files relative to that descriptor, refusing existing names and
 * links, and closeDescriptor closes what they return.
 */
#include "platform/nolinkfolder.h"
#include "platform/randomname.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Folders on the way need only be searched (O_PATH, where the system has it); the folder
// itself is read when it is cleared.
#ifdef O_PATH
constexpr int kPassFlags = O_PATH;
#else
constexpr int kPassFlags = O_RDONLY;
#endif

// Splits on '/', dropping empty parts and "." but keeping "..": "/a//./b/" gives {"a", "b"}, and
// "/" gives none. The loop runs once more at the end of the string so the last part is checked
// before the break.
std::vector<std::string> componentsOf(const std::string &path)
{
    std::vector<std::string> components;
    std::string::size_type at = 0;
    while (at <= path.size()) {
        const std::string::size_type end = path.find('/', at);
        const std::string part =
            path.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!part.empty() && part != ".")
            components.push_back(part);
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return components;
}

// Why name in the folder open as dirFd could not be opened as a folder.
NoLinkFolder::State whyNot(int dirFd, const char *name, int error)
{
    // ENOENT needs no look at the entry.
    if (error == ENOENT)
        return NoLinkFolder::State::Missing;
    struct stat info = {};
    // AT_SYMLINK_NOFOLLOW describes the entry itself, so a link to a folder, which the O_NOFOLLOW
    // open refused, is reported as Link.
    if (::fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? NoLinkFolder::State::Missing : NoLinkFolder::State::Failed;
    if (S_ISLNK(info.st_mode))
        return NoLinkFolder::State::Link;
    // A real folder that still failed to open (for example for lack of permission) is Failed; any
    // other kind of entry is NotFolder.
    return S_ISDIR(info.st_mode) ? NoLinkFolder::State::Failed : NoLinkFolder::State::NotFolder;
}

bool isPlainName(const std::string &name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

} // namespace

NoLinkFolder::NoLinkFolder(const std::string &path, bool create)
{
    if (path.empty())
        return;
    const std::vector<std::string> components = componentsOf(path);
    // A relative path is walked from the working directory.
    int at = ::open(path[0] == '/' ? "/" : ".", kPassFlags | O_DIRECTORY | O_CLOEXEC);
    if (at < 0)
        return;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const char *name = components[i].c_str();
        // ".." is refused outright: the object stays closed and m_state is left unchanged.
        if (components[i] == "..") {
            ::close(at);
            return;
        }
        // Only the last component is opened for reading; the folders before it only need to be
        // passed through.
        const int flags = (i + 1 == components.size() ? O_RDONLY : kPassFlags) | O_DIRECTORY
                          | O_NOFOLLOW | O_CLOEXEC;
        int next = ::openat(at, name, flags);
        // EEXIST counts as success because the folder may appear between the failed openat and
        // mkdirat; the second openat still carries O_NOFOLLOW, so a link made there is refused.
        if (next < 0 && errno == ENOENT && create
            && (::mkdirat(at, name, 0777) == 0 || errno == EEXIST)) {
            next = ::openat(at, name, flags);
        }
        if (next < 0) {
            // errno is still that of the failed openat, or of mkdirat when that failed with
            // another error.
            m_state = whyNot(at, name, errno);
            ::close(at);
            return;
        }
        ::close(at);
        at = next;
    }
    // An empty list comes from paths such as "/", "." or "//", where only the pass-through
    // descriptor is held.
    if (components.empty()) {
        // "/" or ".": opened to be passed through, now opened to be read.
        const int folder = ::openat(at, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(at);
        if (folder < 0)
            return;
        at = folder;
    }
    m_fd = at;
    m_state = State::Open;
}

NoLinkFolder::~NoLinkFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// O_EXCL makes an existing name fail, and the plain-name check keeps the file inside this folder;
// the caller owns the returned descriptor.
int NoLinkFolder::createFile(const std::string &name) const
{
    if (!isOpen() || !isPlainName(name))
        return -1;
    return ::openat(m_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

int NoLinkFolder::createScratchFile() const
{
    if (!isOpen())
        return -1;
#ifdef O_TMPFILE
    // No name at all: nothing to find, nothing left behind however the program ends.
    const int unnamed = ::openat(m_fd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (unnamed >= 0)
        return unnamed;
#endif
    // Fallback: a random name created with O_EXCL and unlinked at once, so the open descriptor
    // keeps a file with no name. A name collision retries, up to 16 times; any other error gives
    // -1.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string name = ".scratch-" + randomHex(16);
        const int fd =
            ::openat(m_fd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::unlinkat(m_fd, name.c_str(), 0);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

void closeDescriptor(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

} // namespace platform
