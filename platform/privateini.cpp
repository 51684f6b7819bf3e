#include "platform/privateini.h"
#include "platform/pathbytes.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace platform {

namespace {

// The text the settings library makes of before (an INI text, possibly empty) changed by
// change, in a scratch folder only this user can enter, removed again at once. False when the
// library or the disk refused.
bool renderIni(const std::string &before, const std::function<void(QSettings &)> &change,
               std::string *after)
{
    // The session's runtime folder where there is one: owner-only and in memory, so the codes
    // in the scratch text never reach a disk.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QTemporaryDir scratch(QFileInfo(runtime).isDir() && QFileInfo(runtime).isAbsolute()
                                    ? runtime + QStringLiteral("/linkpanel-XXXXXX")
                                    : QString());
    if (!scratch.isValid())
        return false;
    const QString path = scratch.filePath(QStringLiteral("settings.ini"));
    if (!before.empty()) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(before.data(), static_cast<qint64>(before.size()))
                   != static_cast<qint64>(before.size())
            || !file.flush()) {
            return false;
        }
    }
    {
        QSettings settings(path, QSettings::IniFormat);
        change(settings);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
    }
    QFile file(path);
    if (!file.exists()) {
        after->clear(); // nothing was set: an empty file
        return true;
    }
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    after->assign(text.constData(), static_cast<std::size_t>(text.size()));
    return true;
}

} // namespace

PrivateFile writeNewIni(const QString &path, const std::function<void(QSettings &)> &fill)
{
    std::string text;
    if (!renderIni(std::string(), fill, &text))
        return PrivateFile::Failed;
    return writeNewPrivateFile(pathBytes(path), text);
}

PrivateFile updateIni(const QString &path, const std::function<void(QSettings &)> &change)
{
    std::string before;
    const PrivateFile read = readPrivateFile(pathBytes(path), &before);
    if (read != PrivateFile::Done && read != PrivateFile::Missing)
        return read;
    std::string after;
    if (!renderIni(before, change, &after))
        return PrivateFile::Failed;
    return replacePrivateFile(pathBytes(path), after);
}

} // namespace platform
