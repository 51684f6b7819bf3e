#pragma once

#include <QString>

// What a session of the support bundle's tests uses and the bundle must never hold: an 8-digit
// SIM PIN, the ME-PIN, the APN's user and password, and the device's IMEI, ICCID and phone
// number (all of them given to the simulator, so that the program meets them as a user's).
namespace sessionsecrets {

inline const QString kSimPin = QStringLiteral("97531864");
inline const QString kMePin = QStringLiteral("583920");
inline const QString kApnUser = QStringLiteral("apnuser77");
inline const QString kApnPassword = QStringLiteral("S3cretApnPw");
inline const QString kImei = QStringLiteral("490154203237518");
inline const QString kIccid = QStringLiteral("8981100055566677788");
inline const QString kPhone = QStringLiteral("+819087654321");

} // namespace sessionsecrets
