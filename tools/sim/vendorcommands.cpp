#include "vendorcommands.h"

#include "atcommandtable.h"
#include "devicerules.h"
#include "devicestate.h"
#include "standardcommands.h"

#include <QHostAddress>

namespace {

using Form = AtCommand::Form;
using rules::SimCode;

constexpr int kUpdateStepMs = 300;

QByteArray num(int value)
{
    return QByteArray::number(value);
}

QByteArray parametersError(const DeviceState &state)
{
    return answer::cme(state, CmeError::IncorrectParameters, "Parameters error");
}

// ^DEVLOCK: <facility>,<state>,<mode>,<attempts left>; state 0 off, 1 waiting for the
// ME-PIN, 2 on and unlocked.
QByteArray deviceLockState(const DeviceState &state)
{
    return answer::okWith({"^DEVLOCK: 1," + num(rules::meLockState(state)) + ","
                           + num(state.number(QStringLiteral("mePin.mode"))) + ","
                           + num(state.number(QStringLiteral("mePin.attempts")))});
}

// AT^DEVLOCK=1[,<op>,"<pin>"[,<mode>,<max attempts>]]: op 1 sets the lock with a new PIN,
// 0 removes it, 2 unlocks the device for this power-up.
QByteArray deviceLock(DeviceState &state, const AtCommand &cmd)
{
    if (cmd.arg(0) != "1")
        return parametersError(state);
    if (cmd.args.size() == 1)
        return deviceLockState(state);
    const QByteArray op = cmd.arg(1);
    const QString pin = QString::fromUtf8(cmd.arg(2));
    const bool enabled = state.flag(QStringLiteral("mePin.enabled"));
    if (op != "0" && op != "1" && op != "2")
        return parametersError(state);
    if (!rules::isDigits(pin, 6, 6))
        return parametersError(state);
    if (op == "1") {
        if (enabled)
            return answer::cme(state, CmeError::OperationNotAllowed);
        bool modeOk = true;
        bool maxOk = true;
        const int mode = cmd.args.size() > 3 ? cmd.arg(3).toInt(&modeOk) : 0;
        const int max = cmd.args.size() > 4 ? cmd.arg(4).toInt(&maxOk) : 5;
        if (!modeOk || !maxOk || max < 1 || max > 10)
            return parametersError(state);
        state.setFlag(QStringLiteral("mePin.enabled"), true);
        state.setStr(QStringLiteral("mePin.code"), pin);
        state.setNumber(QStringLiteral("mePin.mode"), mode);
        state.setNumber(QStringLiteral("mePin.maxAttempts"), max);
        state.setNumber(QStringLiteral("mePin.attempts"), max);
        state.setFlag(QStringLiteral("mePin.unlocked"), true);
        return answer::ok();
    }
    if (!enabled)
        return answer::cme(state, CmeError::OperationNotAllowed);
    switch (rules::checkMePin(state, pin)) {
    case rules::Check::Blocked:
        return answer::cme(state, CmeError::OperationNotAllowed);
    case rules::Check::Wrong:
        return answer::cme(state, CmeError::IncorrectPassword);
    case rules::Check::Accepted:
        break;
    }
    if (op == "0")
        state.setFlag(QStringLiteral("mePin.enabled"), false);
    state.setFlag(QStringLiteral("mePin.unlocked"), true);
    return answer::ok();
}

// ^CPIN: <code>,[<times>],<puk_times>,<pin_times>,<puk2_times>,<pin2_times>; times is what
// is left for the awaited code (empty when READY).
QByteArray extendedPinState(const DeviceState &state)
{
    const int slot = rules::activeSlot(state);
    const SimCode code = rules::simCode(state, slot);
    const int pin = state.number(DeviceState::simKey(slot, "pinAttempts"));
    const int puk = state.number(DeviceState::simKey(slot, "pukAttempts"));
    QByteArray word;
    QByteArray times;
    switch (code) {
    case SimCode::Absent:
        return answer::cme(state, CmeError::SimNotInserted);
    case SimCode::Failure:
        return answer::cme(state, CmeError::SimFailure);
    case SimCode::Ready:
        word = "READY";
        break;
    case SimCode::Pin:
        word = "SIM PIN";
        times = num(pin);
        break;
    case SimCode::Puk:
        word = "SIM PUK";
        times = num(puk);
        break;
    }
    return answer::okWith({"^CPIN: " + word + "," + times + "," + num(puk) + "," + num(pin) + ","
                           + num(rules::kSimPukTries) + "," + num(rules::kSimPinTries)});
}

// ^ICCID: <iccid> of the SIM in use; it is read from the card without its PIN.
QByteArray cardId(const DeviceState &state)
{
    const int slot = rules::activeSlot(state);
    switch (rules::simCode(state, slot)) {
    case SimCode::Absent:
        return answer::cme(state, CmeError::SimNotInserted);
    case SimCode::Failure:
        return answer::cme(state, CmeError::SimFailure);
    default:
        break;
    }
    return answer::okWith({"^ICCID: " + state.str(DeviceState::simKey(slot, "iccid")).toUtf8()});
}

// ^SIMSLOT: <slot 1 present>,<slot 1 in use>,<slot 2 present>,<slot 2 in use>.
QByteArray simSlots(const DeviceState &state)
{
    const int active = rules::activeSlot(state);
    QByteArray fields;
    for (int slot = 1; slot <= 2; ++slot) {
        const bool present = state.flag(DeviceState::simKey(slot, "present"));
        if (slot == 2)
            fields += ',';
        fields += QByteArray(present ? "1" : "0") + ","
                  + QByteArray(present && slot == active ? "1" : "0");
    }
    return answer::okWith({"^SIMSLOT: " + fields});
}

QByteArray selectSimSlot(DeviceState &state, const AtCommand &cmd)
{
    QString error;
    if (!state.setFromText(QStringLiteral("sim.activeSlot"), QString::fromUtf8(cmd.arg(0)), &error))
        return parametersError(state);
    return answer::ok();
}

// ^SYSINFOEX: <srv_status>,<srv_domain>,<roam_status>,<sim_state>,<lock_state>,<sysmode>,
// "<sysmode_name>",<submode>,"<submode_name>".
QByteArray systemInfo(const DeviceState &state)
{
    const SimCode code = rules::simCode(state, rules::activeSlot(state));
    const QByteArray simState = code == SimCode::Absent  ? "255"
                                : code == SimCode::Ready ? "1"
                                                         : "0";
    if (!rules::hasService(state))
        return answer::okWith(
            {"^SYSINFOEX: 0,0,0," + simState + ",,0,\"NO SERVICE\",0,\"NO SERVICE\""});
    const QString type = state.str(QStringLiteral("networkType"));
    const QByteArray roam = state.flag(QStringLiteral("roaming")) ? "1" : "0";
    QByteArray mode = "6,\"LTE\",101,\"LTE\"";
    if (type == QLatin1String("NR5G"))
        mode = "7,\"NR5G\",111,\"NR5G SA\"";
    else if (type == QLatin1String("NR5G-NSA"))
        mode = "7,\"NR5G\",112,\"NR5G NSA\"";
    return answer::okWith({"^SYSINFOEX: 2,3," + roam + "," + simState + ",," + mode});
}

// ^HCSQ: <report>,<rats>,"<mode>",<values...>
//   LTE:      "LTE",<rssi>,<sinr>,<rsrp>,<rsrq>               (RSRP is field 5)
//   NR5G SA:  "NR5G",<ss_sinr>,<ss_rsrp>,<ss_rsrq>             (SS-RSRP is field 4)
//   NR5G NSA: "NR5G",<rssi>,<sinr>,<rsrp>,<rsrq>,<ss_rsrp>,<ss_sinr>,<ss_rsrq>
//             (the LTE anchor first: its RSRP is field 5)
QByteArray vendorSignalQuality(const DeviceState &state)
{
    auto v = [&](const char *key) { return num(state.number(QString::fromLatin1(key))); };
    if (!rules::hasService(state))
        return answer::okWith({"^HCSQ: 0,0,\"NOSERVICE\""});
    const QString type = state.str(QStringLiteral("networkType"));
    const QByteArray lte =
        v("signal.rssi") + "," + v("signal.sinr") + "," + v("signal.rsrp") + "," + v("signal.rsrq");
    if (type == QLatin1String("NR5G"))
        return answer::okWith({"^HCSQ: 0,1,\"NR5G\"," + v("signal.nrSinr") + ","
                               + v("signal.nrRsrp") + "," + v("signal.nrRsrq")});
    if (type == QLatin1String("NR5G-NSA"))
        return answer::okWith({"^HCSQ: 0,2,\"NR5G\"," + lte + "," + v("signal.nrRsrp") + ","
                               + v("signal.nrSinr") + "," + v("signal.nrRsrq")});
    return answer::okWith({"^HCSQ: 0,1,\"LTE\"," + lte});
}

bool isContiguousMask(const QString &text)
{
    QHostAddress address;
    if (!address.setAddress(text) || address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    if (text.count(QLatin1Char('.')) != 3)
        return false;
    const quint32 bits = address.toIPv4Address();
    const quint32 inverted = ~bits;
    return bits != 0 && (inverted & (inverted + 1)) == 0;
}

// AT^MAPCFG=wwan_subnet_mask[,<mode>[,<mask>]]; ^MAPCFG: wwan_subnet_mask,<mode>,"<mask>".
QByteArray mapConfig(DeviceState &state, const AtCommand &cmd)
{
    if (cmd.arg(0).toLower() != "wwan_subnet_mask")
        return answer::error();
    if (cmd.args.size() == 1) {
        return answer::okWith({"^MAPCFG: wwan_subnet_mask,"
                               + num(state.number(QStringLiteral("subnetMode"))) + ","
                               + answer::quoted(state.str(QStringLiteral("subnetMask")))});
    }
    const QByteArray mode = cmd.arg(1);
    if (mode == "3") {
        const QString mask = QString::fromUtf8(cmd.arg(2));
        if (!isContiguousMask(mask))
            return answer::error();
        state.setStr(QStringLiteral("subnetMask"), mask);
    } else if (mode != "1" && mode != "2") {
        return answer::error();
    }
    state.setNumber(QStringLiteral("subnetMode"), mode.toInt());
    return answer::ok();
}

QByteArray temperatures(const DeviceState &state)
{
    const int t = state.number(QStringLiteral("temperature"));
    return answer::okWith({
        "+TEMP: \"tsens_tz_sensor0\"," + num(t + 3),
        "+TEMP: \"modem-skin-usr\"," + num(t),
        "+TEMP: \"xo-therm-usr\"," + num(t - 1),
        "+TEMP: \"pa-therm0-usr\"," + num(t + 1),
    });
}

// at+urccfg="urcport"[,"<port>"]; +URCCFG: "urcport","<port>".
QByteArray urcConfig(DeviceState &state, const AtCommand &cmd)
{
    const QByteArray current =
        "+URCCFG: \"urcport\"," + answer::quoted(state.str(QStringLiteral("urcPort")));
    if (cmd.form == Form::Query)
        return answer::okWith({current});
    if (cmd.arg(0).toLower() != "urcport")
        return answer::error();
    if (cmd.args.size() == 1)
        return answer::okWith({current});
    const QString port = QString::fromUtf8(cmd.arg(1)).toLower();
    if (port != QLatin1String("usb") && port != QLatin1String("uart1"))
        return answer::error();
    state.setStr(QStringLiteral("urcPort"), port);
    return answer::ok();
}

// AT+RESET: OK, then the device restarts.
AtReply reset(DeviceState &, const AtCommand &)
{
    AtReply reply = AtReply::of(answer::ok());
    reply.after = AtReply::After::Reboot;
    return reply;
}

AtReply bootloaderUpdate(DeviceState &, const AtCommand &)
{
    return bootloaderUpdateReply();
}

const AtCommandEntry kVendorCommands[] = {
    {"^DEVLOCK", Form::Set, commandAnswer<deviceLock>},
    {"^DEVLOCK", Form::Query, stateAnswer<deviceLockState>},
    {"^CPIN", Form::Query, stateAnswer<extendedPinState>},
    {"^CPIN", Form::Set, commandAnswer<enterSimCode>},
    {"^SIMSLOT", Form::Query, stateAnswer<simSlots>},
    {"^ICCID", Form::Query, stateAnswer<cardId>},
    {"^SIMSLOT", Form::Set, commandAnswer<selectSimSlot>},
    {"^SYSINFOEX", Form::Exec, stateAnswer<systemInfo>},
    {"^HCSQ", Form::Query, stateAnswer<vendorSignalQuality>},
    {"^MAPCFG", Form::Set, commandAnswer<mapConfig>},
    {"+TEMP", Form::Exec, stateAnswer<temperatures>},
    {"+URCCFG", Form::Set, commandAnswer<urcConfig>},
    {"+URCCFG", Form::Query, commandAnswer<urcConfig>},
    {"+RESET", Form::Exec, reset},
    {"+MGBTUPDATE", kAnyForm, bootloaderUpdate},
};

} // namespace

AtReply bootloaderUpdateReply()
{
    AtReply reply;
    reply.segments.append({0, answer::info("+MGBTUPDATE: 25")});
    reply.segments.append({kUpdateStepMs, answer::info("+MGBTUPDATE: 50")});
    reply.segments.append({kUpdateStepMs, answer::info("+MGBTUPDATE: 75")});
    reply.segments.append({kUpdateStepMs, answer::okWith({"+MGBTUPDATE: 100"})});
    return reply;
}

bool answerVendor(DeviceState &state, const AtCommand &cmd, AtReply *reply)
{
    return answerFromTable(kVendorCommands, state, cmd, reply);
}
