// Clearing a folder on Windows: reparse points (symbolic links, junctions, mount points) are
// removed as the entries they are, never entered; the folder itself is reached and held as
// platform::NoLinkFolder reaches it, with no reparse point on the way.
#include "platform/clearfolder.h"
#include "platform/nolinkfolder.h"
#include "platform/widen_win.h"

#include <windows.h>

namespace platform {

namespace {

bool isDotOrDotDot(const wchar_t *name)
{
    return (name[0] == L'.' && name[1] == L'\0')
           || (name[0] == L'.' && name[1] == L'.' && name[2] == L'\0');
}

bool clearWideFolder(const std::wstring &folder)
{
    WIN32_FIND_DATAW found;
    const std::wstring pattern = folder + L"\\*";
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND; // an empty folder lists nothing
    bool cleared = true;
    do {
        if (isDotOrDotDot(found.cFileName))
            continue;
        const std::wstring path = folder + L"\\" + found.cFileName;
        const DWORD attributes = found.dwFileAttributes;
        const bool directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            // The link itself goes; what it points at stays.
            if (!(directory ? RemoveDirectoryW(path.c_str()) : DeleteFileW(path.c_str())))
                cleared = false;
            continue;
        }
        if (directory) {
            if (!clearWideFolder(path))
                cleared = false;
            continue;
        }
        // A read-only file cannot be deleted until the attribute is taken off.
        if (attributes & FILE_ATTRIBUTE_READONLY)
            SetFileAttributesW(path.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
        if (!DeleteFileW(path.c_str()))
            cleared = false;
    } while (FindNextFileW(search, &found));
    if (GetLastError() != ERROR_NO_MORE_FILES)
        cleared = false;
    FindClose(search);
    return cleared;
}

} // namespace

bool NoLinkFolder::clear() const
{
    return isOpen() && clearWideFolder(m_path);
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
