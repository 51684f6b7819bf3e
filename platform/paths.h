#pragma once

#include <QString>

// Where the program keeps its files. The application directory holds password.ini,
// progressdata.ini and UT/images; the working directory holds the logs, VARL_Update.log,
// the language files and the manual. Tests point both at temporary folders.
namespace platform::paths {

QString appDir();
QString workDir();

// Resolves a fixed relative path of the program (".\\logs", "UT\\QuickFlash.exe") below the
// working directory: backslashes are separators on every system.
QString inWorkDir(const QString &relative);
QString inAppDir(const QString &relative);

// Test hook: empty strings restore the defaults.
void setForTests(const QString &appDirectory, const QString &workDirectory);

} // namespace platform::paths
