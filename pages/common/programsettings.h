#pragma once

#include <QString>

// The program's own settings, kept in linkpanel.ini in the application directory (INI text).
// The file is optional: a missing file or key gives the default. Reading never creates it.
namespace ProgramSettings {

// The file as the paths seam reports it now.
QString filePath();

// Security/DefaultSimPin: the SIM PIN that pre-fills the PIN dialog when the device's SIM-PIN
// auto entry is turned on and no PIN is known. Default "9275". It is only offered to the
// user; what the user confirms is checked like every other code.
QString defaultSimPin();

} // namespace ProgramSettings
