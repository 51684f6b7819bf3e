#include "pages/security/passwordini.h"

#include "platform/paths.h"
#include "platform/privatefiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>

namespace {

QString addressOf(const QString &group, const QString &key)
{
    return group + QLatin1Char('/') + key;
}

} // namespace

PasswordIni::PasswordIni() : filePath(platform::paths::appDir() + QStringLiteral("/password.ini"))
{
}

PasswordIni &PasswordIni::instance()
{
    static PasswordIni ini;
    return ini;
}

QString PasswordIni::readValue(const QString &group, const QString &key) const
{
    if (group.isEmpty() || key.isEmpty())
        return QString();
    // A settings object on a missing file would read nothing anyway; not opening one at all
    // keeps a read from ever leaving a file or a folder behind.
    if (!QFileInfo(filePath).isFile())
        return QString();
    const QSettings settings(filePath, QSettings::IniFormat);
    return settings.value(addressOf(group, key)).toString();
}

bool PasswordIni::writeValue(const QString &group, const QString &key, const QString &value) const
{
    if (group.isEmpty() || key.isEmpty())
        return false;
    // The file exists owner-only before the settings library saves it: its atomic save
    // writes a new file beside it and gives that the mode of the one it replaces.
    if (!platform::makePrivateFile(QFile::encodeName(filePath).toStdString()))
        return false;
    QSettings settings(filePath, QSettings::IniFormat);
    const QString address = addressOf(group, key);
    const bool had = settings.contains(address);
    const QVariant before = settings.value(address);
    settings.setValue(address, value);
    settings.sync();
    // Where an atomic save does not carry the protection over to the new file, it is set again.
    if (settings.status() == QSettings::NoError
        && platform::makePrivateFile(QFile::encodeName(filePath).toStdString()))
        return true;
    // The settings library keeps a change it could not save in its per-process copy of the
    // file, hands it to the next reader and saves it at the next chance, however much later.
    // Take it back: what was not written must not be read, nor land on the disk later.
    if (had)
        settings.setValue(address, before);
    else
        settings.remove(address);
    return false;
}
