/*
 * Reads a status snapshot of the device over the AT channel and renders it as JSON, as aligned
 * text or as an exit code. read() opens the port and readOpen() uses one already open; both fill a
 * StatusReport through readInto. readInto asks every question in a fixed order through one Reader
 * inside one Command::Sequence. A field whose question went unanswered or whose answer did not
 * parse stays unset, and toJson and toText print it as null or "-". The outcome (Read, Failing,
 * NoDevice) decides the device object, the first text row and the exit code.
 */
#include "device/statusreport.h"

#include "device/answers.h"
#include "device/command.h"
#include "device/lockanswers.h"
#include "device/radioanswers.h"
#include "device/systemanswers.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QPair>
#include <QStringList>

namespace Status {

namespace {

// Every question waits up to three seconds for OK or ERROR.
constexpr unsigned kAnswerMs = 3000;

QString text(const QByteArray &bytes)
{
    // Surrounding whitespace is trimmed from the parsed bytes before they are decoded as UTF-8.
    return QString::fromUtf8(bytes.trimmed());
}

// One exchange of the reading. A refusal is an answer (the value stays unknown); no answer at
// all (a time-out, a lost port, or skipped after one) marks the device as failing.
class Reader
{
public:
    explicit Reader(Command &command) : channel(command) {}

