/*
 * Creates, replaces and reads owner-only files on Windows without following a link at the name.
 * New files are made with CREATE_NEW on the name itself, under an owner-only security descriptor,
 * and are then checked to be a plain file. A replacement is written the same way into a random
 * sibling name and then renamed over the target. A failed write deletes the made file through its
 * own handle, so the name's current holder is never touched. Reading opens the entry itself,
 * refuses links, directories and oversized files, and hands out bytes only after a complete read.
 */
#include "platform/owneronly_win.h"
#include "platform/privatefiles.h"
#include "platform/randomname.h"
#include "platform/widen_win.h"

#include <windows.h>

namespace platform {

namespace {

bool isLinkWide(const std::wstring &path)
{
    // The attributes of the entry itself: a link is not followed here.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // A missing or unreadable entry gives INVALID_FILE_ATTRIBUTES and counts as no link.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// A new file made for writing, owner-only, never through a link: CREATE_NEW on the name itself
// (FILE_FLAG_OPEN_REPARSE_POINT: a link at the name is the entry that exists, not its target),
// and what was made is checked to be a plain file.
HANDLE createExclusive(const std::wstring &path, PrivateFile *result)
{
    *result = PrivateFile::Failed;
    const OwnerOnlyDescriptor descriptor;
    if (!descriptor.get())
        return INVALID_HANDLE_VALUE;
    SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), descriptor.get(), FALSE};
    // Share mode 0 keeps every other opener out while the file is written. DELETE access is what
    // lets discard mark it for deletion.
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, &attributes, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // If the create failed and something stands at the name, the name is taken (Link or
        // Exists). Otherwise the result stays Failed, which the replace loop takes as a real
        // error.
        if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
            *result = isLinkWide(path) ? PrivateFile::Link : PrivateFile::Exists;
        return INVALID_HANDLE_VALUE;
    }
    BY_HANDLE_FILE_INFORMATION info = {};
    // If the handle cannot be queried, or it shows a reparse point or directory, the handle is
    // closed and Link is reported. The entry itself stays on disk.
    if (!GetFileInformationByHandle(file, &info)
        || (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
        CloseHandle(file);
        *result = PrivateFile::Link;
        return INVALID_HANDLE_VALUE;
    }
    *result = PrivateFile::Done;
    return file;
}

bool writeAll(HANDLE file, const std::string &bytes)
{
    const char *at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // Each call writes at most 0x40000000 bytes to fit a DWORD, so 3 GiB takes three calls. A
        // call that writes 0 bytes counts as failure, so the loop cannot spin forever.
        const DWORD piece = static_cast<DWORD>(left < 0x40000000 ? left : 0x40000000);
        DWORD written = 0;
        if (!WriteFile(file, at, piece, &written, nullptr) || written == 0)
            return false;
        at += written;
        left -= written;
    }
    // The flush puts the bytes on disk before the caller closes or renames the file.
    return FlushFileBuffers(file) != 0;
}

// Deletes the file open as `file` (exactly the one made, whatever the name holds now) and
// closes it.
void discard(HANDLE file)
{
    FILE_DISPOSITION_INFO disposition = {};
    disposition.DeleteFile = TRUE;
    // The file is marked delete-on-close through the handle. The result of that call is not
    // checked.
    SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
    CloseHandle(file);
}

unsigned long long millisecondsOf(const FILETIME &time)
{
    // FILETIME counts 100-ns ticks, so dividing by 10000 gives milliseconds; 25000 ticks gives 2
    // ms.
    return ((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime)
           / 10000;
}

// A name beside path that no one can guess.
std::wstring temporaryName(const std::wstring &path)
{
    return path + L".new-" + widen(randomHex(16));
}

} // namespace

bool makePrivateDirectory(const std::string &path)
{
    const OwnerOnlyDescriptor descriptor;
    SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), descriptor.get(), FALSE};
    // Without a descriptor the directory is still created with default permissions, but false is
    // returned.
    if (CreateDirectoryA(path.c_str(), descriptor.get() ? &attributes : nullptr))
        return descriptor.get() != nullptr;
    // An existing directory gets the owner-only list applied again; an existing non-directory
    // gives false.
    const DWORD found = GetFileAttributesA(path.c_str());
    return found != INVALID_FILE_ATTRIBUTES && (found & FILE_ATTRIBUTE_DIRECTORY)
           && descriptor.applyTo(path);
}

