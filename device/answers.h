#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// Pure parsers of the device's answers. Each takes the answer bytes as SendAT returned them
// and gives a small value; none touches a widget, a log or the port. An answer that does not
// hold what a parser reads gives std::nullopt, never a read past the field list.
namespace Answers {

// The part of an answer before its first "OK" (the whole answer when there is none).
QByteArray cutAtOk(const QByteArray &answer);
// Cut at OK, trimmed, split at every comma; field 0 carries the answer's prefix.
QList<QByteArray> fields(const QByteArray &answer);

// AT+CNUM: "\r\n+CNUM: ,\"+819012345678\",145\r\n\r\nOK\r\n" gives "+819012345678\r"
// (the opening quote dropped, the closing one turned into a carriage return).
std::optional<QByteArray> parsePhoneNumber(const QByteArray &answer);

struct ImeiAnswer
{
    QByteArray firstLine; // line 0, trimmed: the IMEI, or the echoed command
    QByteArray imei;
};
// AT+GSN: "\r\n356789012345675\r\n\r\nOK\r\n", or with echo
// "AT+GSN\r\r\n356789012345675\r\n\r\nOK\r\n".
std::optional<ImeiAnswer> parseImei(const QByteArray &answer);

enum class ConnState
{
    Disconnected,
    Connected,
    Connecting
};
struct ConnectionStatus
{
    ConnState state = ConnState::Connecting;
    QByteArray stateField; // field 1 as the device printed it
    // The error code to show; errorSet false leaves the code on screen as it is.
    bool errorSet = false;
    QByteArray error;
};
// AT+MGOP=connstat: "\r\n+MGOP: connstat,0,1,33\r\n\r\nOK\r\n" (state, reason, code).
std::optional<ConnectionStatus> parseConnectStatus(const QByteArray &answer);

// AT+MGOP=ethstat: "\r\n+MGOP: ethstat,1\r\n\r\nOK\r\n" gives 1.
std::optional<int> parseEthStatus(const QByteArray &answer);

enum class SimState
{
    Unknown,
    Ready,
    PinRequired,
    PukRequired
};
// AT+CPIN?: "\r\n+CPIN: READY\r\n\r\nOK\r\n"; an empty answer (failed exchange) is Unknown.
SimState parseSimState(const QByteArray &answer);

// ATI: "\r\n...Revision: v1.1.0\r\nIMEI: 356789012345675\r\n...OK\r\n" gives "v1.1.0".
std::optional<QByteArray> parseVersion(const QByteArray &answer);

enum class DeviceMode
{
    Unknown,
    Router,
    Modem
};
struct NetModeAnswer
{
    QByteArray field; // field 1 as the device printed it
    DeviceMode mode = DeviceMode::Unknown;
};
// AT+MGOP=usbnetmod: "\r\n+MGOP: usbnetmod,0\r\n\r\nOK\r\n" (0 Router, 1 Modem).
std::optional<NetModeAnswer> parseNetMode(const QByteArray &answer);

// AT+TEMP: "\r\n+TEMP: \"tsens_tz_sensor0\",41\r\n+TEMP: \"modem-skin-usr\",38\r\n...OK\r\n"
// gives 38, the value of the "modem-skin-usr" entry.
std::optional<int> parseTemperature(const QByteArray &answer);

enum class TempWarning
{
    Normal,
    Caution,
    Warning,
    Other
};
// at+mgop=tempwarnlvl: "\r\n+MGOP: tempwarnlvl,1\r\n\r\nOK\r\n"; exactly two fields.
std::optional<TempWarning> parseTempWarnLevel(const QByteArray &answer);

// The USB host's power class: 90 a host that cannot feed the radio, 1 a 4.5 W host, 2 a
// 7.5 W host (main or sub port, asked separately).
enum class PowerClass
{
    LowPowerHost,
    Main4_5W,
    Usb7_5W,
    Other
};
struct UsbPowerAnswer
{
    qint16 value = 0; // 0 when field 1 is not a number
    PowerClass powerClass = PowerClass::Other;
};
// at+mgop=usbpwrnow: "\r\n+MGOP: usbpwrnow,90\r\n\r\nOK\r\n".
std::optional<UsbPowerAnswer> parseUsbPower(const QByteArray &answer);

// at+mgop=dbget,device_usb_type,1: "\r\n+MGOP: dbget\r\ndevice_usb_type,sub\r\n\r\nOK\r\n"
// gives true (the device sits on the host's sub port).
std::optional<bool> parseUsbTypeIsSub(const QByteArray &answer);

// AT+CEER: "\r\n+CEER: No report available\r\n\r\nOK\r\n" gives " No report available"
// (everything after the first colon, its blank included).
std::optional<QByteArray> parseErrorReport(const QByteArray &answer);

} // namespace Answers
