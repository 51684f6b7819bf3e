#pragma once

#include <QByteArray>

// The simulator's log writes "\r", "\n", tab and backslash as \r, \n, \t, \\ and other control
// and non-ASCII bytes as \xNN; the control command "fault raw" takes the same escapes.
QByteArray unescapeLogText(const QByteArray &text);