bool makePrivateFile(const std::string &path)
{
    const OwnerOnlyDescriptor descriptor;
    if (!descriptor.get())
        return false;
    SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), descriptor.get(), FALSE};
    // OPEN_ALWAYS with append-only access creates the file or opens it without truncating.
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              &attributes, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // Right after a successful OPEN_ALWAYS, ERROR_ALREADY_EXISTS tells an opened file from a newly
    // made one.
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    CloseHandle(file);
    // A file that was there keeps its old list unless it is set now.
    return !existed || descriptor.applyTo(path);
}

bool isLink(const std::string &path)
{
    return isLinkWide(widen(path));
}

PrivateFile writeNewPrivateFile(const std::string &path, const std::string &bytes)
{
    PrivateFile result = PrivateFile::Failed;
    HANDLE file = createExclusive(widen(path), &result);
    if (file == INVALID_HANDLE_VALUE)
        return result;
    if (!writeAll(file, bytes)) {
        discard(file);
        return PrivateFile::Failed;
    }
    CloseHandle(file);
    return PrivateFile::Done;
}

PrivateFile replacePrivateFile(const std::string &path, const std::string &bytes)
{
    const std::wstring wide = widen(path);
    WIN32_FILE_ATTRIBUTE_DATA old = {};
    // If the name is missing or unreadable, hadOld is false and no timestamp is adjusted.
    const bool hadOld = GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &old) != 0;
    if (hadOld && (old.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return PrivateFile::Link;
    if (hadOld && (old.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return PrivateFile::Failed;

    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    // A name that is taken (by chance, or by a link someone planted) is passed over.
    for (int attempt = 0; attempt < 16 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = temporaryName(wide);
        PrivateFile made = PrivateFile::Failed;
        file = createExclusive(temporary, &made);
        // Only a taken name (Exists or Link) is retried; after 16 taken names the call gives up.
        if (file == INVALID_HANDLE_VALUE && made == PrivateFile::Failed)
            return PrivateFile::Failed;
    }
    if (file == INVALID_HANDLE_VALUE)
        return PrivateFile::Failed;

    bool written = writeAll(file, bytes);
    FILETIME now = {};
    if (written && hadOld && GetFileTime(file, nullptr, nullptr, &now)
        && millisecondsOf(now) <= millisecondsOf(old.ftLastWriteTime)) {
        const unsigned long long later = (millisecondsOf(old.ftLastWriteTime) + 1) * 10000;
        FILETIME time;
        time.dwLowDateTime = static_cast<DWORD>(later);
        time.dwHighDateTime = static_cast<DWORD>(later >> 32);
        written = SetFileTime(file, nullptr, nullptr, &time) != 0;
    }
    if (!written) {
        discard(file);
        return PrivateFile::Failed;
    }
    CloseHandle(file);
    // A rename replaces the entry at the name, a link as the link itself.
    if (!MoveFileExW(temporary.c_str(), wide.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // The temporary name is still the closed file's, so it is removed by name.
        DeleteFileW(temporary.c_str());
        return PrivateFile::Failed;
    }
    return PrivateFile::Done;
}

PrivateFile readPrivateFile(const std::string &path, std::string *bytes, std::size_t maxBytes)
{
    const std::wstring wide = widen(path);
    // Other processes may keep writing or deleting meanwhile. FILE_FLAG_OPEN_REPARSE_POINT opens a
    // link itself, so a link is detected rather than followed.
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // Missing is kept apart from Failed, so updateIni can start from empty text.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? PrivateFile::Missing
                                                                              : PrivateFile::Failed;
    }
    BY_HANDLE_FILE_INFORMATION info = {};
    PrivateFile result = PrivateFile::Done;
    if (!GetFileInformationByHandle(file, &info))
        result = PrivateFile::Failed;
    else if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        result = PrivateFile::Link;
    else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || info.nFileSizeHigh != 0
             || info.nFileSizeLow > maxBytes)
        result = PrivateFile::Failed;
    std::string text;
    char chunk[4096];
    while (result == PrivateFile::Done) {
        DWORD got = 0;
        // The limit is checked again while reading, because the file may grow after the size
        // check.
        if (!ReadFile(file, chunk, sizeof chunk, &got, nullptr) || text.size() + got > maxBytes) {
            result = PrivateFile::Failed;
            break;
        }
        if (got == 0)
            break;
        text.append(chunk, got);
    }
    CloseHandle(file);
    // *bytes is left unchanged unless the whole read succeeded.
    if (result == PrivateFile::Done)
        *bytes = std::move(text);
    return result;
}

} // namespace platform
