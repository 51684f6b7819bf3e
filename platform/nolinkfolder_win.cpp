/*
 * Does the same on Windows by opening each path component with CreateFileW and
 * FILE_FLAG_OPEN_REPARSE_POINT, so a link or junction is opened as itself and detected from its
 * attributes. Every folder handle stays open in m_holds without delete sharing, which keeps the
 * walked folders from being renamed or removed while the object lives. The walked path text is
 * kept in m_path, and files are created by joining names to it with CREATE_NEW. descriptorOf then
 * turns each handle into a C runtime descriptor, rejecting reparse points and folders. Scratch
 * files get the owner-only access list and are deleted when closed.
 */
#include "platform/nolinkfolder.h"
#include "platform/owneronly_win.h"
#include "platform/randomname.h"
#include "platform/widen_win.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

namespace platform {

namespace {

// The root of a path ("C:\", "\\server\share\", "\" or nothing for a relative path) and its
// length; separators are backslashes by then.
std::size_t rootLength(const std::wstring &path)
{
    // Example: "\\srv\share\x" finds '\' at 5 and then at 11, so the root is 12 characters;
    // "\\srv" finds none and the whole string is root.
    if (path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\') {
        // \\server\share\ (or \\?\C:\): the first two components belong to the root.
        std::size_t at = 2;
        for (int part = 0; part < 2 && at != std::wstring::npos; ++part) {
            at = path.find(L'\\', at);
            if (at != std::wstring::npos)
                ++at;
        }
        return at == std::wstring::npos ? path.size() : at;
    }
    // "C:\x" gives 3, while "C:x" gives 2, a drive-relative path.
    if (path.size() >= 2 && path[1] == L':')
        return path.size() >= 3 && path[2] == L'\\' ? 3 : 2;
    return !path.empty() && path[0] == L'\\' ? 1 : 0;
}

bool isPlainName(const std::string &name)
{
    return !name.empty() && name != "." && name != ".."
           && name.find_first_of("/\\:") == std::string::npos;
}

// A C runtime descriptor over a handle, which it then owns; the handle is closed on failure.
int descriptorOf(HANDLE file, int flags)
{
    if (file == INVALID_HANDLE_VALUE)
        return -1;
    BY_HANDLE_FILE_INFORMATION info = {};
    if (!GetFileInformationByHandle(file, &info)
        || (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
        CloseHandle(file);
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), flags | _O_BINARY);
    if (fd < 0)
        CloseHandle(file);
    return fd;
}

} // namespace

NoLinkFolder::NoLinkFolder(const std::string &path, bool create)
{
    std::wstring wide = widen(path);
    for (wchar_t &c : wide) {
        if (c == L'/')
            c = L'\\';
    }
    // Trailing backslashes are removed, but never into the root, so "C:\" keeps its backslash.
    while (wide.size() > rootLength(wide) && wide.back() == L'\\')
        wide.pop_back();
    if (wide.empty())
        return;
    const std::size_t root = rootLength(wide);
    // The root itself is never opened or held; walking starts below it.
    std::wstring walked = wide.substr(0, root);
    std::size_t at = root;
    while (at < wide.size()) {
        std::size_t end = wide.find(L'\\', at);
        if (end == std::wstring::npos)
            end = wide.size();
        const std::wstring part = wide.substr(at, end - at);
        at = end + 1;
        if (part.empty() || part == L".")
            continue;
        if (part == L"..")
            return;
        // No backslash is added after a root ending in '\' or after a bare drive: "C:" and "a"
        // give "C:a".
        if (!walked.empty() && walked.back() != L'\\' && walked.back() != L':')
            walked += L'\\';
        walked += part;
        // Held open as itself and listed (so the hold counts), shared for reading and writing
        // but not for deleting: no one renames or removes it while the object lives.
        const auto openFolder = [&walked] {
            return CreateFileW(walked.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        };
        HANDLE folder = openFolder();
        // Either not-found code counts as missing. With create set, the folder is made (or found
        // made by someone else) and opened again; other errors fall through to the check below.
        if (folder == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
            if (missing && create
                && (CreateDirectoryW(walked.c_str(), nullptr)
                    || GetLastError() == ERROR_ALREADY_EXISTS)) {
                folder = openFolder();
            } else if (missing) {
                m_state = State::Missing;
                return;
            }
        }
        // When the name is a reparse point, the state is Link; otherwise m_state is left
        // unchanged.
        if (folder == INVALID_HANDLE_VALUE) {
            const DWORD attributes = GetFileAttributesW(walked.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES
                && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
                m_state = State::Link;
            return;
        }
        // The handle is stored before the checks, so the destructor closes it on every later
        // return.
        m_holds.push_back(folder);
        BY_HANDLE_FILE_INFORMATION info = {};
        if (!GetFileInformationByHandle(folder, &info))
            return;
        if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            m_state = State::Link;
            return;
        }
        if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            m_state = State::NotFolder;
            return;
        }
    }
    if (walked.empty())
        walked = L".";
    m_path = walked;
    m_state = State::Open;
}

NoLinkFolder::~NoLinkFolder()
{
    for (void *hold : m_holds)
        CloseHandle(static_cast<HANDLE>(hold));
}

int NoLinkFolder::createFile(const std::string &name) const
{
    if (!isOpen() || !isPlainName(name))
        return -1;
    // Safe to join by text only because the held handles keep every folder on this path in place.
    const std::wstring path = m_path + L"\\" + widen(name);
    return descriptorOf(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr),
                        _O_WRONLY);
}

int NoLinkFolder::createScratchFile() const
{
    if (!isOpen())
        return -1;
    // If the access list cannot be built, no scratch file is made.
    const OwnerOnlyDescriptor descriptor;
    if (!descriptor.get())
        return -1;
    SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), descriptor.get(), FALSE};
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::wstring path = m_path + L"\\.scratch-" + widen(randomHex(16));
        // Share mode 0 keeps others from opening the file. DELETE access is needed for
        // FILE_FLAG_DELETE_ON_CLOSE. CREATE_NEW fails with ERROR_FILE_EXISTS on a name collision,
        // which retries.
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0,
                                  &attributes, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN
                                      | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT,
                                  nullptr);
        if (file != INVALID_HANDLE_VALUE)
            return descriptorOf(file, _O_RDWR);
        if (GetLastError() != ERROR_FILE_EXISTS)
            return -1;
    }
    return -1;
}

void closeDescriptor(int fd)
{
    if (fd >= 0)
        _close(fd);
}

} // namespace platform
