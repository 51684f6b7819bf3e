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

} // namespace ProgramSettings
