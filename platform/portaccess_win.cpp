// Why a port cannot be opened, on Windows: the error of CreateFile on the COM port. A COM port
// is opened without sharing, so a port that another program holds fails with
// ERROR_ACCESS_DENIED; Windows offers no plain way to name that program.
#include "platform/portaccess.h"
#include "platform/widen_win.h"

#include <windows.h>

namespace platform {

namespace {

// Gets the system's own text for an error code in the default language. FormatMessageA allocates
// the buffer itself, so it is freed with LocalFree whenever a pointer came back, whether or not a
// length did. Trailing line breaks, spaces and periods are cut, so a message ending in ".\r\n"
// loses all three characters.
std::string messageOf(DWORD error)
{
    char *text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::string message;
    if (length > 0 && text)
        message.assign(text, length);
    if (text)
        LocalFree(text);
    while (!message.empty()
           && (message.back() == '\r' || message.back() == '\n' || message.back() == ' '
               || message.back() == '.')) {
        message.pop_back();
    }
    return message;
}

} // namespace

PortAccess checkPortAccess(const std::string &path)
{
    // Share mode 0 asks for the port exclusively. The handle is closed at once, because opening
    // only probes the port. On success the result carries just the path, and every other field
    // keeps its default.
    HANDLE h = CreateFileW(widen(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    // GetLastError is read straight after the failed call, before any other system call can
    // replace it.
    if (h == INVALID_HANDLE_VALUE)
        return explainOpenError(path, GetLastError());
    CloseHandle(h);
    PortAccess access;
    access.path = path;
    return access;
}

PortAccess explainOpenError(const std::string &path, unsigned long systemError)
{
    PortAccess access;
    access.path = path;
    access.systemError = systemError;
    // The system text is filled in for every code, ERROR_SUCCESS included.
    access.systemMessage = messageOf(static_cast<DWORD>(systemError));
    // Both refusals count as Busy. Missing names and absent devices count as Gone. Any other code
    // is Other.
    switch (systemError) {
    case ERROR_SUCCESS:
        access.kind = PortAccessKind::None;
        break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        access.kind = PortAccessKind::Busy;
        break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DEV_NOT_EXIST:
        access.kind = PortAccessKind::Gone;
        break;
    default:
        access.kind = PortAccessKind::Other;
        break;
    }
    return access;
}

std::vector<PortHolder> portHolders(const std::string &)
{
    return {};
}

std::vector<PortHolder> processesNamed(const std::string &)
{
    return {};
}

std::string userName()
{
    wchar_t name[256];
    DWORD size = 256;
    // A failed call, which includes a name longer than the 256-character buffer, yields an empty
    // string.
    if (!GetUserNameW(name, &size) || size == 0)
        return std::string();
    // On success size counts the terminating null, so size - 1 converts the name without it. The
    // first call, with no output buffer, only measures the UTF-8 bytes, and the second call fills
    // the string.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, name, static_cast<int>(size - 1), nullptr, 0,
                                          nullptr, nullptr);
    std::string text(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) {
        WideCharToMultiByte(CP_UTF8, 0, name, static_cast<int>(size - 1), &text[0], bytes, nullptr,
                            nullptr);
    }
    return text;
}

std::vector<std::string> userGroups()
{
    return {};
}

} // namespace platform
