#include "firmware/flasher.h"

#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/processes.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace firmware {

QString imageFolder()
{
    const QString appDir = platform::paths::appDir();
    const QString canonical = QFileInfo(appDir).canonicalFilePath();
    return (canonical.isEmpty() ? appDir : canonical) + QStringLiteral("/UT/images");
}

QString progressFilePath()
{
    return platform::paths::appDir() + QStringLiteral("/progressdata.ini");
}

FlasherState readFlasherState(const QString &progressFile)
{
    if (!QFileInfo::exists(progressFile))
        return FlasherState::Running;
    const QSettings settings(progressFile, QSettings::IniFormat);
    bool isNumber = false;
    const int state = settings.value(QStringLiteral("INFO/state")).toString().toInt(&isNumber);
    if (settings.status() != QSettings::NoError || !isNumber)
        return FlasherState::Running;
    if (state == 0)
        return FlasherState::Done;
    if (state == 1)
        return FlasherState::Failed;
    return FlasherState::Running;
}

bool IsProcessRunning(const QString &name)
{
    return platform::processes::isRunning(name.toStdString());
}

bool endFlasher()
{
    return platform::processes::endByName(kFlasherName);
}

bool startFlasher(const QString &progressFile)
{
    if (IsProcessRunning(QLatin1String(kFlasherName))) {
        endFlasher();
        platform::clock::sleepMs(1000);
    }
    if (QFileInfo::exists(progressFile) && !QFile::remove(progressFile))
        return false;
    const QString program = platform::paths::inAppDir(QLatin1String(kFlasherProgram));
    return platform::processes::startDetached(program.toUtf8().toStdString(),
                                              platform::paths::appDir().toUtf8().toStdString());
}

} // namespace firmware
