#include "standardcommands.h"

#include "atcommandtable.h"
#include "devicerules.h"
#include "devicestate.h"

#include <functional>

namespace {

using Form = AtCommand::Form;
using rules::SimCode;

// The error for a SIM that cannot take a command at all, or an empty array.
QByteArray simUnavailable(const DeviceState &state, SimCode code)
{
    if (code == SimCode::Absent)
        return answer::cme(state, CmeError::SimNotInserted);
    if (code == SimCode::Failure)
        return answer::cme(state, CmeError::SimFailure);
    return {};
}

QByteArray identification(const DeviceState &state)
{
    return answer::okWith({
        "Manufacturer: " + state.str(QStringLiteral("manufacturer")).toUtf8(),
        "Model: " + state.str(QStringLiteral("model")).toUtf8(),
        "Revision: " + state.str(QStringLiteral("firmware")).toUtf8(),
        "IMEI: " + state.str(QStringLiteral("imei")).toUtf8(),
        "+GCAP: +CGSM",
    });
}

QByteArray phoneNumber(const DeviceState &state)
{
    const SimCode code = rules::simCode(state, rules::activeSlot(state));
    if (code == SimCode::Pin)
        return answer::cme(state, CmeError::SimPinRequired);
    if (code == SimCode::Puk)
        return answer::cme(state, CmeError::SimPukRequired);
    if (code != SimCode::Ready)
        return simUnavailable(state, code);
    const QString number = state.str(QStringLiteral("phoneNumber"));
    if (number.isEmpty())
        return answer::ok();
    const QByteArray type = number.startsWith(QLatin1Char('+')) ? "145" : "129";
    return answer::okWith({"+CNUM: ," + answer::quoted(number) + "," + type});
}

QByteArray pinState(const DeviceState &state)
{
    const SimCode code = rules::simCode(state, rules::activeSlot(state));
    switch (code) {
    case SimCode::Ready:
        return answer::okWith({"+CPIN: READY"});
    case SimCode::Pin:
        return answer::okWith({"+CPIN: SIM PIN"});
    case SimCode::Puk:
        return answer::okWith({"+CPIN: SIM PUK"});
    default:
        return simUnavailable(state, code);
    }
}

// The SIM-PIN lock commands act on the active slot's SIM: true when it can take them, else
// refusal holds the answer for an absent or failed SIM or another facility than "SC".
bool simLockTarget(DeviceState &state, const AtCommand &cmd, int *slot, SimCode *code,
                   QByteArray *refusal)
{
    if (cmd.arg(0).toUpper() != "SC") {
        *refusal = answer::cme(state, CmeError::OperationNotSupported);
        return false;
    }
    *slot = rules::activeSlot(state);
    *code = rules::simCode(state, *slot);
    if (*code == SimCode::Absent || *code == SimCode::Failure) {
        *refusal = simUnavailable(state, *code);
        return false;
    }
    return true;
}

// The answer to a checked SIM PIN: apply() carries out the command when the PIN was right.
QByteArray afterPinCheck(DeviceState &state, rules::Check check, const std::function<void()> &apply)
{
    switch (check) {
    case rules::Check::Accepted:
        apply();
        return answer::ok();
    case rules::Check::Wrong:
        return answer::cme(state, CmeError::IncorrectPassword);
    case rules::Check::Blocked:
        break;
    }
    return answer::cme(state, CmeError::SimPukRequired);
}

// AT+CLCK="SC",<mode>[,"<pin>"]: mode 2 queries, 0 and 1 switch the SIM-PIN lock.
QByteArray facilityLock(DeviceState &state, const AtCommand &cmd)
{
    int slot = 0;
    SimCode code = SimCode::Ready;
    QByteArray refusal;
    if (!simLockTarget(state, cmd, &slot, &code, &refusal))
        return refusal;
    const QString enabledKey = DeviceState::simKey(slot, "pinEnabled");
    const QByteArray mode = cmd.arg(1);
    if (mode == "2")
        return answer::okWith({"+CLCK: " + QByteArray(state.flag(enabledKey) ? "1" : "0")});
    if (mode != "0" && mode != "1")
        return answer::cme(state, CmeError::IncorrectParameters);
    if (code == SimCode::Puk)
        return answer::cme(state, CmeError::SimPukRequired);
    if (code == SimCode::Pin)
        return answer::cme(state, CmeError::SimPinRequired);
    return afterPinCheck(state, rules::checkSimPin(state, slot, QString::fromUtf8(cmd.arg(2))),
                         [&] {
                             state.setFlag(enabledKey, mode == "1");
                             state.setFlag(DeviceState::simKey(slot, "verified"), true);
                         });
}

// AT+CPWD="SC","<old>","<new>".
QByteArray changePassword(DeviceState &state, const AtCommand &cmd)
{
    int slot = 0;
    SimCode code = SimCode::Ready;
    QByteArray refusal;
    if (!simLockTarget(state, cmd, &slot, &code, &refusal))
        return refusal;
    if (code == SimCode::Puk)
        return answer::cme(state, CmeError::SimPukRequired);
    if (code == SimCode::Pin)
        return answer::cme(state, CmeError::SimPinRequired);
    if (!state.flag(DeviceState::simKey(slot, "pinEnabled")))
        return answer::cme(state, CmeError::OperationNotAllowed);
    const QString newPin = QString::fromUtf8(cmd.arg(2));
    if (!rules::isDigits(newPin, 4, 8))
        return answer::cme(state, CmeError::IncorrectParameters);
    return afterPinCheck(state, rules::checkSimPin(state, slot, QString::fromUtf8(cmd.arg(1))),
                         [&] { state.setStr(DeviceState::simKey(slot, "pin"), newPin); });
}

// 27.007 access technology of the serving cell.
QByteArray accessTechnology(const DeviceState &state)
{
    const QString type = state.str(QStringLiteral("networkType"));
    if (type == QLatin1String("NR5G"))
        return "11";
    if (type == QLatin1String("NR5G-NSA"))
        return "13";
    return "7";
}

QByteArray operatorSelection(const DeviceState &state)
{
    if (!rules::hasService(state))
        return answer::okWith({"+COPS: 0"});
    const int format = state.number(QStringLiteral("operator.format"));
    const QString oper = format == 2 ? state.str(QStringLiteral("operator.plmn"))
                                     : state.str(QStringLiteral("operator.name"));
    return answer::okWith({"+COPS: 0," + QByteArray::number(format) + "," + answer::quoted(oper)
                           + "," + accessTechnology(state)});
}

// AT+COPS=<mode>[,<format>[,<oper>]]: only the format is kept; registration stays automatic.
QByteArray setOperatorSelection(DeviceState &state, const AtCommand &cmd)
{
    const QByteArray mode = cmd.arg(0);
    if (mode != "0" && mode != "1" && mode != "2" && mode != "3" && mode != "4")
        return answer::cme(state, CmeError::IncorrectParameters);
    if (cmd.args.size() > 1 && !cmd.arg(1).isEmpty()) {
        QString error;
        if (!state.setFromText(QStringLiteral("operator.format"), QString::fromUtf8(cmd.arg(1)),
                               &error))
            return answer::cme(state, CmeError::IncorrectParameters);
    }
    return answer::ok();
}

QByteArray setFunctionality(DeviceState &state, const AtCommand &cmd)
{
    QString error;
    if (!state.setFromText(QStringLiteral("radio"), QString::fromUtf8(cmd.arg(0)), &error))
        return answer::cme(state, CmeError::IncorrectParameters);
    return answer::ok();
}

QByteArray setErrorMode(DeviceState &state, const AtCommand &cmd)
{
    QString error;
    if (!state.setFromText(QStringLiteral("cmee"), QString::fromUtf8(cmd.arg(0)), &error))
        return answer::error();
    return answer::ok();
}

// +CSQ: <rssi 0-31>,<ber>, from the RSSI of ^HCSQ (dBm = -120 + value); 99,99 without
// service.
QByteArray standardSignalQuality(const DeviceState &state)
{
    if (!rules::hasService(state))
        return answer::okWith({"+CSQ: 99,99"});
    const int dbm = -120 + state.number(QStringLiteral("signal.rssi"));
    const int csq = qBound(0, (dbm + 113) / 2, 31);
    return answer::okWith({"+CSQ: " + QByteArray::number(csq) + ",99"});
}

QByteArray number(const DeviceState &state, const char *key)
{
    return QByteArray::number(state.number(QString::fromLatin1(key)));
}

QByteArray errorMode(const DeviceState &state)
{
    return answer::okWith({"+CMEE: " + number(state, "cmee")});
}

QByteArray imei(const DeviceState &state)
{
    return answer::okWith({state.str(QStringLiteral("imei")).toUtf8()});
}

QByteArray firmware(const DeviceState &state)
{
    return answer::okWith({state.str(QStringLiteral("firmware")).toUtf8()});
}

QByteArray manufacturer(const DeviceState &state)
{
    return answer::okWith({state.str(QStringLiteral("manufacturer")).toUtf8()});
}

QByteArray model(const DeviceState &state)
{
    return answer::okWith({state.str(QStringLiteral("model")).toUtf8()});
}

QByteArray extendedErrorReport(const DeviceState &state)
{
    return answer::okWith({"+CEER: " + state.str(QStringLiteral("ceer")).toUtf8()});
}

QByteArray functionality(const DeviceState &state)
{
    return answer::okWith({"+CFUN: " + number(state, "radio")});
}

AtReply justOk(DeviceState &, const AtCommand &)
{
    return AtReply::of(answer::ok());
}

// ATE, ATE0, ATE1: only ATE1 turns the echo on.
AtReply setEcho(DeviceState &state, const AtCommand &cmd)
{
    state.setFlag(QStringLiteral("echo"), cmd.name == "E1");
    return AtReply::of(answer::ok());
}

// The bare AT and the basic commands answer in any form, the rest in the forms listed.
const AtCommandEntry kStandardCommands[] = {
    {"", kAnyForm, justOk},
    {"E|E0|E1", kAnyForm, setEcho},
    {"I|I0", kAnyForm, stateAnswer<identification>},
    {"Z|&F", kAnyForm, justOk},
    {"+CMEE", Form::Set, commandAnswer<setErrorMode>},
    {"+CMEE", Form::Query, stateAnswer<errorMode>},
    {"+GSN|+CGSN", Form::Exec, stateAnswer<imei>},
    {"+CGMR|+GMR", Form::Exec, stateAnswer<firmware>},
    {"+CGMI|+GMI", Form::Exec, stateAnswer<manufacturer>},
    {"+CGMM|+GMM", Form::Exec, stateAnswer<model>},
    {"+CNUM", Form::Exec, stateAnswer<phoneNumber>},
    {"+CPIN", Form::Query, stateAnswer<pinState>},
    {"+CPIN", Form::Set, commandAnswer<enterSimCode>},
    {"+CLCK", Form::Set, commandAnswer<facilityLock>},
    {"+CPWD", Form::Set, commandAnswer<changePassword>},
    {"+COPS", Form::Query, stateAnswer<operatorSelection>},
    {"+COPS", Form::Set, commandAnswer<setOperatorSelection>},
    {"+CEER", Form::Exec, stateAnswer<extendedErrorReport>},
    {"+CSQ", Form::Exec, stateAnswer<standardSignalQuality>},
    {"+CFUN", Form::Query, stateAnswer<functionality>},
    {"+CFUN", Form::Set, commandAnswer<setFunctionality>},
};

} // namespace

