/*
 * Parses device answers about SIM slots, network type, signal strength, the operator and network
 * settings into small result types. Most parsers split the answer with fields() from
 * device/answers.h and read a field by index only after checking the count. parseNetworkType and
 * parseIccid cut at OK themselves, and a few parsers split the raw answer at commas.
 * parseSignalLevel takes the radio mode from hcsqMode and maps the value to a level through
 * levelOf.
 */
#include "device/radioanswers.h"

#include "device/answers.h"
#include "device/signalvalues.h"

namespace Answers {

namespace {

// The reading of the signal value against its four thresholds: level 5 above the first, ...,
// level 1 at or below the fourth.
int levelOf(int value, const int (&thresholds)[4])
{
    // Example with the 4G thresholds {49, 34, 29, 24}: 40 is not above 49 but is above 34, so i is
    // 1 and the level is 4; 24 or less gives 1.
    for (int i = 0; i < 4; ++i) {
        if (value > thresholds[i])
            return 5 - i;
    }
    return 1;
}

} // namespace

std::optional<SimSlots> parseSimSlots(const QByteArray &answer)
{
    const QList<QByteArray> f = fields(answer);
    if (f.size() < 4)
        return std::nullopt;
    SimSlots found;
    // Field 0 still carries the "^SIMSLOT: " prefix, so it is searched rather than compared. When
    // both slots are present and both are marked in use, slot 1 wins.
    if (f.at(0).contains('1') && f.at(2) == "1") {
        found.count = 2;
        found.primaryKnown = true;
        if (f.at(1) == "1")
            found.activeSlot = 1;
        else if (f.at(3) == "1")
            found.activeSlot = 2;
        found.primarySlot = found.activeSlot;
        // Both SIMs are present but neither is in use, so this counts as a SIM error.
        found.simError = found.activeSlot == 0;
        return found;
    }
    if (f.at(0).contains('1') && f.at(2) == "0") {
        found.count = 1;
        found.activeSlot = f.at(1) == "1" ? 1 : 0;
    } else if (f.at(0).contains('0') && f.at(2) == "1") {
        found.count = 1;
        found.activeSlot = f.at(3) == "1" ? 2 : 0;
    } else {
        // No slot holds a SIM, or field 0 shows neither digit.
        return std::nullopt;
    }
    found.simError = found.activeSlot == 0;
    return found;
}

NetworkType parseNetworkType(const QByteArray &answer)
{
    const QByteArray cut = cutAtOk(answer);
    // With no colon, indexOf gives -1, so the whole cut answer is split.
    const QList<QByteArray> f = cut.mid(cut.indexOf(':') + 1).trimmed().split(',');
    NetworkType type;
    if (f.size() < 7)
        return type;
    type.roaming = f.at(2) == "1";
    const QByteArray &mode = f.at(6);
    // LTE is tested before 5G, and a mode holding neither leaves the picture unchanged. In the
    // header's example, "\"LTE\"" in field 6 gives FourG.
    if (f.at(0) != "2" || mode.contains("NO SERVICE"))
        type.picture = NetworkPicture::Blank;
    else if (mode.contains("LTE"))
        type.picture = NetworkPicture::FourG;
    else if (mode.contains("5G"))
        type.picture = NetworkPicture::FiveG;
    return type;
}

SignalLevel parseSignalLevel(const QByteArray &answer)
{
    static const int kFourG[4] = {49, 34, 29, 24};
    static const int kStandalone[4] = {65, 50, 45, 40};
    const QList<QByteArray> f = fields(answer);
    SignalLevel signal;
    const std::optional<RadioMode> mode = hcsqMode(f);
    if (!mode)
        return signal;
    // LTE and non-standalone read field 5 against kFourG; standalone reads field 4 against
    // kStandalone, where a value of 55 gives level 4.
    int index = 5;
    const int(*thresholds)[4] = &kFourG;
    switch (*mode) {
    case RadioMode::NoService:
        signal.kind = SignalLevel::Kind::OutOfRange;
        return signal;
    case RadioMode::Nr5gSa:
        index = 4;
        thresholds = &kStandalone;
        break;
    case RadioMode::Lte:
    case RadioMode::Nr5gNsa:
        break;
    }
    // A short answer has no value to show: the picture stays as it is.
    if (index >= f.size())
        return signal;
    signal.kind = SignalLevel::Kind::Level;
    signal.level = levelOf(f.at(index).toInt(), *thresholds);
    return signal;
}

std::optional<QByteArray> parseOperatorField(const QByteArray &answer)
{
    const int at = answer.indexOf("cops:");
    const QList<QByteArray> f = fields(at < 0 ? answer : answer.mid(at));
    if (f.size() < 3)
        return std::nullopt;
    // The quotes only frame the name.
    QByteArray name = f.at(2);
    name.replace("\"", "");
    return name;
}

std::optional<QString> operatorFromPlmn(const QString &oper)
{
    const auto containsAny = [&oper](std::initializer_list<const char *> codes) {
        for (const char *code : codes) {
            if (oper.contains(QLatin1String(code)))
                return true;
        }
        return false;
    };
    // These are substring tests, so a code inside a longer text matches too; Ymobile is tried
    // before KDDI.
    if (containsAny({"44000", "440 00", "44 000"}))
        return QStringLiteral("Ymobile");
    if (containsAny(
            {"44050", "440 50", "44051", "440 51", "44052", "440 52", "44054", "440 54", "KDDI"}))
        return QStringLiteral("KDDI");
    return std::nullopt;
}

std::optional<int> parseNetworkModeIndex(const QByteArray &answer)
{
    const QList<QByteArray> f = answer.split(',');
    if (f.size() < 2)
        return std::nullopt;
    const QByteArray &mode = f.at(1);
    // Field 1 still holds the rest of the answer ("3\r\n\r\nOK\r\n"), so digits are searched. 0 is
    // tried first, then 2, then 3.
    if (mode.contains('0'))
        return 0;
    if (mode.contains('2'))
        return 2;
    if (mode.contains('3'))
        return 1;
    return std::nullopt;
}

std::optional<int> parseRouterMode(const QByteArray &answer)
{
    const QList<QByteArray> f = answer.split(',');
    if (f.size() < 2)
        return std::nullopt;
    // A '1' anywhere in field 1 gives 0; anything else gives 1.
    return f.at(1).contains('1') ? 0 : 1;
}

std::optional<SubnetSetting> parseSubnetSetting(const QByteArray &answer)
{
    const QList<QByteArray> f = fields(answer);
    if (f.size() < 2)
        return std::nullopt;
    SubnetSetting setting;
    // Static mode needs its mask field; without it the answer is rejected rather than given an
    // empty mask.
    if (f.at(1) == "3") {
        if (f.size() < 3)
            return std::nullopt;
        QByteArray mask = f.at(2);
        mask.replace('"', QByteArray());
        setting.index = 2;
        setting.mask = QString::fromLatin1(mask);
        return setting;
    }
    if (f.at(1) == "1")
        return setting;
    if (f.at(1) == "2") {
        setting.index = 1;
        return setting;
    }
    return std::nullopt;
}

QList<QByteArray> parseSimManagementFields(const QByteArray &answer)
{
    return fields(answer);
}

bool parseAutoSwitchOn(const QByteArray &answer)
{
    const QList<QByteArray> f = fields(answer);
    return f.size() > 2 && f.at(2) == "enable";
}

bool parseHasDialupProfile(const QByteArray &answer)
{
    const QList<QByteArray> lines = answer.trimmed().split('\n');
    return lines.size() > 1 && !lines.at(1).contains('0');
}

} // namespace Answers

