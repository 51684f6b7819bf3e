#pragma once

#include "pages/common/backuprecords.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The settings backup file: an INI file with the groups "Security", "System" and "Network".
// It holds codes and the APN password, so it is created owner-only and written in one pass;
// a file that could not be written completely is removed.
//
// Every value has one rule, and the writer and the reader apply the same one: the rule of the
// command that restores it (the PIN rules, the profile rule, the network values' rules,
// numeric ranges, combo indexes). A value the writer stores is one a restore can send back; a
// value it refuses fails the backup, naming the setting.
//
// Reading checks the whole file before anything is used: its size, every group and key
// present, "true"/"false" exactly, numbers as numbers, every value within its rule. A damaged
// or hostile file is refused as a whole. Nothing of a file stays in memory once it was read.
namespace BackupFile {

// A backup is a few kilobytes; a bigger file is refused before it is read.
constexpr qint64 kMaxFileSize = 1024 * 1024;

// <folder>/backupSettings_<yyyyMMddhhmmss>.ini
QString fileNameFor(const QString &folder, const QDateTime &when);

struct Contents
{
    SecurityBackup security;
    SystemBackup system;
    NetworkBackup network;
};

// The group "Device": the device the backup was taken from, for the list of backups (its IMEI
// and firmware version). A restore never reads it, and a file without it (written before it
// existed) loads as ever.
struct DeviceInfo
{
    QString imei;     // digits only; empty when not known
    QString firmware; // printable text; empty when not known
};

// The first key whose value breaks its rule ("System/Password"), in the file's order (Network,
// Security, System); empty when every value passes.
QString refusedKey(const Contents &contents);

// Writes the three groups, keys in their order, into a new owner-only file. False, with no
// file left behind, when a value breaks its rule (refusedKey), or the file could not be
// created or written; and when anything is at path already, a link too (one planted pointing
// nowhere yet, or at another file): it is left as it is and never written through.
// A device value that is not digits (the IMEI) or printable text (the firmware) is left out.
bool write(const QString &path, const SecurityBackup &security, const SystemBackup &system,
           const NetworkBackup &network, const DeviceInfo &device = DeviceInfo());

// The file's records when all of it is present and valid. Otherwise nullopt, and badKey names
// what was refused ("System/Password", or the group "Network"; empty for the file itself: not
// there, not readable, over kMaxFileSize), never its value.
std::optional<Contents> read(const QString &path, QString *badKey);

} // namespace BackupFile
