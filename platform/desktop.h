#pragma once

#include <QString>

#include <functional>

// The desktop's default handler for files (the user manual).
namespace platform::desktop {

// Opens a local file with the desktop's default handler; false when none took it.
bool openLocalFile(const QString &absolutePath);

// The system's own handler (desktop_posix.cpp: xdg-open; desktop_win.cpp: the shell's
// "open" verb), without the test hook.
bool openWithDefaultHandler(const QString &absolutePath);

// Test hook: the handler replaces the desktop; an empty function restores it.
void setHandlerForTests(std::function<bool(const QString &)> handler);

} // namespace platform::desktop
