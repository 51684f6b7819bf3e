#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString g_appDir;
QString g_workDir;

QString joined(const QString &base, const QString &relative)
{
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(rel))
        return QDir::cleanPath(rel);
    return QDir::cleanPath(base + QLatin1Char('/') + rel);
}
} // namespace

namespace platform::paths {

QString appDir()
{
    if (!g_appDir.isEmpty())
        return g_appDir;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString workDir()
{
    return g_workDir.isEmpty() ? QDir::currentPath() : g_workDir;
}

QString inWorkDir(const QString &relative)
{
    return joined(workDir(), relative);
}

QString inAppDir(const QString &relative)
{
    return joined(appDir(), relative);
}

void setForTests(const QString &appDirectory, const QString &workDirectory)
{
    g_appDir = appDirectory;
    g_workDir = workDirectory;
}

} // namespace platform::paths
