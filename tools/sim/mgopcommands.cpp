#include "mgopcommands.h"

#include "atcommandtable.h"
#include "devicerules.h"
#include "devicestate.h"

#include <QHostAddress>

namespace {

QByteArray num(int value)
{
    return QByteArray::number(value);
}

QByteArray fields(const QByteArray &name, const QList<QByteArray> &values)
{
    QByteArray line = "+MGOP: " + name;
    for (const QByteArray &v : values)
        line += ',' + v;
    return answer::okWith({line});
}

// Settings that are one state value. A bool is written 0/1 on the wire; deviceMode is
// router/modem in the state and 0/1 on the wire.
struct Setting
{
    const char *name;
    const char *key;
    bool writable;
    bool reboots;
};

const Setting kSettings[] = {
    {"usbpwrnow", "usbPower", false, false},        {"ethstat", "ethStatus", false, false},
    {"tempwarnlvl", "tempWarnLevel", false, false}, {"autoins", "autoInstall", true, false},
    {"autoupd", "autoUpdate", true, false},         {"autocpin", "autoEntry", true, false},
    {"mododr", "networkMode", true, false},         {"bridgemod", "bridgeMode", true, true},
    {"tempclass", "tempClass", true, true},         {"usbnetmod", "deviceMode", true, true},
};

QByteArray wireValue(const DeviceState &state, const QString &key)
{
    if (key == QLatin1String("deviceMode"))
        return state.str(key) == QLatin1String("modem") ? "1" : "0";
    const QString text = state.text(key);
    if (text == QLatin1String("true"))
        return "1";
    if (text == QLatin1String("false"))
        return "0";
    return text.toUtf8();
}

bool setWireValue(DeviceState &state, const QString &key, const QByteArray &value)
{
    QString error;
    if (key == QLatin1String("deviceMode")) {
        if (value != "0" && value != "1")
            return false;
        state.setStr(key, value == "1" ? QStringLiteral("modem") : QStringLiteral("router"));
        return true;
    }
    if (state.text(key) == QLatin1String("true") || state.text(key) == QLatin1String("false")) {
        if (value != "0" && value != "1")
            return false;
    }
    return state.setFromText(key, QString::fromUtf8(value).toLower(), &error);
}

QByteArray connectionStatus(const DeviceState &state)
{
    const int conn = rules::hasService(state) ? state.number(QStringLiteral("connState")) : 0;
    return fields("connstat", {num(conn), num(state.number(QStringLiteral("connReason"))),
                               num(state.number(QStringLiteral("connError")))});
}

const char *const kSimmgtKeys[] = {
    "simmgt.primary",         "simmgt.autoSwitch",      "simmgt.registry",
    "simmgt.signalJudgement", "simmgt.signalThreshold", "simmgt.checkIp",
    "simmgt.pingCount",       "simmgt.monitoringCycle", "simmgt.connectTimeMonitoring",
    "simmgt.connectTime",
};

QByteArray simManagement(const DeviceState &state)
{
    QList<QByteArray> values;
    for (const char *key : kSimmgtKeys)
        values.append(state.text(QString::fromLatin1(key)).toUtf8());
    return fields("simmgt", values);
}

bool isIpv4(const QByteArray &text)
{
    QHostAddress address;
    return text.count('.') == 3 && address.setAddress(QString::fromLatin1(text))
           && address.protocol() == QAbstractSocket::IPv4Protocol;
}

// at+mgop=simmgt,<primary>,disable | at+mgop=simmgt,<primary>,enable,<8 options>.
bool setSimManagement(DeviceState &state, const AtCommand &cmd)
{
    const QList<QByteArray> values = cmd.args.mid(1);
    if (values.size() != 2 && values.size() != 10)
        return false;
    if (values.at(1) == "enable" && values.size() != 10)
        return false;
    if (values.size() == 10 && !isIpv4(values.at(5)))
        return false;
    DeviceState next = state;
    QString error;
    for (int i = 0; i < values.size(); ++i) {
        if (!next.setFromText(QString::fromLatin1(kSimmgtKeys[i]), QString::fromUtf8(values.at(i)),
                              &error))
            return false;
    }
    const int primary = next.number(QStringLiteral("simmgt.primary"));
    if (next.flag(DeviceState::simKey(primary, "present")))
        next.setNumber(QStringLiteral("sim.activeSlot"), primary);
    state = next;
    return true;
}

QByteArray profile(const DeviceState &state)
{
    if (!state.flag(QStringLiteral("apn.present")))
        return answer::cme(state, CmeError::NotFound);
    QList<QByteArray> values;
    for (const char *key : {"apn.id", "apn.name", "apn.apn", "apn.user", "apn.password", "apn.auth",
                            "apn.ipType", "apn.sim"})
        values.append(state.text(QString::fromLatin1(key)).toUtf8());
    return fields("profile", values);
}

// at+mgop=profile,<id>,<name>,<apn>,<user>,<password>,<auth>,<ip type>,<sim>: name 1-32 and
// APN 1-62 bytes, user name and password up to 127 bytes each.
bool setProfile(DeviceState &state, const AtCommand &cmd)
{
    const QList<QByteArray> v = cmd.args.mid(1);
    if (v.size() != 8 || v.at(1).isEmpty() || v.at(1).size() > 32 || v.at(2).isEmpty()
        || v.at(2).size() > 62 || v.at(3).size() > 127 || v.at(4).size() > 127)
        return false;
    DeviceState next = state;
    QString error;
    const char *const keys[] = {"apn.id",       "apn.name", "apn.apn",    "apn.user",
                                "apn.password", "apn.auth", "apn.ipType", "apn.sim"};
    for (int i = 0; i < 8; ++i) {
        if (!next.setFromText(QString::fromLatin1(keys[i]), QString::fromUtf8(v.at(i)), &error))
            return false;
    }
    next.setFlag(QStringLiteral("apn.present"), true);
    state = next;
    return true;
}

// Database keys that stand for state values, with how the value reads in the database.
QByteArray dbValue(const DeviceState &state, const QByteArray &key, bool *found)
{
    *found = true;
    if (key == "device_usb_type")
        return state.str(QStringLiteral("usbType")).toUtf8();
    if (key == "fota_curr_istatus")
        return state.str(QStringLiteral("fota.status")).toUtf8();
    if (key == "fota_retcode")
        return state.str(QStringLiteral("fota.retcode")).toUtf8();
    if (key == "dialup_profile_default_1")
        return state.flag(QStringLiteral("dialup.sim1")) ? "1" : "0";
    if (key == "dialup_profile_default_2")
        return state.flag(QStringLiteral("dialup.sim2")) ? "1" : "0";
    if (key == "device_temp_class")
        return "class " + state.str(QStringLiteral("tempClass")).toUtf8();
    if (key == "rt_ip_passthrough_switch")
        return state.flag(QStringLiteral("bridgeMode")) ? "enable" : "disable";
    const QString extra = QString::fromUtf8(key);
    if (state.extraDb.contains(extra))
        return state.extraDb.value(extra).toString().toUtf8();
    *found = false;
    return {};
}

bool setDbValue(DeviceState &state, const QByteArray &key, const QByteArray &value)
{
    QString error;
    const QString text = QString::fromUtf8(value);
    if (key == "device_usb_type")
        return state.setFromText(QStringLiteral("usbType"), text, &error);
    if (key == "fota_curr_istatus")
        return state.setFromText(QStringLiteral("fota.status"), text, &error);
    if (key == "fota_retcode")
        return state.setFromText(QStringLiteral("fota.retcode"), text, &error);
    if (key == "dialup_profile_default_1")
        return state.setFromText(QStringLiteral("dialup.sim1"), text, &error);
    if (key == "dialup_profile_default_2")
        return state.setFromText(QStringLiteral("dialup.sim2"), text, &error);
    if (key == "device_temp_class") {
        if (value != "class a" && value != "class b")
            return false;
        state.setStr(QStringLiteral("tempClass"), QString(QLatin1Char(value.back())));
        return true;
    }
    if (key == "rt_ip_passthrough_switch") {
        if (value != "enable" && value != "disable")
            return false;
        state.setFlag(QStringLiteral("bridgeMode"), value == "enable");
        return true;
    }
    if (key.isEmpty())
        return false;
    state.extraDb.insert(QString::fromUtf8(key), text);
    return true;
}

QByteArray dbGet(const DeviceState &state, const AtCommand &cmd)
{
    const QByteArray key = cmd.arg(1);
    bool found = false;
    const QByteArray value = dbValue(state, key, &found);
    if (!found)
        return answer::cme(state, CmeError::NotFound);
    return answer::okWith({"+MGOP: dbget", key + "," + value});
}

QByteArray dbSet(DeviceState &state, const AtCommand &cmd)
{
    if (cmd.args.size() < 3 || !setDbValue(state, cmd.arg(1), cmd.arg(2)))
        return answer::cme(state, CmeError::IncorrectParameters);
    return answer::ok();
}

QByteArray startUpdate(const DeviceState &state)
{
    const rules::SimCode code = rules::simCode(state, rules::activeSlot(state));
    if (code == rules::SimCode::Absent)
        return answer::cme(state, CmeError::SimNotInserted);
    if (code != rules::SimCode::Ready)
        return answer::cme(state, CmeError::OperationNotAllowed);
    return answer::ok();
}

AtReply badValue(const DeviceState &state)
{
    return AtReply::of(answer::cme(state, CmeError::IncorrectParameters));
}

AtReply okOrBadValue(const DeviceState &state, bool taken)
{
    return taken ? AtReply::of(answer::ok()) : badValue(state);
}

// A setting of kSettings: asked, or set to one value.
AtReply setting(DeviceState &state, const AtCommand &cmd, const Setting &s)
{
    const QString key = QString::fromLatin1(s.key);
    if (cmd.args.size() == 1)
        return AtReply::of(fields(s.name, {wireValue(state, key)}));
    if (!s.writable || cmd.args.size() != 2 || !setWireValue(state, key, cmd.arg(1)))
        return badValue(state);
    AtReply reply = AtReply::of(answer::ok());
    if (s.reboots && state.flag(QStringLiteral("rebootOnSettings")))
        reply.after = AtReply::After::Reboot;
    // The radio takes its time to change its network mode before it answers.
    if (key == QLatin1String("networkMode"))
        reply.segments.first().delayMs =
            qMax(0, state.number(QStringLiteral("networkModeDelayMs")));
    return reply;
}

AtReply newPinCode(DeviceState &state, const AtCommand &cmd)
{
    const QString pin = QString::fromUtf8(cmd.arg(1));
    if (!rules::isDigits(pin, 4, 8))
        return badValue(state);
    state.setStr(QStringLiteral("autoEntryPin"), pin);
    return AtReply::of(answer::ok());
}

AtReply simManagementOp(DeviceState &state, const AtCommand &cmd)
{
    if (cmd.args.size() == 1)
        return AtReply::of(simManagement(state));
    return okOrBadValue(state, setSimManagement(state, cmd));
}

AtReply profileOp(DeviceState &state, const AtCommand &cmd)
{
    if (cmd.args.size() == 1)
        return AtReply::of(profile(state));
    return okOrBadValue(state, setProfile(state, cmd));
}

// OK starts the over-the-air update once the answer is out.
AtReply directUpdate(DeviceState &state, const AtCommand &)
{
    AtReply reply = AtReply::of(startUpdate(state));
    if (reply.allBytes() == answer::ok())
        reply.after = AtReply::After::StartFota;
    return reply;
}

// The other names, each with the number of arguments it takes (the name included; kAnyArgCount:
// no upper bound). A name given with another number is an unknown name.
constexpr int kAnyArgCount = -1;

struct Operation
{
    const char *name;
    int minArgs;
    int maxArgs;
    AtHandler answer;
};

const Operation kOperations[] = {
    {"connstat", 1, 1, stateAnswer<connectionStatus>},
    {"newpincode", 2, 2, newPinCode},
    {"simmgt", 1, kAnyArgCount, simManagementOp},
    {"profile", 1, kAnyArgCount, profileOp},
    {"directupd", 1, 1, directUpdate},
    {"dbget", 2, kAnyArgCount, commandAnswer<dbGet>},
    {"dbset", 1, kAnyArgCount, commandAnswer<dbSet>},
};

// AT+MGOP=<name>[,<values>]: a setting, else one of kOperations, else ERROR.
AtReply mgop(DeviceState &state, const AtCommand &cmd)
{
    const QByteArray op = cmd.arg(0).toLower();
    for (const Setting &s : kSettings) {
        if (op == s.name)
            return setting(state, cmd, s);
    }
    const int count = int(cmd.args.size());
    for (const Operation &o : kOperations) {
        if (op == o.name && count >= o.minArgs && (o.maxArgs == kAnyArgCount || count <= o.maxArgs))
            return o.answer(state, cmd);
    }
    return AtReply::of(answer::error());
}

const AtCommandEntry kMgopCommands[] = {
    {"+MGOP", AtCommand::Form::Set, mgop},
};

} // namespace

bool answerMgop(DeviceState &state, const AtCommand &cmd, AtReply *reply)
{
    return answerFromTable(kMgopCommands, state, cmd, reply);
}
