#pragma once

#include <QStringList>

// linkpanel-cli status [--json] [--watch SECONDS] [--redact]: one reading of the device (or,
// with --watch, one JSON line every SECONDS until interrupted). Returns the exit code: 0 read,
// 1 the device is listed but failing, 2 no AT port, 64 for wrong arguments.
int runStatus(const QStringList &args);
