#include "device/answers.h"

namespace Answers {

QByteArray cutAtOk(const QByteArray &answer)
{
    const int ok = answer.indexOf("OK");
    return ok < 0 ? answer : answer.left(ok);
}

QList<QByteArray> fields(const QByteArray &answer)
{
    return cutAtOk(answer).trimmed().split(',');
}

std::optional<QByteArray> parsePhoneNumber(const QByteArray &answer)
{
    const QList<QByteArray> f = fields(answer);
    if (f.size() < 2)
        return std::nullopt;
    QByteArray number = f.at(1).mid(1);
    number.replace('"', '\r');
    return number;
}

std::optional<ImeiAnswer> parseImei(const QByteArray &answer)
{
    const QList<QByteArray> lines = answer.trimmed().split('\n');
    if (lines.size() < 2)
        return std::nullopt;
    ImeiAnswer result;
    result.firstLine = lines.at(0).trimmed();
    // The echoed line ends in "\r" like every other: the IMEI after it is trimmed as well, so
    // that it matches the identifier the system's interface list prints.
    result.imei = result.firstLine == "AT+GSN" ? lines.at(1).trimmed() : result.firstLine;
    return result;
}

std::optional<ConnectionStatus> parseConnectStatus(const QByteArray &answer)
{
    const QList<QByteArray> f = fields(answer);
    if (f.size() < 4)
        return std::nullopt;
    ConnectionStatus status;
    status.stateField = f.at(1);
    const QByteArray &reason = f.at(2);
    const QByteArray &code = f.at(3);
    if (status.stateField.contains('0'))
        status.state = ConnState::Disconnected;
    else if (status.stateField.contains('1'))
        status.state = ConnState::Connected;
    else
        status.state = ConnState::Connecting;

    // Reasons 6 and 7 always name the code shown, "0" meaning none; for the others a code
    // of "0" leaves the last one on screen.
    if (reason == "6" || reason == "7") {
        status.errorSet = true;
        status.error = code == "0" ? QByteArray() : code;
    } else if (code != "0") {
        status.errorSet = true;
        status.error = code;
    }
    return status;
}

std::optional<int> parseEthStatus(const QByteArray &answer)
{
    const QList<QByteArray> f = fields(answer);
    if (f.size() < 2)
        return std::nullopt;
    bool ok = false;
    const int value = f.at(1).toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

SimState parseSimState(const QByteArray &answer)
{
    if (answer.contains("READY"))
        return SimState::Ready;
    if (answer.contains("SIM PIN"))
        return SimState::PinRequired;
    if (answer.contains("SIM PUK"))
        return SimState::PukRequired;
    return SimState::Unknown;
}

std::optional<QByteArray> parseVersion(const QByteArray &answer)
{
    static const QByteArray revision = "Revision:";
    const int r = answer.indexOf(revision);
    const int i = answer.indexOf("IMEI:");
    if (r < 0 || i < r + revision.size())
        return std::nullopt;
    const int from = r + revision.size();
    return answer.mid(from, i - from).trimmed();
}

std::optional<NetModeAnswer> parseNetMode(const QByteArray &answer)
{
    const QList<QByteArray> f = fields(answer);
    if (f.size() < 2)
        return std::nullopt;
    NetModeAnswer result;
    result.field = f.at(1);
    if (result.field.contains('0'))
        result.mode = DeviceMode::Router;
    else if (result.field.contains('1'))
        result.mode = DeviceMode::Modem;
    return result;
}

std::optional<int> parseTemperature(const QByteArray &answer)
{
    static const QByteArray marker = "\"modem-skin-usr\",";
    const int at = answer.indexOf(marker);
    if (at < 0)
        return std::nullopt;
    QByteArray value = answer.mid(at + marker.size());
    const int end = value.indexOf("\r\n");
    if (end >= 0)
        value.truncate(end);
    value.replace('"', ' ');
    bool ok = false;
    const int degrees = value.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return degrees;
}

std::optional<TempWarning> parseTempWarnLevel(const QByteArray &answer)
{
    const QList<QByteArray> f = fields(answer);
    if (f.size() != 2)
        return std::nullopt;
    const QByteArray &level = f.at(1);
    if (level == "0")
        return TempWarning::Normal;
    if (level == "1")
        return TempWarning::Caution;
    if (level == "2")
        return TempWarning::Warning;
    return TempWarning::Other;
}

std::optional<UsbPowerAnswer> parseUsbPower(const QByteArray &answer)
{
    const QList<QByteArray> f = fields(answer);
    if (f.size() < 2)
        return std::nullopt;
    const QByteArray &field = f.at(1);
    UsbPowerAnswer result;
    bool ok = false;
    result.value = field.toShort(&ok, 10);
    if (!ok)
        result.value = 0;
    if (field == "90")
        result.powerClass = PowerClass::LowPowerHost;
    else if (field == "1")
        result.powerClass = PowerClass::Main4_5W;
    else if (field == "2")
        result.powerClass = PowerClass::Usb7_5W;
    return result;
}

std::optional<bool> parseUsbTypeIsSub(const QByteArray &answer)
{
    const QList<QByteArray> f = fields(answer);
    if (f.size() < 2)
        return std::nullopt;
    return f.at(1).contains("sub");
}

std::optional<QByteArray> parseErrorReport(const QByteArray &answer)
{
    const QByteArray text = cutAtOk(answer).trimmed();
    const int colon = text.indexOf(':');
    if (colon < 0)
        return std::nullopt;
    return text.mid(colon + 1);
}

} // namespace Answers
