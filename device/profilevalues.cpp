#include "device/profilevalues.h"

#include <cstring>

namespace ProfileValues {

namespace {

// The punctuation the user name and password may hold (with letters, digits and the blank).
constexpr const char *kUserPunctuation = "!#$()*.-/=@[]^_`{}|~ ";
// The profile name's: the same, with the apostrophe in place of the backquote.
constexpr const char *kNamePunctuation = "!#$()*.-/=@[]^_'{}|~ ";

bool isAsciiAlnum(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

bool isOneOf(QChar c, const char *set)
{
    const ushort u = c.unicode();
    return u > 0 && u < 0x80 && std::strchr(set, static_cast<char>(u)) != nullptr;
}

struct Range
{
    ushort first;
    ushort last;
};

// The Japanese scripts a profile name may hold. No surrogate, no control character and none
// of the ASCII range is among them.
constexpr Range kNameScripts[] = {
    {0x3000, 0x30ff}, // CJK symbols and punctuation, hiragana, katakana
    {0x3400, 0x4dbf}, // CJK ideographs, extension A
    {0x4e00, 0x9fff}, // CJK ideographs
    {0xf900, 0xfaff}, // CJK compatibility ideographs
    {0xff01, 0xff9f}, // full-width ASCII forms, half-width katakana
};

bool isNameScript(QChar c)
{
    for (const Range &range : kNameScripts) {
        if (c.unicode() >= range.first && c.unicode() <= range.last)
            return true;
    }
    return false;
}

bool allOf(const QString &text, bool (*allowed)(QChar))
{
    for (const QChar c : text) {
        if (!allowed(c))
            return false;
    }
    return true;
}

bool isValidText(const QString &text, int minLength, int maxLength, bool (*allowed)(QChar))
{
    return text.size() >= minLength && text.size() <= maxLength && allOf(text, allowed);
}

} // namespace

bool isApnChar(QChar c)
{
    return isAsciiAlnum(c) || c == QLatin1Char('.') || c == QLatin1Char('-');
}

bool isUserChar(QChar c)
{
    return isAsciiAlnum(c) || isOneOf(c, kUserPunctuation);
}

bool isNameChar(QChar c)
{
    return isAsciiAlnum(c) || isOneOf(c, kNamePunctuation) || isNameScript(c);
}

QString apnPattern()
{
    return QStringLiteral("[a-zA-Z0-9\\.\\-]+$");
}

QString userPattern()
{
    return QStringLiteral("[a-zA-Z0-9!#\\$\\(\\)\\*\\.\\-\\/=@\\[\\]\\^_`\\{\\}\\|~ ]+$");
}

QString namePattern()
{
    QString scripts;
    for (const Range &range : kNameScripts) {
        scripts += QStringLiteral("\\x%1-\\x%2")
                       .arg(range.first, 4, 16, QLatin1Char('0'))
                       .arg(range.last, 4, 16, QLatin1Char('0'));
    }
    return QStringLiteral("[a-zA-Z0-9!#\\$\\(\\)\\*\\.\\-\\/=@\\[\\]\\^_'\\{\\}\\|~ ") + scripts
           + QStringLiteral("]+$");
}

bool isValidName(const QString &name)
{
    return isValidText(name, 1, kNameMaxLength, isNameChar);
}

bool isValidApn(const QString &apn)
{
    return isValidText(apn, 1, kApnMaxLength, isApnChar);
}

bool isValidUser(const QString &user)
{
    return isValidText(user, 0, kUserMaxLength, isUserChar);
}

bool isValidPassword(const QString &password)
{
    return isValidText(password, 0, kPasswordMaxLength, isUserChar);
}

bool isValid(const ApnProfile &profile)
{
    return profile.id >= 0 && profile.id <= 255 && profile.auth >= 0 && profile.auth <= 2
           && profile.ipType >= 0 && profile.ipType <= 2 && (profile.sim == 1 || profile.sim == 2)
           && isValidName(profile.name) && isValidApn(profile.apn) && isValidUser(profile.user)
           && isValidPassword(profile.password);
}

std::optional<QByteArray> profileCommand(const ApnProfile &profile)
{
    if (!isValid(profile))
        return std::nullopt;
    QByteArray command = "at+mgop=profile,";
    command += QByteArray::number(profile.id) + ',';
    command += profile.name.toUtf8() + ',';
    command += profile.apn.toUtf8() + ',';
    command += profile.user.toUtf8() + ',';
    command += profile.password.toUtf8() + ',';
    command += QByteArray::number(profile.auth) + ',';
    command += QByteArray::number(profile.ipType) + ',';
    command += QByteArray::number(profile.sim) + "\r\n";
    return command;
}

} // namespace ProfileValues
