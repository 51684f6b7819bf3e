#include "platform/desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
std::function<bool(const QString &)> g_handler;
}

namespace Desktop {

bool openLocalFile(const QString &absolutePath)
{
    if (g_handler)
        return g_handler(absolutePath);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath));
}

void setHandlerForTests(std::function<bool(const QString &)> handler)
{
    g_handler = std::move(handler);
}

} // namespace Desktop
