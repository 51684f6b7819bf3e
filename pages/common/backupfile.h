#pragma once

#include "pages/common/backuprecords.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The settings backup file: an INI file with the groups "Security", "System" and "Network".
// It holds codes and the APN password, so it is created owner-only and written in one pass;
// a file that could not be written completely is removed.
//
// Reading checks the whole file before anything is used: every group and key present, every
// value within the rule of the form field it came from (the PIN rules, the APN dialog's field
// rules, the network values' rules, numeric ranges, combo indexes, "true"/"false" exactly). A
// damaged or hostile file is refused as a whole.
namespace BackupFile {

// <folder>/backupSettings_<yyyyMMddhhmmss>.ini
QString fileNameFor(const QString &folder, const QDateTime &when);

// Writes the three groups, keys in their order, into a new owner-only file. False, with no
// file left behind, when the file could not be created or written; and when anything is at
// path already, a link too (one planted pointing nowhere yet, or at another file): it is left
// as it is and never written through.
bool write(const QString &path, const SecurityBackup &security, const SystemBackup &system,
           const NetworkBackup &network);

struct Contents
{
    SecurityBackup security;
    SystemBackup system;
    NetworkBackup network;
};

// The file's records when all of it is present and valid. Otherwise nullopt, and badKey names
// what was refused ("System/Password", or the group "Network"), never its value.
std::optional<Contents> read(const QString &path, QString *badKey);

} // namespace BackupFile
