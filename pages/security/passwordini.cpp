#include "pages/security/passwordini.h"

#include "platform/pathbytes.h"
#include "platform/paths.h"
#include "platform/privateini.h"

#include <QDebug>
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
    // A link at the name is not the program's file: it is not read (nor written).
    if (platform::isLink(platform::pathBytes(filePath))) {
        qWarning().noquote() << "password.ini:" << filePath
                             << "is a link, which is never followed; it is not read";
        return QString();
    }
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
    // The file is never changed in place: the new text goes into a new owner-only file that
    // replaces it, and a link at the name is refused, never followed.
    const QString address = addressOf(group, key);
    const platform::PrivateFile written = platform::updateIni(
        filePath, [&](QSettings &settings) { settings.setValue(address, value); });
    if (written == platform::PrivateFile::Done)
        return true;
    qWarning().noquote() << "password.ini:" << filePath
                         << "was not written:" << platform::describe(written);
    return false;
}
