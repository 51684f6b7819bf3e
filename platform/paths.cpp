#include "platform/paths.h"

#include "platform/privatefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <cstdio>
#include <optional>

namespace {

// What the tests set: the portable layout with given folders, or the installed one.
QString g_appDir;
QString g_workDir;
std::optional<platform::paths::Layout> g_testLayout;

QString joined(const QString &base, const QString &relative)
{
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(rel))
        return QDir::cleanPath(rel);
    return QDir::cleanPath(base + QLatin1Char('/') + rel);
}

// The running program's layout, decided once the application object exists (its folder is
// known only then); before that, and without one, the portable layout of the working
// directory.
platform::paths::Layout current()
{
    if (g_testLayout)
        return *g_testLayout;
    static QMutex mutex;
    static std::optional<platform::paths::Layout> decided;
    QMutexLocker locker(&mutex);
    if (decided)
        return *decided;
    if (!QCoreApplication::instance()) {
        platform::paths::Layout portable;
        portable.programDir = QDir::currentPath();
        return portable;
    }
    decided =
        platform::paths::decideLayout(QCoreApplication::applicationDirPath(),
                                      qEnvironmentVariable("XDG_STATE_HOME"), QDir::homePath());
    if (decided->installed && !platform::paths::makeStateDir(decided->stateDir)) {
        // Nothing can be logged there: the console is the one place left to say so.
        std::fprintf(stderr, "linkpanel: cannot create the folder %s\n",
                     QFile::encodeName(decided->stateDir).constData());
    }
    return *decided;
}

} // namespace

namespace platform::paths {

Layout decideLayout(const QString &programDir, const QString &xdgStateHome, const QString &homeDir)
{
    Layout layout;
    layout.programDir = QDir::cleanPath(programDir);
#ifndef Q_OS_WIN
    // <prefix>/bin with <prefix>/share/linkpanel beside it. A build folder (build/bin) has no
    // share folder; a portable folder is not called bin.
    const QDir program(layout.programDir);
    const QString share = QDir::cleanPath(layout.programDir + QStringLiteral("/../share/")
                                          + QLatin1String(kFolderName));
    if (program.dirName() != QLatin1String("bin") || !QFileInfo(share).isDir())
        return layout;
    layout.installed = true;
    layout.dataDir = share;
    // The base directory specification ignores a relative value.
    const QString stateHome = QDir::isAbsolutePath(xdgStateHome)
                                  ? xdgStateHome
                                  : homeDir + QStringLiteral("/.local/state");
    layout.stateDir = QDir::cleanPath(stateHome + QLatin1Char('/') + QLatin1String(kFolderName));
#else
    // Windows keeps the program's folder and the working directory.
    Q_UNUSED(xdgStateHome)
    Q_UNUSED(homeDir)
#endif
    return layout;
}

bool makeStateDir(const QString &stateDir)
{
    const QString target = QDir::cleanPath(stateDir);
    if (target.isEmpty() || !QDir::isAbsolutePath(target))
        return false;
    // The parents that are missing, nearest last; the ones that exist keep their mode.
    QStringList missing;
    for (QString parent = QFileInfo(target).path();
         !QFileInfo::exists(parent) && parent != QFileInfo(parent).path();
         parent = QFileInfo(parent).path()) {
        missing.prepend(parent);
    }
    for (const QString &parent : missing) {
        if (!platform::makePrivateDirectory(QFile::encodeName(parent).toStdString()))
            return false;
    }
    return platform::makePrivateDirectory(QFile::encodeName(target).toStdString());
}

bool installed()
{
    return current().installed;
}

QString appDir()
{
    if (!g_appDir.isEmpty())
        return g_appDir;
    const Layout layout = current();
    return layout.installed ? layout.stateDir : layout.programDir;
}

QString workDir()
{
    if (!g_workDir.isEmpty())
        return g_workDir;
    const Layout layout = current();
    return layout.installed ? layout.stateDir : QDir::currentPath();
}

QString dataDir()
{
    const Layout layout = current();
    return layout.installed ? layout.dataDir : workDir();
}

QString toolDir()
{
    const Layout layout = current();
    return layout.installed ? layout.dataDir : appDir();
}

QString inAppDir(const QString &relative)
{
    return joined(appDir(), relative);
}

QString inWorkDir(const QString &relative)
{
    return joined(workDir(), relative);
}

QString inDataDir(const QString &relative)
{
    return joined(dataDir(), relative);
}

QString inToolDir(const QString &relative)
{
    return joined(toolDir(), relative);
}

QString backupDir()
{
    if (!installed())
        return QStringLiteral("D:/");
    const QString folder = inAppDir(QStringLiteral("backups"));
    platform::makePrivateDirectory(QFile::encodeName(folder).toStdString());
    return folder;
}

void setForTests(const QString &appDirectory, const QString &workDirectory)
{
    g_testLayout.reset();
    g_appDir = appDirectory;
    g_workDir = workDirectory;
}

void setInstalledForTests(const QString &dataDirectory, const QString &stateDirectory)
{
    g_appDir.clear();
    g_workDir.clear();
    Layout layout;
    layout.installed = true;
    layout.programDir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    layout.dataDir = dataDirectory;
    layout.stateDir = stateDirectory;
    g_testLayout = layout;
}

} // namespace platform::paths
