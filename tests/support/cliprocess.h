#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Starts the build's linkpanel-cli (never one found through the PATH) with args in workDir,
// where the files it writes stay, for a run that goes on (--watch). False when it did not start.
inline bool startCli(QProcess &process, const QStringList &args, const QString &workDir)
{
    process.setWorkingDirectory(workDir);
    process.start(QStringLiteral(LINKPANEL_BIN_DIR "/linkpanel-cli"), args);
    return process.waitForStarted(10000);
}
