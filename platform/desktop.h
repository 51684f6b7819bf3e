#pragma once

#include <QString>

#include <functional>

// The desktop's default handler for files (the user manual).
namespace Desktop {

// Opens a local file with the desktop's default handler; false when none took it.
bool openLocalFile(const QString &absolutePath);

// Test hook: the handler replaces the desktop; an empty function restores it.
void setHandlerForTests(std::function<bool(const QString &)> handler);

} // namespace Desktop