namespace Answers {

std::optional<SimSlotsPresent> parseSimSlotsPresent(const QByteArray &answer)
{
    const QList<QByteArray> f = fields(answer);
    if (f.size() < 4)
        return std::nullopt;
    // Field 0 still carries the prefix: "^SIMSLOT: 1".
    const QByteArray first = f.at(0).mid(f.at(0).indexOf(':') + 1).trimmed();
    return SimSlotsPresent{first == "1", f.at(2).trimmed() == "1"};
}

std::optional<QByteArray> parseIccid(const QByteArray &answer)
{
    const QByteArray cut = cutAtOk(answer);
    const int at = cut.indexOf("^ICCID:");
    if (at < 0)
        return std::nullopt;
    // Seven is the length of "^ICCID:", and the number ends at the first CR.
    QByteArray number = cut.mid(at + 7);
    const int end = number.indexOf('\r');
    if (end >= 0)
        number.truncate(end);
    number = number.trimmed();
    // Example: "8981100012345678901" has 19 digits, inside the 10 to 22 range, so it passes.
    if (number.size() < 10 || number.size() > 22)
        return std::nullopt;
    for (const char c : number) {
        if (!(c >= '0' && c <= '9') && c != 'F' && c != 'f')
            return std::nullopt;
    }
    return number;
}

} // namespace Answers
