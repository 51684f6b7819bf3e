#pragma once

#include "tests/support/runlogreader.h"

#include <QString>
#include <QTemporaryDir>

// A scratch folder for a test program, with the program's seams pointed at it: the paths seam
// (application and working directory) and the run log, written line by line to
// <scratch>/logs/runlog.txt without console echo.
//
//     TestEnvironment env; // a member of the test class
//     void initTestCase() { QVERIFY(env.isValid()); env.setClockScale(0.01); }
//     void init() { env.clearRunLog(); }
//     ... the code under test talks to the simulated device ...
//     QCOMPARE(env.runLog().sentCommands(), (QStringList{"AT+CPIN?", "AT+GSN"}));
//
// Code that finds its helpers beside the programs (the netsh stand-in) needs the programs'
// folder as its application directory: TestEnvironment env{TestEnvironment::AppDir::Programs}.
// useInstalledLayout() switches the paths seam to the installed layout: shipped files (language
// files, manual, flashing tool, netsh stand-ins) from dataDir(), written ones in stateDir(),
// both below the scratch folder. usePortableLayout() goes back. The run log stays in the
// scratch folder either way.
// The destructor puts the paths seam back to its defaults, the clock scale to 1 (no floor), and
// stops the run log so that no later line goes to the removed folder.
class TestEnvironment
{
public:
    enum class AppDir
    {
        Scratch,  // the scratch folder, the same as the working directory
        Programs, // LINKPANEL_BIN_DIR, where the build puts the programs and the stand-ins
    };

    explicit TestEnvironment(AppDir appDir = AppDir::Scratch);
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment &) = delete;
    TestEnvironment &operator=(const TestEnvironment &) = delete;

    // False when the scratch folder could not be made; nothing is pointed anywhere then.
    bool isValid() const { return m_dir.isValid(); }
    // The scratch folder: the working directory of the code under test.
    QString dir() const { return m_dir.path(); }
    QString appDir() const { return m_appDir; }
    // A path below the scratch folder ("logs/runlog.txt", "Japanese.qm").
    QString path(const QString &relative) const;

    // <scratch>/usr/share/linkpanel and <scratch>/state/linkpanel, both created (the state
    // folder owner-only). False when a folder could not be made.
    bool useInstalledLayout();
    void usePortableLayout();
    QString dataDir() const { return path(QStringLiteral("usr/share/linkpanel")); }
    QString stateDir() const { return path(QStringLiteral("state/linkpanel")); }

    // Shortens every protocol sleep (platform/clock.h): 0.01 makes them a hundred times shorter,
    // none below 5 ms (or its own length), so that an answer's time-out, a count of 50 ms read
    // spacings, keeps 300 ms of wall time for the simulated device on a busy machine.
    void setClockScale(double scale);

    QString runLogPath() const;
    RunLogReader runLog() const { return RunLogReader(runLogPath()); }
    // Removes the run log, so that the next case reads only its own lines.
    void clearRunLog();

private:
    QTemporaryDir m_dir;
    QString m_appDir;
};
