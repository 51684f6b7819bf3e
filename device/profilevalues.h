#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include <optional>

// The device's data-connection profile (APN) and the one rule for the values that go into
// "at+mgop=profile,...", whatever their source: typed into the profile dialog, read back from
// the device, or restored from a settings backup. A profile that breaks the rule is never
// sent; one that the device holds always passes it, so that a backup of it can be restored.
namespace ProfileValues {

// The profile as the device and its set command carry it, fields 1 to 8.
struct ApnProfile
{
    int id = 1;       // profile number
    QString name;     // profile name
    QString apn;      // access point name
    QString user;     // user name
    QString password; // password
    int auth = 0;     // 0 NONE, 1 PAP, 2 CHAP
    int ipType = 2;   // 0 IPv4, 1 IPv6, 2 IPv4v6
    int sim = 1;      // 1 SIM1, 2 SIM2
};

// Longest values the device keeps, in characters.
constexpr int kNameMaxLength = 32;
constexpr int kApnMaxLength = 62;
constexpr int kUserMaxLength = 127;
constexpr int kPasswordMaxLength = 127;

// A character the four text fields may hold: any but a comma (it parts the command's
// parameters), a double quote (it opens a string the device would read to its end) and a
// control character (a line end ends the command, NUL cuts it, backspace edits it; C1 controls
// included). Letters of every script, blanks and all other punctuation ("+", "&", "_", ";",
// "\", "'") go through as they are: the parameters are not quoted, so nothing in them is an
// escape.
bool isTextChar(QChar c);

// The same set as a pattern for the dialog's typing validators (QRegExp syntax).
QString typingPattern();

// Each field's rule: its characters, its length, and no blank at its start or its end (the
// device drops blanks around an unquoted parameter, so such a value would not come back as
// it was). Name and APN are required (1 character at least); user name and password may be
// empty.
bool isValidName(const QString &name);
bool isValidApn(const QString &apn);
bool isValidUser(const QString &user);
bool isValidPassword(const QString &password);
// Profile number 0 to 255, authentication 0 to 2, IP type 0 to 2, SIM 1 or 2, and every text
// field valid.
bool isValid(const ApnProfile &profile);

// "at+mgop=profile,<id>,<name>,<apn>,<user>,<password>,<auth>,<ip type>,<sim>\r\n", the texts
// in UTF-8 as they are (the caller trims what the user typed); nullopt when the profile
// breaks its rule.
std::optional<QByteArray> profileCommand(const ApnProfile &profile);

} // namespace ProfileValues
