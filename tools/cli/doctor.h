#pragma once

#include <QString>

#include <string>

// linkpanel-cli doctor: what a support person asks first, in one report on standard output.
// Exit code 0 when the AT port opens, 1 when it is listed but cannot be opened, 2 when no AT
// port is listed.
int runDoctor();
// The same report as text; returns the same exit code.
int doctorReport(QString &out);

// The role of a port by its driver description: "at", "diag-901d", "diagnostics",
// "download" or "other".
const char *roleOf(const std::string &description);
