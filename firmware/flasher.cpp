/*
 * Finds where the flashing tool reads its images and writes its progress, reads that progress, and
 * starts or ends the tool. startFlasher clears away an earlier run's tool and progress file before
 * it launches, and readFlasherState is then polled until parseProgress sees state 0 or 1.
 */
#include "firmware/flasher.h"

#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/processes.h"

#include <QFile>
#include <QFileInfo>

namespace firmware {

namespace {
// A progress file holds a line or two: more is not read.
constexpr qint64 kProgressFileLimit = 64 * 1024;
} // namespace

QString imageFolder()
{
    const QString appDir = platform::paths::appDir();
    // canonicalFilePath is empty when the folder does not exist, so the path is then used as
    // given.
    const QString canonical = QFileInfo(appDir).canonicalFilePath();
    return (canonical.isEmpty() ? appDir : canonical) + QStringLiteral("/UT/images");
}

QString progressFilePath()
{
    return platform::paths::appDir() + QStringLiteral("/progressdata.ini");
}

FlasherState parseProgress(const QByteArray &text)
{
    QByteArray group;
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        // A UTF-8 byte order mark before the first group name would otherwise hide the "[INFO]"
        // line.
        if (line.startsWith("\xEF\xBB\xBF"))
            line = line.mid(3).trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            group = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const int equals = line.indexOf('=');
        // Only the first state key inside [INFO] decides; a state line in any other group is
        // ignored.
        if (group != "INFO" || equals < 0 || line.left(equals).trimmed() != "state")
            continue;
        bool isNumber = false;
        const int state = line.mid(equals + 1).trimmed().toInt(&isNumber);
        if (isNumber && state == 0)
            return FlasherState::Done;
        if (isNumber && state == 1)
            return FlasherState::Failed;
        return FlasherState::Running;
    }
    return FlasherState::Running;
}

FlasherState readFlasherState(const QString &progressFile)
{
    // Read afresh on every call (QSettings keeps INI files in a cache of its own, which can miss
    // a rewrite of the same size within the file system's time resolution: "2" becoming "0").
    QFile file(progressFile);
    if (!file.open(QIODevice::ReadOnly))
        return FlasherState::Running;
    return parseProgress(file.read(kProgressFileLimit));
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
        // The old tool is ended before its file is removed, so it cannot write a stale state into
        // the new run's file.
        platform::clock::sleepMs(1000);
    }
    // An earlier run's "state=0" left in place would make the first poll read the new update as
    // done.
    if (QFileInfo::exists(progressFile) && !QFile::remove(progressFile))
        return false;
    const QString program = platform::paths::inToolDir(QLatin1String(kFlasherProgram));
    return platform::processes::startDetached(program.toUtf8().toStdString(),
                                              platform::paths::appDir().toUtf8().toStdString());
}

} // namespace firmware
