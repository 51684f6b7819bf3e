#include "pages/common/programsettings.h"

#include "platform/paths.h"

#include <QSettings>

namespace ProgramSettings {

QString filePath()
{
    return platform::paths::appDir() + QStringLiteral("/linkpanel.ini");
}

QString defaultSimPin()
{
    const QSettings settings(filePath(), QSettings::IniFormat);
    return settings.value(QStringLiteral("Security/DefaultSimPin"), QStringLiteral("9275"))
        .toString();
}

namespace {

QString notificationKey(NotificationGroup group)
{
    switch (group) {
    case NotificationGroup::Connection:
        break;
    case NotificationGroup::Sim:
        return QStringLiteral("Notifications/Sim");
    case NotificationGroup::Updates:
        return QStringLiteral("Notifications/Updates");
    }
    return QStringLiteral("Notifications/Connection");
}

const QString kKeepRunningKey = QStringLiteral("Tray/KeepRunning");
const QString kKeepSignalHistoryKey = QStringLiteral("Signal/KeepHistory");

// A value from the file is outside input: only "true" and "false" are taken.
bool readSwitch(const QString &key, bool fallback)
{
    const QSettings settings(filePath(), QSettings::IniFormat);
    const QString value = settings.value(key).toString().trimmed().toLower();
    if (value == QLatin1String("true"))
        return true;
    if (value == QLatin1String("false"))
        return false;
    return fallback;
}

bool writeSwitch(const QString &key, bool on)
{
    QSettings settings(filePath(), QSettings::IniFormat);
    const QVariant before = settings.value(key);
    settings.setValue(key, on ? QStringLiteral("true") : QStringLiteral("false"));
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    // The settings library keeps what it could not write for the rest of the program's run:
    // the value the file holds is put back, so that later reads agree with the file.
    if (before.isValid())
        settings.setValue(key, before);
    else
        settings.remove(key);
    settings.sync();
    return false;
}

} // namespace

bool notificationsOn(NotificationGroup group)
{
    return readSwitch(notificationKey(group), true);
}

bool keepRunningInTray()
{
    return readSwitch(kKeepRunningKey, false);
}

bool keepSignalHistory()
{
    return readSwitch(kKeepSignalHistoryKey, false);
}

bool setKeepSignalHistory(bool on)
{
    return writeSwitch(kKeepSignalHistoryKey, on);
}

bool setNotificationsOn(NotificationGroup group, bool on)
{
    return writeSwitch(notificationKey(group), on);
}

bool setKeepRunningInTray(bool on)
{
    return writeSwitch(kKeepRunningKey, on);
}

} // namespace ProgramSettings
