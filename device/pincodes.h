#pragma once

#include <QString>

// The one rule for the codes that go into AT commands, whatever their source: typed into a
// dialog, read from password.ini or from a settings backup. A code is ASCII digits only, so
// nothing in it can end a quoted parameter or the command itself: no sign, blank, quote,
// comma, CR or LF, and no digit of another script (full-width, Arabic-Indic).

// The device lock code (ME-PIN): exactly 6 ASCII digits.
bool isValidMePin(const QString &code);

// A SIM PIN, a new SIM PIN or a PUK: 4 to 8 ASCII digits.
bool isValidSimPin(const QString &code);
