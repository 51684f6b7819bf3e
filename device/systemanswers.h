#pragma once

#include "device/profilevalues.h"

#include <QByteArray>

#include <optional>

// Pure parsers of the answers about the device's own settings and its APN profile. Each takes
// the answer bytes as SendAT returned them; a field the answer does not have, or an empty one,
// is never read: the parser gives nullopt and the page keeps what it showed.
namespace Answers {

struct FirmwareInfo
{
    QByteArray revision; // as the device prints it: "v1.1.0"
    QByteArray version;  // without its letters v, every part two digits at least: "01.01.00"
    QByteArray imei;
};
// ati: "\r\nManufacturer: VARL\r\nModel: KTR-70HB\r\nRevision: v1.1.0\r\nIMEI: 356789012345675
// \r\n+GCAP: +CGSM\r\n\r\nOK\r\n". The revision is the text between "Revision:" and "IMEI:",
// the IMEI the text between "IMEI:" and "+GCAP:" (its line when "+GCAP:" is missing), both
// trimmed. nullopt without "Revision:" followed by "IMEI:".
std::optional<FirmwareInfo> parseFirmwareInfo(const QByteArray &answer);

// "v1.0.1" gives "01.00.01": every letter v dropped, each part between the dots shorter than
// two characters led by a "0"; longer parts stay as they are ("v12.3.100" gives "12.03.100").
QByteArray paddedVersion(const QByteArray &revision);

// at+mgop=autoins / at+mgop=autoupd: "\r\n+MGOP: autoins,1\r\n\r\nOK\r\n". On (true) when
// field 1 holds no "0".
std::optional<bool> parseSettingOn(const QByteArray &answer);

// at+mgop=tempclass: "\r\n+MGOP: tempclass,a\r\n\r\nOK\r\n". Class A (true) when field 1
// holds an "a", else class B.
std::optional<bool> parseTempClassA(const QByteArray &answer);

// at+mgop=bridgemod: "\r\n+MGOP: bridgemod,0\r\n\r\nOK\r\n". On (true) when field 1 holds a
// "1".
std::optional<bool> parseBridgeOn(const QByteArray &answer);

// AT+MGOP=usbnetmod: "\r\n+MGOP: usbnetmod,1\r\n\r\nOK\r\n". USB modem (true) when field 1
// holds a "1", router for any other value ("0").
std::optional<bool> parseModemMode(const QByteArray &answer);

// at+mgop=profile: "\r\n+MGOP: profile,1,internet,internet.example.jp,,,0,2,1\r\n\r\nOK\r\n";
// also the set command the profile dialog sent last,
// "at+mgop=profile,1,internet,internet.example.jp,,,0,2,2\r\n": the fields stand at the same
// places. The text is cut before its final result (an "OK" on a line of its own, so that a
// name holding "OK" stays whole), trimmed and split at ","; nine fields at least. Field 6
// "0" NONE, "1" PAP, anything else CHAP; field 7 "0" IPv4, "1" IPv6, anything else IPv4v6;
// field 8 SIM1 when it holds a "1", else SIM2 when it holds a "2", else SIM1. nullopt with
// fewer fields or a profile number that is not a number.
std::optional<ProfileValues::ApnProfile> parseProfile(const QByteArray &answer);

} // namespace Answers
