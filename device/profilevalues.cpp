/*
 * Validates APN profile fields and builds the profile set command from them. isValidText applies
 * the length, UTF-16 validity, edge-blank and per-character rules through isTextChar, and the four
 * field checks fix each field's length. isValid adds the numeric ranges, and profileCommand builds
 * nothing unless isValid passes.
 */
#include "device/profilevalues.h"

namespace ProfileValues {

namespace {

bool isValidText(const QString &text, int minLength, int maxLength)
{
    if (text.size() < minLength || text.size() > maxLength || !text.isValidUtf16())
        return false;
    // Only the space character counts as a blank here; an empty user name or password skips this
    // check.
    if (!text.isEmpty() && (text.front() == QLatin1Char(' ') || text.back() == QLatin1Char(' ')))
        return false;
    for (const QChar c : text) {
        if (!isTextChar(c))
            return false;
    }
    return true;
}

} // namespace

bool isTextChar(QChar c)
{
    // Other_Control is category Cc, the same set that typingPattern spells out as code-point
    // ranges.
    return c != QLatin1Char(',') && c != QLatin1Char('"') && c.category() != QChar::Other_Control;
}

QString typingPattern()
{
    // C0 controls, DEL and the C1 controls are the characters of category Cc.
    return QStringLiteral("[^,\"\\x0000-\\x001f\\x007f-\\x009f]+$");
}

bool isValidName(const QString &name)
{
    return isValidText(name, 1, kNameMaxLength);
}

bool isValidApn(const QString &apn)
{
    return isValidText(apn, 1, kApnMaxLength);
}

bool isValidUser(const QString &user)
{
    return isValidText(user, 0, kUserMaxLength);
}

bool isValidPassword(const QString &password)
{
    return isValidText(password, 0, kPasswordMaxLength);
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
    // The fields go in unquoted, in the struct's order; isValid has already kept commas, quotes
    // and control characters out of the texts.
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
