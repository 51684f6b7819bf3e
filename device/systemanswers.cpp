/*
 * Turns answer bytes from the device into values: each one-value setting goes through settingValue
 * and a single-character test, the firmware answer is cut between its labels, and the APN profile
 * is split at commas after finalOkAt has cut off the closing result. Every parser gives nullopt
 * rather than a guess when a field it needs is missing or empty.
 */
#include "device/systemanswers.h"

#include "device/answers.h"

#include <QList>

namespace Answers {

namespace {

// Field 1 of a one-value setting answer, cut at OK and trimmed; nullopt when it is missing
// or empty.
std::optional<QByteArray> settingValue(const QByteArray &answer)
{
    // In the header's examples field 1 is the value after the setting's name, "1" in "+MGOP:
    // autoins,1"; an answer that holds only the name gives nullopt.
    const QList<QByteArray> f = fields(answer);
    if (f.size() < 2 || f.at(1).trimmed().isEmpty())
        return std::nullopt;
    return f.at(1).trimmed();
}

// The final result "OK" of an answer: the last "OK" that fills a line of its own; -1 when
// there is none (the text is a command, not an answer).
int finalOkAt(const QByteArray &text)
{
    // Searched backwards so that the closing result wins over any earlier "OK": in "\r\n+MGOP:
    // profile,1,OKNET,...\r\n\r\nOK\r\n" the "OK" of OKNET follows a comma and is skipped.
    int at = text.lastIndexOf("OK");
    while (at >= 0) {
        const bool lineStart = at == 0 || text.at(at - 1) == '\n' || text.at(at - 1) == '\r';
        const int after = at + 2;
        const bool lineEnd =
            after == text.size() || text.at(after) == '\r' || text.at(after) == '\n';
        if (lineStart && lineEnd)
            return at;
        // Stops at position 0 instead of searching from -1, which QByteArray reads as a search
        // from the end, so the loop would never finish.
        at = at == 0 ? -1 : text.lastIndexOf("OK", at - 1);
    }
    return -1;
}

} // namespace

std::optional<FirmwareInfo> parseFirmwareInfo(const QByteArray &answer)
{
    static const QByteArray kRevision = "Revision:";
    static const QByteArray kImei = "IMEI:";
    static const QByteArray kCapabilities = "+GCAP:";
    const int revisionAt = answer.indexOf(kRevision);
    if (revisionAt < 0)
        return std::nullopt;
    const int from = revisionAt + kRevision.size();
    // Searched only after the revision, so an "IMEI:" earlier in the answer is never taken as the
    // revision's end.
    const int imeiAt = answer.indexOf(kImei, from);
    if (imeiAt < 0)
        return std::nullopt;

    FirmwareInfo info;
    info.revision = answer.mid(from, imeiAt - from).trimmed();
    const int imeiFrom = imeiAt + kImei.size();
    int imeiEnd = answer.indexOf(kCapabilities, imeiFrom);
    // Without "+GCAP:" the IMEI runs to the end of its line, or to the end of the answer when no
    // newline follows.
    if (imeiEnd < 0)
        imeiEnd = answer.indexOf('\n', imeiFrom);
    info.imei = imeiEnd < 0 ? answer.mid(imeiFrom).trimmed()
                            : answer.mid(imeiFrom, imeiEnd - imeiFrom).trimmed();
    info.version = paddedVersion(info.revision);
    return info;
}

QByteArray paddedVersion(const QByteArray &revision)
{
    QByteArray plain = revision;
    plain.replace("v", "");
    QList<QByteArray> parts = plain.split('.');
    for (QByteArray &part : parts) {
        // An empty part, as between two dots, also gets a "0".
        if (part.size() < 2)
            part.prepend('0');
    }
    return parts.join('.');
}

std::optional<bool> parseSettingOn(const QByteArray &answer)
{
    const auto value = settingValue(answer);
    if (!value)
        return std::nullopt;
    return !value->contains('0');
}

std::optional<bool> parseTempClassA(const QByteArray &answer)
{
    const auto value = settingValue(answer);
    if (!value)
        return std::nullopt;
    return value->contains('a');
}

std::optional<bool> parseBridgeOn(const QByteArray &answer)
{
    const auto value = settingValue(answer);
    if (!value)
        return std::nullopt;
    return value->contains('1');
}

std::optional<bool> parseModemMode(const QByteArray &answer)
{
    const auto value = settingValue(answer);
    if (!value)
        return std::nullopt;
    return value->contains('1');
}

std::optional<ProfileValues::ApnProfile> parseProfile(const QByteArray &answer)
{
    const int ok = finalOkAt(answer);
    // With no final OK (the set command the dialog sent) the whole text is split; field 0, the
    // command or "+MGOP: profile", is never read.
    const QByteArray record = (ok < 0 ? answer : answer.left(ok)).trimmed();
    const QList<QByteArray> f = record.split(',');
    if (f.size() < 9)
        return std::nullopt;

    ProfileValues::ApnProfile profile;
    bool number = false;
    profile.id = f.at(1).trimmed().toInt(&number, 10);
    if (!number)
        return std::nullopt;
    profile.name = QString::fromUtf8(f.at(2));
    profile.apn = QString::fromUtf8(f.at(3));
    profile.user = QString::fromUtf8(f.at(4));
    profile.password = QString::fromUtf8(f.at(5));

    const QByteArray auth = f.at(6).trimmed();
    profile.auth = auth == "0" ? 0 : auth == "1" ? 1 : 2;
    const QByteArray ipType = f.at(7).trimmed();
    profile.ipType = ipType == "0" ? 0 : ipType == "1" ? 1 : 2;
    const QByteArray &sim = f.at(8);
    profile.sim = sim.contains('1') ? 1 : sim.contains('2') ? 2 : 1;
    return profile;
}

} // namespace Answers
