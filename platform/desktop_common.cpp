#include "platform/desktop.h"

namespace {
std::function<bool(const QString &)> g_handler;
}

namespace platform::desktop {

bool openLocalFile(const QString &absolutePath)
{
    if (g_handler)
        return g_handler(absolutePath);
    return openWithDefaultHandler(absolutePath);
}

void setHandlerForTests(std::function<bool(const QString &)> handler)
{
    g_handler = std::move(handler);
}

} // namespace platform::desktop
