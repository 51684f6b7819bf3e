/*
 * Checks the network values that go into AT commands and builds the SIM-management and subnet-mask
 * commands from them. isNumberIn and isSwitchWord test single fields, isValidIpv4 builds on
 * isNumberIn, and isValidSubnetMask builds on isValidIpv4. Each command builder runs the values it
 * will send through these checks first and returns nullopt instead of a command when one fails.
 */
#include "device/networkvalues.h"

#include <QStringList>

namespace NetworkValues {

namespace {

// A whole decimal number of ASCII digits (a leading minus allowed when negative is true)
// within [low, high], written without a leading zero or plus sign.
bool isNumberIn(const QString &text, int low, int high, bool negative = false)
{
    // Only the digits are checked below, but toInt reads the whole text, so "-75" checks "75" and
    // yields -75. The four-digit cap keeps the value at most 9999. "-075" and "007" fail on the
    // leading zero, while "0" passes.
    const QString digits = negative && text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
    if (digits.isEmpty() || digits.size() > 4 || (digits.size() > 1 && digits.at(0) == '0'))
        return false;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    const int value = text.toInt();
    return value >= low && value <= high;
}

bool isSwitchWord(const QString &text)
{
    return text == QLatin1String("enable") || text == QLatin1String("disable");
}

} // namespace

bool isValidIpv4(const QString &text)
{
    if (text.count(QLatin1Char('.')) != 3)
        return false;
    const QStringList parts = text.split(QLatin1Char('.'));
    for (const QString &part : parts) {
        if (!isNumberIn(part, 0, 255))
            return false;
    }
    return true;
}

bool isValidSubnetMask(const QString &text)
{
    if (!isValidIpv4(text))
        return false;
    quint32 bits = 0;
    for (const QString &part : text.split(QLatin1Char('.')))
        bits = (bits << 8) | quint32(part.toUInt());
    // An all-zero mask would pass the test below, because its inverse 0xFFFFFFFF plus one wraps to
    // 0.
    if (bits == 0)
        return false;
    // Ones first: the inverted mask plus one is a power of two.
    const quint32 inverted = ~bits;
    return (inverted & (inverted + 1)) == 0;
}

std::optional<QByteArray> simManagementCommand(const SimPolicy &policy)
{
    if (policy.primary != QLatin1String("1") && policy.primary != QLatin1String("2"))
        return std::nullopt;
    if (!isSwitchWord(policy.autoSwitch))
        return std::nullopt;
    QByteArray command =
        "at+mgop=simmgt," + policy.primary.toLatin1() + "," + policy.autoSwitch.toLatin1();
    if (policy.autoSwitch != QLatin1String("disable")) {
        const bool thresholdOk = isNumberIn(policy.thresholdDbm, -130, -70, true)
                                 && policy.thresholdDbm.toInt() % 5 == 0;
        if (!isNumberIn(policy.registryMinutes, 3, 10) || !isSwitchWord(policy.signalJudgement)
            || !thresholdOk || !isValidIpv4(policy.checkAddress)
            || !isNumberIn(policy.pingCount, 1, 20) || !isNumberIn(policy.cycleMinutes, 1, 5)
            || !isSwitchWord(policy.connectTimeMonitoring)
            || !isNumberIn(policy.connectHours, 1, 120)) {
            return std::nullopt;
        }
        for (const QString *value :
             {&policy.registryMinutes, &policy.signalJudgement, &policy.thresholdDbm,
              &policy.checkAddress, &policy.pingCount, &policy.cycleMinutes,
              &policy.connectTimeMonitoring, &policy.connectHours}) {
            command += ',' + value->toLatin1();
        }
    }
    return command + "\r\n";
}

std::optional<QByteArray> subnetCommand(int mode, const QString &mask)
{
    // Modes 1 and 2 carry no mask, so mask is not looked at for them.
    if (mode == 1 || mode == 2)
        return "AT^MAPCFG=wwan_subnet_mask," + QByteArray::number(mode) + "\r\n";
    if (mode == 3 && isValidSubnetMask(mask))
        return "AT^MAPCFG=wwan_subnet_mask,3," + mask.toLatin1() + "\r\n";
    return std::nullopt;
}

} // namespace NetworkValues
