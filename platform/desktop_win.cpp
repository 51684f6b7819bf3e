// The desktop's default handler on Windows: the shell's "open" verb for the file.
#include "platform/desktop.h"

#include <QDir>

#include <windows.h>

#include <shellapi.h>

namespace platform::desktop {

bool openWithDefaultHandler(const QString &absolutePath)
{
    const std::wstring path = QDir::toNativeSeparators(absolutePath).toStdWString();
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // The shell reports success with a value above 32.
    return result > 32;
}

} // namespace platform::desktop