    std::optional<QByteArray> ask(const char *command)
    {
        QByteArray answer;
        // Only a true result hands back the collected answer; otherwise the caller gets nullopt
        // and its field stays unknown.
        if (channel.SendAT(command, &answer, kAnswerMs, "OK", "ERROR"))
            return answer;
        // An empty answer, or one that isRefusal does not accept, counts as silence. A refusal
        // only leaves the value unknown. Once set, silent stays set for the rest of the reading.
        if (answer.isEmpty() || !Answers::isRefusal(answer))
            silent = true;
        return std::nullopt;
    }
    bool failed() const { return silent; }

private:
    Command &channel;
    bool silent = false;
};

void readIdentity(Reader &reader, StatusReport &report)
{
    // Only Router and Modem set the mode; any other parsed mode leaves it null.
    if (const auto answer = reader.ask("AT+MGOP=usbnetmod\r\n")) {
        if (const auto mode = Answers::parseNetMode(*answer)) {
            if (mode->mode == Answers::DeviceMode::Router)
                report.mode = QStringLiteral("router");
            else if (mode->mode == Answers::DeviceMode::Modem)
                report.mode = QStringLiteral("modem");
        }
    }
    // The firmware shown is the parsed revision, trimmed.
    if (const auto answer = reader.ask("ati\r\n")) {
        if (const auto info = Answers::parseFirmwareInfo(*answer))
            report.firmware = text(info->revision);
    }
    if (const auto answer = reader.ask("AT+GSN\r\n")) {
        if (const auto imei = Answers::parseImei(*answer))
            report.imei = text(imei->imei);
    }
    if (const auto answer = reader.ask("AT+CNUM\r\n")) {
        if (const auto number = Answers::parsePhoneNumber(*answer)) {
            // A blank number is left unknown rather than stored as an empty string.
            if (!number->trimmed().isEmpty())
                report.phoneNumber = text(*number);
        }
    }
    if (const auto answer = reader.ask("AT+MGOP=connstat\r\n")) {
        if (const auto status = Answers::parseConnectStatus(*answer)) {
            switch (status->state) {
            case Answers::ConnState::Connected:
                report.connection = QStringLiteral("connected");
                break;
            case Answers::ConnState::Disconnected:
                report.connection = QStringLiteral("disconnected");
                break;
            case Answers::ConnState::Connecting:
                report.connection = QStringLiteral("connecting");
                break;
            }
            // The error is kept only when the answer set it and it is not empty.
            if (status->errorSet && !status->error.isEmpty())
                report.connectionError = text(status->error);
        }
    }
}

void readSim(Reader &reader, StatusReport &report)
{
    if (const auto answer = reader.ask("AT^SIMSLOT?\r\n")) {
        // Presence and the active slot come from two parsers of the same answer, and either may
        // fail without the other.
        if (const auto present = Answers::parseSimSlotsPresent(*answer)) {
            report.sim1Present = present->slot1;
            report.sim2Present = present->slot2;
        }
        if (const auto slotList = Answers::parseSimSlots(*answer))
            report.activeSlot = slotList->activeSlot;
    }
    if (const auto answer = reader.ask("AT^CPIN?\r\n")) {
        const Answers::SimCodeAnswer code = Answers::parseSimCode(*answer);
        switch (code.code) {
        case Answers::SimCodeAnswer::Code::Ready:
            report.simState = QStringLiteral("ready");
            break;
        case Answers::SimCodeAnswer::Code::Pin:
            report.simState = QStringLiteral("pin_required");
            break;
        case Answers::SimCodeAnswer::Code::Puk:
            report.simState = QStringLiteral("puk_required");
            break;
        // Other leaves simState unset; the attempt counts below are still copied.
        case Answers::SimCodeAnswer::Code::Other:
            break;
        }
        // The PIN count is taken as parsed. The PUK count comes from field2 only when it parses as
        // a non-negative integer: "10" gives 10, while "" or "-1" leaves it unset.
        report.pinAttemptsLeft = code.pinAttemptsLeft;
        bool ok = false;
        const int puk = code.field2.toInt(&ok);
        if (ok && puk >= 0)
            report.pukAttemptsLeft = puk;
    }
    // pinLock takes parseSimLockOn's result as it comes.
    if (const auto answer = reader.ask("AT+CLCK=\"SC\",2\r\n"))
        report.pinLock = Answers::parseSimLockOn(*answer);
}

void readRadio(Reader &reader, StatusReport &report)
{
    if (const auto answer = reader.ask("AT^SYSINFOEX\r\n")) {
        const Answers::NetworkType type = Answers::parseNetworkType(*answer);
        // An Unchanged picture leaves roaming, service and type unset. A Blank picture means no
        // service, and only FourG and FiveG name a type.
        if (type.picture != Answers::NetworkPicture::Unchanged) {
            report.roaming = type.roaming;
            report.service = type.picture != Answers::NetworkPicture::Blank;
            if (type.picture == Answers::NetworkPicture::FourG)
                report.networkType = QStringLiteral("4G");
            else if (type.picture == Answers::NetworkPicture::FiveG)
                report.networkType = QStringLiteral("5G");
        }
    }
    if (const auto answer = reader.ask("AT^HCSQ?\r\n")) {
        const Answers::SignalLevel level = Answers::parseSignalLevel(*answer);
        // OutOfRange records level 0; any other kind leaves the level unknown.
        if (level.kind == Answers::SignalLevel::Kind::Level)
            report.signalLevel = level.level;
        else if (level.kind == Answers::SignalLevel::Kind::OutOfRange)
            report.signalLevel = 0;
        // The values are stored as parsed, nullopt included, whatever the level parse gave.
        report.signal = Answers::parseSignalValues(*answer);
    }
    if (const auto answer = reader.ask("AT+COPS?\r\n")) {
        if (const auto field = Answers::parseOperatorField(*answer)) {
            const QString oper = QString::fromUtf8(*field);
            // A PLMN that operatorFromPlmn can name becomes that name; otherwise the raw field is
            // kept trimmed, and a blank field leaves the operator unknown.
            const auto named = Answers::operatorFromPlmn(oper);
            if (named)
                report.operatorName = *named;
            else if (!oper.trimmed().isEmpty())
                report.operatorName = oper.trimmed();
        }
    }
}

void readPowerAndHeat(Reader &reader, StatusReport &report)
{
    if (const auto answer = reader.ask("at+mgop=tempwarnlvl\r\n")) {
        if (const auto level = Answers::parseTempWarnLevel(*answer)) {
            // Each warning kind maps to a lowercase word; Other is reported as "other", not left
            // unset.
            switch (*level) {
            case Answers::TempWarning::Normal:
                report.temperatureState = QStringLiteral("normal");
                break;
            case Answers::TempWarning::Caution:
                report.temperatureState = QStringLiteral("caution");
                break;
            case Answers::TempWarning::Warning:
                report.temperatureState = QStringLiteral("warning");
                break;
            case Answers::TempWarning::Other:
                report.temperatureState = QStringLiteral("other");
                break;
            }
        }
    }
    if (const auto answer = reader.ask("AT+TEMP\r\n"))
        report.temperatureCelsius = Answers::parseTemperature(*answer);
    if (const auto answer = reader.ask("at+mgop=usbpwrnow\r\n")) {
        if (const auto power = Answers::parseUsbPower(*answer)) {
            // The value is stored whatever class it comes with.
            report.usbPowerValue = power->value;
            switch (power->powerClass) {
            case Answers::PowerClass::LowPowerHost:
                report.usbPowerClass = QStringLiteral("low_power_host");
                break;
            case Answers::PowerClass::Main4_5W:
                report.usbPowerClass = QStringLiteral("4.5w");
                break;
            case Answers::PowerClass::Usb7_5W:
                report.usbPowerClass = QStringLiteral("7.5w");
                break;
            case Answers::PowerClass::Other:
                report.usbPowerClass = QStringLiteral("other");
                break;
            }
        }
    }
}

template <typename T> QJsonValue orNull(const std::optional<T> &value)
{
    // An unset optional becomes JSON null, so the key is written either way.
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue masked(const std::optional<QString> &value, bool redact, const char *token)
{
    if (!value)
        return QJsonValue(QJsonValue::Null);
    // With redact, a known value is replaced by the fixed token, while an unknown one stays null;
    // whether the value was read is still visible.
    return redact ? QJsonValue(QString::fromLatin1(token)) : QJsonValue(*value);
}

QJsonValue systemName(Answers::RadioMode system)
{
    switch (system) {
    case Answers::RadioMode::Lte:
        return QStringLiteral("lte");
    case Answers::RadioMode::Nr5gSa:
        return QStringLiteral("nr5g_sa");
    case Answers::RadioMode::Nr5gNsa:
        return QStringLiteral("nr5g_nsa");
    case Answers::RadioMode::NoService:
        break;
    }
    // NoService, and any value outside the cases, gives "no_service".
    return QStringLiteral("no_service");
}

QJsonObject signalJson(const StatusReport &report)
{
    QJsonObject signal;
    signal[QStringLiteral("level")] = orNull(report.signalLevel);
    const std::optional<Answers::SignalValues> &values = report.signal;
    signal[QStringLiteral("system")] =
        values ? systemName(values->mode) : QJsonValue(QJsonValue::Null);
    // Non-standalone carries the LTE anchor and the NR carrier, so both objects appear. Standalone
    // fills only nr and LTE only lte. Without values, or without service, both are null.
    const bool hasLte =
        values
        && (values->mode == Answers::RadioMode::Lte || values->mode == Answers::RadioMode::Nr5gNsa);
    const bool hasNr = values
                       && (values->mode == Answers::RadioMode::Nr5gSa
                           || values->mode == Answers::RadioMode::Nr5gNsa);
    if (hasLte) {
        signal[QStringLiteral("lte")] = QJsonObject{
            {QStringLiteral("rssi_dbm"), orNull(values->lteRssiDbm)},
            {QStringLiteral("rsrp_dbm"), orNull(values->lteRsrpDbm)},
            {QStringLiteral("rsrq_db"), orNull(values->lteRsrqDb)},
            {QStringLiteral("sinr_db"), orNull(values->lteSinrDb)},
        };
    } else {
        signal[QStringLiteral("lte")] = QJsonValue(QJsonValue::Null);
    }
    if (hasNr) {
        signal[QStringLiteral("nr")] = QJsonObject{
            {QStringLiteral("rsrp_dbm"), orNull(values->nrRsrpDbm)},
            {QStringLiteral("rsrq_db"), orNull(values->nrRsrqDb)},
            {QStringLiteral("sinr_db"), orNull(values->nrSinrDb)},
        };
    } else {
        signal[QStringLiteral("nr")] = QJsonValue(QJsonValue::Null);
    }
    return signal;
}

QJsonObject deviceJson(const StatusReport &report, bool redact)
{
    QJsonObject sim;
    QJsonArray slotList;
    // Indexed by slot - 1, so slot 1 reads sim1Present.
    const std::optional<bool> present[2] = {report.sim1Present, report.sim2Present};
    for (int slot = 1; slot <= 2; ++slot) {
        // in_use is null while no active slot is known; otherwise it compares this slot with the
        // active one.
        const bool inUse = report.activeSlot == slot;
        slotList.append(QJsonObject{
            {QStringLiteral("slot"), slot},
            {QStringLiteral("present"), orNull(present[slot - 1])},
            {QStringLiteral("in_use"),
             report.activeSlot ? QJsonValue(inUse) : QJsonValue(QJsonValue::Null)},
        });
    }
    sim[QStringLiteral("slots")] = slotList;
    // An active slot of 0 is written as null here, although in_use then reads false for both
    // slots.
    sim[QStringLiteral("active_slot")] = report.activeSlot && *report.activeSlot != 0
                                             ? QJsonValue(*report.activeSlot)
                                             : QJsonValue(QJsonValue::Null);
    sim[QStringLiteral("state")] = orNull(report.simState);
    sim[QStringLiteral("pin_lock")] = orNull(report.pinLock);
    sim[QStringLiteral("pin_attempts_left")] = orNull(report.pinAttemptsLeft);
    sim[QStringLiteral("puk_attempts_left")] = orNull(report.pukAttemptsLeft);

    QJsonObject network;
    network[QStringLiteral("service")] = orNull(report.service);
    network[QStringLiteral("type")] = orNull(report.networkType);
    network[QStringLiteral("roaming")] = orNull(report.roaming);
    network[QStringLiteral("operator")] = orNull(report.operatorName);

    QJsonObject connection;
    connection[QStringLiteral("state")] = orNull(report.connection);
    connection[QStringLiteral("error")] = orNull(report.connectionError);

    QJsonObject temperature;
    temperature[QStringLiteral("state")] = orNull(report.temperatureState);
    temperature[QStringLiteral("celsius")] = orNull(report.temperatureCelsius);

    QJsonObject power;
    power[QStringLiteral("class")] = orNull(report.usbPowerClass);
    power[QStringLiteral("value")] = orNull(report.usbPowerValue);

    QJsonObject device;
    device[QStringLiteral("port")] = report.port;
    // answering is true only for Read; a Failing report still carries its port and whatever was
    // read.
    device[QStringLiteral("answering")] = report.outcome == StatusReport::Outcome::Read;
    device[QStringLiteral("mode")] = orNull(report.mode);
    device[QStringLiteral("firmware")] = orNull(report.firmware);
    device[QStringLiteral("imei")] = masked(report.imei, redact, kImeiToken);
    device[QStringLiteral("phone_number")] = masked(report.phoneNumber, redact, kPhoneToken);
    device[QStringLiteral("connection")] = connection;
    device[QStringLiteral("sim")] = sim;
    device[QStringLiteral("network")] = network;
    device[QStringLiteral("signal")] = signalJson(report);
    device[QStringLiteral("temperature")] = temperature;
    device[QStringLiteral("usb_power")] = power;
    return device;
}

QString number(const std::optional<double> &value, const char *unit)
{
    if (!value)
        return QStringLiteral("-");
    // e.g. -86 with "dBm" gives "-86 dBm"; an unknown value gives "-".
    return QStringLiteral("%1 %2").arg(*value).arg(QLatin1String(unit));
}

template <typename T> QString shown(const std::optional<T> &value)
{
    if (!value)
        return QStringLiteral("-");
    // if constexpr picks the conversion at compile time: bool gives yes or no, int gives a number,
    // and any other T must already be a QString.
    if constexpr (std::is_same_v<T, bool>)
        return *value ? QStringLiteral("yes") : QStringLiteral("no");
    else if constexpr (std::is_same_v<T, int>)
        return QString::number(*value);
    else
        return *value;
}

// The questions of one reading on an open port, as one run; sets the outcome.
void readInto(Command &channel, StatusReport &report)
{
    // A new Reader per reading, so failed() reflects only this reading's exchanges.
    Reader reader(channel);
    {
        // Inside one sequence, a time-out or a lost port makes the later questions go unwritten
        // and fail at once, so a silent device costs one time-out. Each of them also counts as
        // silence.
        const Command::Sequence sequence(channel);
        readIdentity(reader, report);
        readSim(reader, report);
        readRadio(reader, report);
        readPowerAndHeat(reader, report);
    }
    // Failing if any exchange went unanswered, even when most fields were filled.
    report.outcome = reader.failed() ? StatusReport::Outcome::Failing : StatusReport::Outcome::Read;
}

} // namespace

StatusReport read(Command &channel)
{
    StatusReport report;
    report.time = QDateTime::currentDateTimeUtc();
    // With no AT port listed, the port is not opened and the port field stays empty.
    if (!channel.HasATPort()) {
        report.outcome = StatusReport::Outcome::NoDevice;
        return report;
    }
    const bool opened = channel.OpenComm();
    // The path is recorded before the open result is checked, so a Failing report still names the
    // port.
    report.port = QString::fromStdString(channel.atPortPath());
    if (!opened) {
        report.outcome = StatusReport::Outcome::Failing;
        return report;
    }
    readInto(channel, report);
    return report;
}

StatusReport readOpen(Command &channel)
{
    StatusReport report;
    report.time = QDateTime::currentDateTimeUtc();
    // The channel is never opened here; a closed one reports NoDevice.
    if (!channel.IsOpen()) {
        report.outcome = StatusReport::Outcome::NoDevice;
        return report;
    }
    report.port = QString::fromStdString(channel.atPortPath());
    readInto(channel, report);
    return report;
}

QJsonObject toJson(const StatusReport &report, bool redact)
{
    QJsonObject object;
    object[QStringLiteral("schema")] = kSchema;
    object[QStringLiteral("time")] = report.time.toString(Qt::ISODate);
    // Only NoDevice gives a null device; Failing and Read both write the full object.
    object[QStringLiteral("device")] = report.outcome == StatusReport::Outcome::NoDevice
                                           ? QJsonValue(QJsonValue::Null)
                                           : QJsonValue(deviceJson(report, redact));
    return object;
}

QString toText(const StatusReport &report, bool redact)
{
    if (report.outcome == StatusReport::Outcome::NoDevice)
        return QStringLiteral("Device:           none (no AT port is listed)\n");
    const auto identity = [&](const std::optional<QString> &value, const char *token) {
        // Redaction applies only to a known value; an unknown one still prints "-".
        return value && redact ? QString::fromLatin1(token) : shown(value);
    };
    QString slotList;
    const std::optional<bool> present[2] = {report.sim1Present, report.sim2Present};
    for (int slot = 1; slot <= 2; ++slot) {
        // e.g. slot 1 holding the active SIM and slot 2 empty give "1 SIM (in use), 2 empty"; an
        // unknown presence prints "?".
        slotList += QStringLiteral("%1%2 %3%4")
                        .arg(slot == 1 ? QString() : QStringLiteral(", "))
                        .arg(slot)
                        .arg(!present[slot - 1]   ? QStringLiteral("?")
                             : *present[slot - 1] ? QStringLiteral("SIM")
                                                  : QStringLiteral("empty"))
                        .arg(report.activeSlot == slot ? QStringLiteral(" (in use)") : QString());
    }
    QString signal = shown(report.signalLevel);
    if (report.signal) {
        const Answers::SignalValues &v = *report.signal;
        // The LTE part is added when RSRP or RSSI is known, and the NR part when RSRP or SINR is
        // known. Each unknown value inside prints "-".
        if (v.lteRsrpDbm || v.lteRssiDbm) {
            signal += QStringLiteral("; LTE RSSI %1, RSRP %2, RSRQ %3, SINR %4")
                          .arg(number(v.lteRssiDbm, "dBm"), number(v.lteRsrpDbm, "dBm"),
                               number(v.lteRsrqDb, "dB"), number(v.lteSinrDb, "dB"));
        }
        if (v.nrRsrpDbm || v.nrSinrDb) {
            signal += QStringLiteral("; NR RSRP %1, RSRQ %2, SINR %3")
                          .arg(number(v.nrRsrpDbm, "dBm"), number(v.nrRsrqDb, "dB"),
                               number(v.nrSinrDb, "dB"));
        }
    }
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("Device"), report.outcome == StatusReport::Outcome::Read
                                       ? QStringLiteral("answering on %1").arg(report.port)
                                       : QStringLiteral("not answering (%1)").arg(report.port)},
        {QStringLiteral("Mode"), shown(report.mode)},
        {QStringLiteral("Firmware"), shown(report.firmware)},
        {QStringLiteral("IMEI"), identity(report.imei, kImeiToken)},
        {QStringLiteral("Phone number"), identity(report.phoneNumber, kPhoneToken)},
        {QStringLiteral("Connection"),
         shown(report.connection)
             + (report.connectionError ? QStringLiteral(" (error %1)").arg(*report.connectionError)
                                       : QString())},
        {QStringLiteral("SIM slots"), slotList},
        {QStringLiteral("SIM state"), shown(report.simState)},
        {QStringLiteral("SIM-PIN lock"), shown(report.pinLock)},
        {QStringLiteral("Attempts left"),
         QStringLiteral("PIN %1, PUK %2")
             .arg(shown(report.pinAttemptsLeft), shown(report.pukAttemptsLeft))},
        {QStringLiteral("Network"),
         report.service == false ? QStringLiteral("no service") : shown(report.networkType)},
        {QStringLiteral("Roaming"), shown(report.roaming)},
        {QStringLiteral("Operator"), shown(report.operatorName)},
        {QStringLiteral("Signal level"), signal},
        {QStringLiteral("Temperature"),
         shown(report.temperatureState)
             + (report.temperatureCelsius
                    ? QStringLiteral(" (%1 °C)").arg(*report.temperatureCelsius)
                    : QString())},
        {QStringLiteral("USB power"), shown(report.usbPowerClass)},
    };
    QString out;
    for (const auto &row : rows)
        out += QStringLiteral("%1 %2\n").arg(row.first + QLatin1Char(':'), -17).arg(row.second);
    return out;
}

int exitCode(const StatusReport &report)
{
    switch (report.outcome) {
    case StatusReport::Outcome::Read:
        return 0;
    case StatusReport::Outcome::Failing:
        return 1;
    case StatusReport::Outcome::NoDevice:
        break;
    }
    // Read gives 0, Failing 1 and NoDevice 2.
    return 2;
}

} // namespace Status
