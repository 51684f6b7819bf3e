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

// The groups of desktop notifications, each turned on or off on its own.
enum class NotificationGroup
{
    Connection, // the device came or went, service lost and back, 4G/5G, USB power
    Sim,        // the SIM waits for its PIN or PUK
    Updates,    // a firmware update ended
};

// Notifications/Connection, Notifications/Sim, Notifications/Updates: "true" (the default)
// or "false".
bool notificationsOn(NotificationGroup group);
// Tray/KeepRunning: the window's Close hides it and the program goes on in the tray (its Quit
// ends the program). Default false: Close ends the program.
bool keepRunningInTray();

// Signal/KeepHistory: the signal history is also written to signal/YYYY-MM-DD.csv beside the
// settings (SignalHistory::setKeptOnDisk). Default false.
bool keepSignalHistory();

// Write one setting; false when the file could not be written (the value is then not kept).
bool setNotificationsOn(NotificationGroup group, bool on);
bool setKeepRunningInTray(bool on);
bool setKeepSignalHistory(bool on);

} // namespace ProgramSettings
