#pragma once

#include <string>
#include <vector>

namespace platform {

// A folder reached by its path without following a link anywhere on the way, and files made in
// it that are new: the local firmware update's image folder ("UT/images" below the program's
// canonical folder) and the scratch copy of a package beside it. A link planted at "UT" or at
// "images" (a symbolic link; on Windows any reparse point: a junction, a mount point) would
// take the files, or the clearing, to a folder elsewhere; here it leaves the folder closed.
//
//     platform::NoLinkFolder images(path, true);
//     if (!images.isOpen()) ...                  // images.state() says why
//     const int fd = images.createFile("boot.img");
//
// POSIX: every step is taken relative to a descriptor of the folder before it, with
// O_NOFOLLOW; the object keeps the folder's descriptor, so what it does later happens in that
// folder whatever the path names by then. Windows: each folder on the way is opened as itself
// (FILE_FLAG_OPEN_REPARSE_POINT), checked, and held open without delete sharing while the
// object lives, so that none of them can be renamed, removed or swapped for a link meanwhile.
class NoLinkFolder
{
public:
    enum class State
    {
        Open,
        Missing,   // a folder on the way does not exist (and was not to be made)
        Link,      // a folder on the way is a link
        NotFolder, // an entry on the way is no folder
        Failed,    // refused by the system, or a ".." in the path
    };

    // Opens the folder at path (UTF-8, absolute or relative to the working directory), one
    // component at a time. With create, missing folders on the way are made (with the default
    // mode or access list, as QDir::mkpath makes them). "." components are skipped.
    NoLinkFolder(const std::string &path, bool create);
    ~NoLinkFolder();
    NoLinkFolder(const NoLinkFolder &) = delete;
    NoLinkFolder &operator=(const NoLinkFolder &) = delete;

    State state() const { return m_state; }
    bool isOpen() const { return m_state == State::Open; }

    // Makes name (a plain name: no separator, not "." or "..") in the folder as a new file for
    // writing, with O_CREAT | O_EXCL | O_NOFOLLOW (Windows: CREATE_NEW on the name itself):
    // whatever is at the name already, a link too, is never written through. Returns a file
    // descriptor of the C runtime (on Windows over the file's handle) that the caller owns,
    // for example through QFile::open(fd, mode, QFileDevice::AutoCloseHandle); -1 on failure.
    int createFile(const std::string &name) const;

    // A scratch file in the folder for reading and writing, owner-only, which no other program
    // can open by a name and which is gone when it is closed: O_TMPFILE where the file system
    // has it, else a new file of a name no one can guess, removed at once; on Windows a new
    // file shared with no one and deleted on close. A descriptor as from createFile, or -1.
    int createScratchFile() const;

    // Deletes every file below the folder as clearFolder does (clearfolder.h); false when the
    // folder is not open or an entry could not be read or deleted.
    bool clear() const;

private:
    State m_state = State::Failed;
#ifdef _WIN32
    std::wstring m_path;         // the folder's path as it was checked
    std::vector<void *> m_holds; // the handles of the folders on the way, the folder last
#else
    int m_fd = -1;
#endif
};

// Closes a descriptor from createFile or createScratchFile that was not handed on.
void closeDescriptor(int fd);

} // namespace platform
