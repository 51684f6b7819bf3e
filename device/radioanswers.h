#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Pure parsers of the answers about the SIM slots, the radio and the network settings. Each
// takes the answer bytes as SendAT returned them; a field the answer does not have is never
// read: the parser reports "unrecognised" (nullopt, or a kind that changes nothing).
namespace Answers {

// AT^SIMSLOT?: "\r\n^SIMSLOT: 1,1,0,0\r\n\r\nOK\r\n" (slot 1 present, slot 1 in use, slot 2
// present, slot 2 in use).
struct SimSlots
{
    int count = 0;             // usable slots: 0, 1, 2
    int activeSlot = 0;        // slot in use: 1, 2, 0 for none
    int primarySlot = 0;       // with both slots holding a SIM: the slot in use
    bool simError = false;     // a SIM is present but none is in use
    bool primaryKnown = false; // primarySlot was read (both slots hold a SIM)
};
// nullopt with fewer than four fields or a combination that names no SIM: the caller keeps
// what it knew and counts no SIM.
std::optional<SimSlots> parseSimSlots(const QByteArray &answer);

// AT^SYSINFOEX: "\r\n^SYSINFOEX: 2,3,0,1,,6,\"LTE\",101,\"LTE\"\r\n\r\nOK\r\n"; after the colon
// field 0 is the service state (2 valid), field 2 roaming, field 6 the system mode name.
enum class NetworkPicture
{
    Unchanged,
    Blank,
    FourG,
    FiveG
};
struct NetworkType
{
    bool roaming = false;
    NetworkPicture picture = NetworkPicture::Unchanged;
};
// With fewer than seven fields: not roaming, picture unchanged.
NetworkType parseNetworkType(const QByteArray &answer);

// AT^HCSQ?: LTE "^HCSQ: 0,1,\"LTE\",<rssi>,<sinr>,<rsrp>,<rsrq>" (field 5 on a 0-97 scale),
// NR5G standalone "^HCSQ: 0,1,\"NR5G\",<sinr>,<rsrp>,<rsrq>" (field 4, 0-127), NR5G
// non-standalone with more than seven fields (field 5), "^HCSQ: 0,0,\"NOSERVICE\"": the mode as
// hcsqMode() (device/signalvalues.h) decides it, the same rule the signal values follow.
struct SignalLevel
{
    enum class Kind
    {
        Unchanged,  // an answer the reader does not know, or one without the value's field
        OutOfRange, // no service
        Level       // level 1 to 5
    };
    Kind kind = Kind::Unchanged;
    int level = 0;
};
SignalLevel parseSignalLevel(const QByteArray &answer);

// AT+COPS?: "\r\n+COPS: 0,2,\"44010\",7\r\n\r\nOK\r\n". The answer is read from its first
// "cops:" on (lower case, so the device's "+COPS:" is not found and the whole answer is read);
// field 2 without its double quotes ("44010"), the name as the label shows it. nullopt with
// fewer than three fields.
std::optional<QByteArray> parseOperatorField(const QByteArray &answer);

// The operators named by their network code rather than by the device: "Ymobile" for
// 440 00, "KDDI" for 440 50-52 and 54 (or a name holding "KDDI"); nullopt for any other.
std::optional<QString> operatorFromPlmn(const QString &oper);

// at+mgop=mododr: "\r\n+MGOP: mododr,3\r\n\r\nOK\r\n"; the whole answer split at commas.
// Gives the combo index: 0 Auto (0), 1 5G Only (3), 2 4G Only (2); nullopt when unrecognised.
std::optional<int> parseNetworkModeIndex(const QByteArray &answer);

// AT+MGOP=usbnetmod: "\r\n+MGOP: usbnetmod,0\r\n\r\nOK\r\n"; the whole answer split at commas.
// 1 Router, 0 USB modem; nullopt with fewer than two fields.
std::optional<int> parseRouterMode(const QByteArray &answer);

// AT^MAPCFG=wwan_subnet_mask: "\r\n^MAPCFG: wwan_subnet_mask,3,\"255.255.255.0\"\r\n\r\nOK"
// gives the combo index (0 Dynamic for 1, 1 Dynamic with ABC for 2, 2 Static for 3) and, for
// static, the mask without quotes. nullopt for any other mode or a missing field.
struct SubnetSetting
{
    int index = 0;
    QString mask;
};
std::optional<SubnetSetting> parseSubnetSetting(const QByteArray &answer);

// at+mgop=simmgt: "\r\n+MGOP: simmgt,1,disable,3,disable,-100,8.8.8.8,3,1,disable,1\r\n..."
// cut at OK, trimmed, split at commas: 11 fields when complete (field 0 the prefix).
QList<QByteArray> parseSimManagementFields(const QByteArray &answer);
// Field 2 is "enable" (automatic SIM switching on); false for a shorter answer.
bool parseAutoSwitchOn(const QByteArray &answer);

// AT+mgop= dbget,dialup_profile_default_<n>: "\r\n+MGOP: dbget\r\ndialup_profile_default_1,1
// \r\n\r\nOK\r\n". False (no profile) when line 1 holds "0" or is missing.
bool parseHasDialupProfile(const QByteArray &answer);

} // namespace Answers

namespace Answers {

// AT^SIMSLOT?: "\r\n^SIMSLOT: 1,1,0,0\r\n\r\nOK\r\n": whether each slot holds a SIM (fields
// 0 and 2 are "1"). nullopt with fewer than four fields.
struct SimSlotsPresent
{
    bool slot1 = false;
    bool slot2 = false;
};
std::optional<SimSlotsPresent> parseSimSlotsPresent(const QByteArray &answer);

// AT^ICCID?: "\r\n^ICCID: 8981100012345678901\r\n\r\nOK\r\n" gives the card's number
// (digits, and the letter F a card may pad with). nullopt for an error or any other text.
std::optional<QByteArray> parseIccid(const QByteArray &answer);

} // namespace Answers