QByteArray enterSimCode(DeviceState &state, const AtCommand &cmd)
{
    const int slot = rules::activeSlot(state);
    const SimCode code = rules::simCode(state, slot);
    const QString first = QString::fromUtf8(cmd.arg(0));
    switch (code) {
    case SimCode::Absent:
    case SimCode::Failure:
        return simUnavailable(state, code);
    case SimCode::Ready:
        return answer::cme(state, CmeError::OperationNotAllowed);
    case SimCode::Pin:
        if (rules::checkSimPin(state, slot, first) != rules::Check::Accepted)
            return answer::cme(state, CmeError::IncorrectPassword);
        state.setFlag(DeviceState::simKey(slot, "verified"), true);
        return answer::ok();
    case SimCode::Puk:
        break;
    }
    if (cmd.args.size() < 2)
        return answer::cme(state, CmeError::SimPukRequired);
    const QString newPin = QString::fromUtf8(cmd.arg(1));
    if (!rules::isDigits(newPin, 4, 8))
        return answer::cme(state, CmeError::IncorrectParameters);
    switch (rules::checkSimPuk(state, slot, first, newPin)) {
    case rules::Check::Accepted:
        return answer::ok();
    case rules::Check::Wrong:
        if (rules::simCode(state, slot) == SimCode::Failure)
            return answer::cme(state, CmeError::SimFailure);
        return answer::cme(state, CmeError::IncorrectPassword);
    case rules::Check::Blocked:
        break;
    }
    return answer::cme(state, CmeError::SimFailure);
}

bool answerStandard(DeviceState &state, const AtCommand &cmd, AtReply *reply)
{
    return answerFromTable(kStandardCommands, state, cmd, reply);
}
