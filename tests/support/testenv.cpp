#include "tests/support/testenv.h"

#include "platform/clock.h"
#include "platform/paths.h"
#include "runlog/runlog.h"

#include <QDir>
#include <QFile>

TestEnvironment::TestEnvironment(AppDir appDir)
{
    if (!m_dir.isValid())
        return;
    m_appDir = appDir == AppDir::Programs ? QStringLiteral(LINKPANEL_BIN_DIR) : m_dir.path();
    platform::paths::setForTests(m_appDir, m_dir.path());
    // Synchronous: every line is in the file when writelog returns, so a test reads it at once.
    initlog(QFile::encodeName(path(QStringLiteral("logs"))).constData(), 10, 1, 2, true, false,
            true);
}

TestEnvironment::~TestEnvironment()
{
    // Written synchronously, the log has no worker to end and closes its file after every
    // line: stoplog returns at once. Pointed at no folder with the file output off, later
    // lines are dropped, as before the first initlog, instead of going to a removed folder.
    stoplog();
    initlog("", 0, 0, 0, true, false, false);
    platform::clock::setScaleForTests(1.0);
    platform::clock::setFloorForTests(0);
    platform::paths::setForTests(QString(), QString());
}

QString TestEnvironment::path(const QString &relative) const
{
    return QDir(m_dir.path()).filePath(relative);
}

bool TestEnvironment::useInstalledLayout()
{
    if (!QDir().mkpath(dataDir()) || !platform::paths::makeStateDir(stateDir()))
        return false;
    platform::paths::setInstalledForTests(dataDir(), stateDir());
    return true;
}

void TestEnvironment::usePortableLayout()
{
    platform::paths::setForTests(m_appDir, m_dir.path());
}

void TestEnvironment::setClockScale(double scale)
{
    platform::clock::setScaleForTests(scale);
    // A 3 s answer time-out stays 300 ms of wall time however short the clock (clock.h).
    platform::clock::setFloorForTests(5);
}

QString TestEnvironment::runLogPath() const
{
    return path(QStringLiteral("logs/runlog.txt"));
}

void TestEnvironment::clearRunLog()
{
    QFile::remove(runLogPath());
}
