#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include <optional>

// The device's data-connection profile (APN) and the one rule for the values that go into
// "at+mgop=profile,...", whatever their source: typed into the profile dialog, read back from
// the device, or restored from a settings backup. A profile that breaks the rule is never
// sent.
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

// Longest values the device keeps.
constexpr int kNameMaxLength = 32;
constexpr int kApnMaxLength = 62;
constexpr int kUserMaxLength = 64;
constexpr int kPasswordMaxLength = 32;

// The characters each field may hold. None of them holds a comma, a double quote, a carriage
// return or a line feed, which would end or split the command's parameters.
//   APN:            a-z A-Z 0-9 . -
//   user, password: a-z A-Z 0-9 ! # $ ( ) * . - / = @ [ ] ^ _ ` { } | ~ and the blank
//   profile name:   as user and password, with the apostrophe in place of the backquote, and
//                   the Japanese scripts: CJK symbols and punctuation, hiragana and katakana
//                   (U+3000-U+30FF), CJK ideographs (U+3400-U+4DBF, U+4E00-U+9FFF,
//                   U+F900-U+FAFF) and the full-width and half-width forms (U+FF01-U+FF9F)
bool isApnChar(QChar c);
bool isUserChar(QChar c);
bool isNameChar(QChar c);

// The same sets as patterns for the dialog's typing validators (QRegExp syntax).
QString apnPattern();
QString userPattern();
QString namePattern();

// Each field's rule: its characters and its length. Name and APN are required (1 character
// at least); user name and password may be empty.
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
