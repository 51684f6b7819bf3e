#pragma once

#include <cstddef>
#include <string>

// Files that hold what only the user may read (logs with the IMEI, the phone number and the
// device's raw answers, password.ini, settings backups) are owner-only: folders 0700, files
// 0600 on POSIX systems; on Windows a protected access list that lets only the owner in.
// makePrivateDirectory and makePrivateFile create what is missing and make what is there
// owner-only; calling one again after a file was replaced restores its protection.
//
// Files that hold codes (password.ini, settings backups) are written only as whole new files
// of the program's own: writeNewPrivateFile and replacePrivateFile never write through a link
// (a symbolic link, even one that points nowhere yet; on Windows any reparse point) that
// someone planted at the name, and never overwrite a file in place.
namespace platform {

// Creates the folder (not its parents) when it is missing and makes it owner-only. True when
// it exists afterwards.
bool makePrivateDirectory(const std::string &path);

// Creates the file empty when it is missing and makes it owner-only, keeping what it holds.
// True when it exists afterwards.
bool makePrivateFile(const std::string &path);

// What became of reading or writing a private file by name.
enum class PrivateFile
{
    Done,
    Missing, // a read: nothing at the name
    Exists,  // a new file: something (a file, a folder) is at the name already
    Link,    // the name is a link, dangling or not: refused, and left as it is
    Failed,  // the folder, the disk or the system refused it; or no plain file at the name
};

// A short English phrase for the update log.
inline const char *describe(PrivateFile result)
{
    switch (result) {
    case PrivateFile::Done:
        return "done";
    case PrivateFile::Missing:
        return "there is no file";
    case PrivateFile::Exists:
        return "something is at the name already";
    case PrivateFile::Link:
        return "the name is a link, which is never followed";
    case PrivateFile::Failed:
        break;
    }
    return "the system refused it";
}

// True when the entry at path is itself a link: a symbolic link (also one that points
// nowhere) or, on Windows, any reparse point (junction, mount point). Paths are UTF-8.
bool isLink(const std::string &path);

// Writes bytes into a new owner-only file at path, flushed to the disk. The file is made with
// O_CREAT | O_EXCL | O_NOFOLLOW and mode 0600 (Windows: CREATE_NEW on the name itself, with the
// owner-only access list, and what was made checked to be no reparse point): nothing already
// at path is opened, followed or changed. A file that could not be written completely is
// removed again. Done, Exists, Link or Failed.
PrivateFile writeNewPrivateFile(const std::string &path, const std::string &bytes);

// Replaces the file at path (or makes it, when there is none) with bytes, atomically: they go
// into a new owner-only file of a name of its own beside it (made as by writeNewPrivateFile),
// which is flushed and then renamed over path, so that a reader sees the old file or the new
// one, never a part. A link at path is refused (Link) and left as it is; the rename replaces
// the name and never follows a link. The new file's modification time is later than the old
// one's by a millisecond at least, so that a reader who caches a file by its size and time (the
// settings library does) sees the change. Done, Link or Failed; on failure the old file stays.
PrivateFile replacePrivateFile(const std::string &path, const std::string &bytes);

// Reads the whole file at path into *bytes without following a link: Done, Missing, Link, or
// Failed (also for anything but a plain file, and for a file of more than maxBytes).
PrivateFile readPrivateFile(const std::string &path, std::string *bytes,
                            std::size_t maxBytes = 1 << 20);

} // namespace platform
