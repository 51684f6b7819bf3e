#pragma once

#include <QString>

// The PC-side facts about the device lock, kept in password.ini in the application directory:
// whether the ME-PIN is entered automatically, the ME-PIN itself, and the retry-limit flag.
// INI text, one group "Security"; every value is text. No settings object is kept open: each
// call opens the file afresh, so every read sees the last write. (The settings library parses
// a file again when its size or modification time changed: a rewrite by another program to
// the same size within one tick of the file system's clock is seen at the next change.)
//
// The file holds the ME-PIN in plain text, so it is created owner-only (0600 on POSIX systems)
// and replaced atomically on every write: a new exclusive file renamed over it
// (platform/privateini.h). A link at its name (one planted pointing nowhere yet, or at another
// file) is refused: it is neither read nor written through nor replaced. A read never creates
// the file.
class PasswordIni
{
public:
    static constexpr const char *kGroup = "Security";
    // "true" when auto entry of the ME-PIN is on; only that exact text means on.
    static constexpr const char *kAutoEntryKey = "isAutoEntryMePinStat";
    // The ME-PIN that auto entry sends, as typed.
    static constexpr const char *kPasswordKey = "PassWord";
    // "true" when the ME-PIN retry limit was reached; only read, never written here.
    static constexpr const char *kLimitTimesKey = "LimitTimes";

    // The file in the application directory as the paths seam reports it now.
    PasswordIni();

    // The process-wide object, made on the first call.
    static PasswordIni &instance();

    // The value of group/key as text, empty when the file or the key is absent. An empty group
    // or key gives a null string without touching the file.
    QString readValue(const QString &group, const QString &key) const;

    // Sets group/key to value and writes the file. False with an empty group or key (nothing
    // written), and when the file could not be created owner-only or written.
    bool writeValue(const QString &group, const QString &key, const QString &value) const;

    const QString &path() const { return filePath; }

private:
    QString filePath;
};
