#pragma once

#include <QStringList>

// linkpanel-cli signal [--watch SECONDS] [--csv]: one reading of the signal (or, with --watch,
// one line every SECONDS until interrupted) in the columns of the signal's CSV
// (device/signalcsv.h): with --csv the header and CSV lines, else the same cells for people.
// Read through the status reading (device/statusreport.h), so through the same parsers as the
// window. Returns the exit code like status: 0 read, 1 the device is listed but failing, 2 no AT
// port, 64 for wrong arguments.
int runSignal(const QStringList &args);
