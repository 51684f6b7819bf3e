#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// Pure parsers of the answers about the device lock (ME-PIN) and the SIM-PIN locks. Each
// takes the answer bytes as SendAT returned them. Fields are read from the answer cut before
// its first "OK", with runs of white space made single blanks, split at every comma and each
// trimmed; a field the answer does not have reads as empty and matches nothing.
namespace Answers {

// The answer cut at "OK", simplified, split at commas, each field trimmed.
QList<QByteArray> lockFields(const QByteArray &answer);

// AT^DEVLOCK=1: "\r\n^DEVLOCK: 1,2,0,5\r\n\r\nOK\r\n" (facility, state, mode, attempts left).
struct MeLockAnswer
{
    int fieldCount = 0;
    // Field 1: '0' lock off, '1' lock on and waiting for the ME-PIN, '2' lock on and the
    // device unlocked; 0 when the field holds none of them or is missing.
    char state = 0;
    QByteArray attemptsField; // field 3 as printed, empty when missing
    // Field 3 as a whole number, nullopt when missing or not a number.
    std::optional<int> attemptsLeft;

    // The answer carries lock fields at all (an answer without a comma reports no lock).
    bool hasFields() const { return fieldCount >= 2; }
    bool lockOn() const { return state == '1' || state == '2'; }
    // Field 3 is exactly "0": no ME-PIN attempt is left.
    bool attemptsExhausted() const { return attemptsField == "0"; }
};
MeLockAnswer parseMeLock(const QByteArray &answer);

// AT^CPIN?: "\r\n^CPIN: SIM PIN,3,10,3,10,3\r\n\r\nOK\r\n" (code, attempts left for it, PUK
// attempts, PIN attempts, ...). Field 1 is empty when the SIM is ready; fields 2 and 3 give
// the PUK and PIN attempts left whatever the SIM waits for.
struct SimCodeAnswer
{
    enum class Code
    {
        Other,
        Ready,
        Pin,
        Puk
    };
    Code code = Code::Other;
    QByteArray attemptsField; // field 1, empty when missing
    QByteArray field2;        // field 2, empty when missing
    bool hasField2 = false;
    // Field 3: the SIM-PIN attempts left, nullopt when missing or not a number.
    std::optional<int> pinAttemptsLeft;

    // The SIM takes no PIN any more: it waits for its PUK, or reports no PIN attempt left.
    bool pinBlocked() const { return code == Code::Puk || pinAttemptsLeft == 0; }
};
SimCodeAnswer parseSimCode(const QByteArray &answer);

// Any answer: the device refused the command ("ERROR", "+CME ERROR: ...", "error"), as the
// channel decides a failed exchange. An empty answer (none came) is no refusal.
bool isRefusal(const QByteArray &answer);

// AT+CLCK="SC",2: "\r\n+CLCK: 1\r\n\r\nOK\r\n" is a lock that is on.
bool parseSimLockOn(const QByteArray &answer);

// AT+MGOP=autocpin: "\r\n+MGOP: autocpin,1\r\n\r\nOK\r\n" is the device's own SIM-PIN entry on.
bool parseAutoEntryOn(const QByteArray &answer);

// AT^SIMSLOT?: "\r\n^SIMSLOT: 1,1,0,0\r\n\r\nOK\r\n" (slot 1 present and in use, slot 2
// present and in use) gives the slot in use, 1 or 2, and 0 for none or an answer of fewer
// than four fields.
int parseActiveSimSlot(const QByteArray &answer);

} // namespace Answers
