// The desktop's default handler on Linux and other free desktops: xdg-open, started detached
// so that the viewer outlives nothing of ours and our window never waits for it.
#include "platform/desktop.h"

#include <QProcess>
#include <QStringList>

namespace platform::desktop {

bool openWithDefaultHandler(const QString &absolutePath)
{
    return QProcess::startDetached(QStringLiteral("xdg-open"), {absolutePath});
}

} // namespace platform::desktop
