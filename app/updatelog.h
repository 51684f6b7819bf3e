#pragma once

#include <QString>
#include <QtGlobal>

class QMessageLogContext;

// The update log "VARL_Update.log" in the working directory: every Qt message of the run,
// one line each. Emptied at start-up, then only appended to.

// The file the handler writes: the test path when one is set, else "VARL_Update.log" in the
// working directory.
QString updateLogPath();
// Test hook: an empty path restores the default.
void setUpdateLogPathForTests(const QString &path);

// Creates the file or empties it. False when it cannot be opened.
bool resetUpdateLog();

// Qt message handler (install with qInstallMessageHandler). Writes
//   "<yyyy-MM-dd hh:mm:ss > :  <function>  <label><message>"
// where the label is "Debug:", "Warning:", "Critical:" or "Fatal:", and nothing for
// informational messages.
void updateLogMessageHandler(QtMsgType type, const QMessageLogContext &context,
                             const QString &message);
