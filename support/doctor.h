#pragma once

#include <QString>

#include <string>

// The doctor's report: what a support person asks first (linkpanel-cli doctor, and doctor.txt
// of the support bundle). It opens each listed port for a moment (without taking exclusive
// use) and writes nothing to any of them.

// Who asks for the report.
struct DoctorContext
{
    // The program named in the report's first line.
    QString program = QStringLiteral("linkpanel-cli");
    // The AT port this program holds open itself (the window's channel), empty when none: it
    // is not opened again, and the report says this program holds it.
    std::string heldPort;
    // False while the ports must not be opened even for a moment (a firmware update runs):
    // they are listed without the check.
    bool openPorts = true;
};

// The report as text. Returns 0 when the AT port opens (or this program holds it), 1 when it
// is listed but cannot be opened, 2 when no AT port is listed.
int doctorReport(QString &out, const DoctorContext &context = DoctorContext());

// The role of a port by its driver description: "at", "diag-901d", "diagnostics",
// "download" or "other".
const char *roleOf(const std::string &description);
