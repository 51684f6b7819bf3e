#pragma once

#include <QByteArray>
#include <QString>

// What the Security page's files (the page, its SIM-PIN side, its half of a settings restore
// and the start-up PIN dialog) send and keep alike.
namespace lockcommands {

// The device's own entry of the SIM PIN: asked, switched on, switched off.
inline constexpr char kAutoEntryQuery[] = "AT+MGOP=autocpin\r\n";
inline constexpr char kAutoEntryOn[] = "AT+MGOP=autocpin,1\r\n";
inline constexpr char kAutoEntryOff[] = "AT+MGOP=autocpin,0\r\n";
// The SIM slot in use.
inline constexpr char kSlotQuery[] = "AT^SIMSLOT?\r\n";

// The values of the ME-PIN auto entry in password.ini (PasswordIni::kAutoEntryKey).
inline const QString kTrue = QStringLiteral("true");
inline const QString kFalse = QStringLiteral("false");

// A code between double quotes, as the device's commands take it. Only codes that passed
// the rule of device/pincodes.h come here: ASCII digits, nothing that could end the quote.
inline QByteArray quoted(const QString &code)
{
    return '"' + code.toLatin1() + '"';
}

} // namespace lockcommands
