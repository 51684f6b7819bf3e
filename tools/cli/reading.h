#pragma once

#include "device/statusreport.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

// What the reading commands of linkpanel-cli (status, signal) share.
namespace cli {

// Writes bytes to standard output at once.
void writeOut(const QByteArray &bytes);

// One status reading on a channel of its own, closed again after it.
StatusReport readStatus();

// Calls reading now and then every seconds, until the process is interrupted: a device that
// was unplugged and came back as a new port is found again, since each reading opens its own
// channel. Returns the event loop's exit code.
int repeatEvery(int seconds, const std::function<void()> &reading);

// The number of seconds after "--watch" at args[*index] (1 to 86400), *index moved past it.
// False, with a line on standard error, when it is missing or out of range.
bool watchSeconds(const QStringList &args, int *index, int *seconds);

} // namespace cli
