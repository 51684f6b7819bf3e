#include "devicestate.h"

#include <QJsonValue>

namespace {

using T = DeviceState::Type;

} // namespace

const QList<DeviceState::Definition> &DeviceState::definitions()
{
    // clang-format off
    static const QList<Definition> table = {
        // Identity.
        {"imei", T::String, QStringLiteral("356789012345675"), {}},
        {"manufacturer", T::String, QStringLiteral("VARL"), {}},
        {"model", T::String, QStringLiteral("KTR-70HB"), {}},
        {"firmware", T::String, QStringLiteral("v1.1.0"), {}},
        {"phoneNumber", T::String, QStringLiteral("+819012345678"), {}},

        // Command line behaviour.
        {"echo", T::Bool, false, {}},
        {"cmee", T::Int, 2, {"0", "1", "2"}},
        {"radio", T::Int, 1, {"0", "1", "4"}},
        {"urcPort", T::String, QStringLiteral("usb"), {}},

        // Device mode and system settings.
        {"deviceMode", T::String, QStringLiteral("router"), {"router", "modem"}},
        {"autoInstall", T::Bool, true, {}},
        {"autoUpdate", T::Bool, true, {}},
        {"bridgeMode", T::Bool, false, {}},
        {"tempClass", T::String, QStringLiteral("a"), {"a", "b"}},
        {"tempWarnLevel", T::Int, 0, {}},
        {"temperature", T::Int, 38, {}},
        {"usbPower", T::Int, 2, {}},
        {"usbType", T::String, QStringLiteral("main"), {"main", "sub"}},
        {"ethStatus", T::Int, 1, {}},
        {"rebootOnSettings", T::Bool, true, {}},

        // Device lock (ME-PIN).
        {"mePin.enabled", T::Bool, false, {}},
        {"mePin.code", T::String, QStringLiteral("123456"), {}},
        {"mePin.unlocked", T::Bool, false, {}},
        {"mePin.attempts", T::Int, 5, {}},
        {"mePin.maxAttempts", T::Int, 5, {}},
        {"mePin.mode", T::Int, 0, {}},

        // SIM slots.
        {"sim.activeSlot", T::Int, 1, {"1", "2"}},
        {"sim1.present", T::Bool, true, {}},
        {"sim1.pinEnabled", T::Bool, false, {}},
        {"sim1.pin", T::String, QStringLiteral("1234"), {}},
        {"sim1.puk", T::String, QStringLiteral("12345678"), {}},
        {"sim1.pinAttempts", T::Int, 3, {}},
        {"sim1.pukAttempts", T::Int, 10, {}},
        {"sim1.verified", T::Bool, false, {}},
        {"sim1.failure", T::Bool, false, {}},
        {"sim1.iccid", T::String, QStringLiteral("8981100012345678901"), {}},
        {"sim2.present", T::Bool, false, {}},
        {"sim2.pinEnabled", T::Bool, false, {}},
        {"sim2.pin", T::String, QStringLiteral("5678"), {}},
        {"sim2.puk", T::String, QStringLiteral("87654321"), {}},
        {"sim2.pinAttempts", T::Int, 3, {}},
        {"sim2.pukAttempts", T::Int, 10, {}},
        {"sim2.verified", T::Bool, false, {}},
        {"sim2.failure", T::Bool, false, {}},
        {"sim2.iccid", T::String, QStringLiteral("8981100098765432109"), {}},
        {"autoEntry", T::Bool, false, {}},
        {"autoEntryPin", T::String, QString(), {}},

        // Radio network.
        {"networkMode", T::Int, 0, {"0", "2", "3"}},
        {"networkModeDelayMs", T::Int, 2000, {}},
        {"refuse", T::String, QString(), {}},
        {"networkType", T::String, QStringLiteral("LTE"),
         {"LTE", "NR5G", "NR5G-NSA", "NOSERVICE"}},
        {"roaming", T::Bool, false, {}},
        {"operator.plmn", T::String, QStringLiteral("44010"), {}},
        {"operator.name", T::String, QStringLiteral("Mobile JP"), {}},
        {"operator.format", T::Int, 2, {"0", "1", "2"}},
        {"signal.rssi", T::Int, 60, {}},
        {"signal.sinr", T::Int, 66, {}},
        {"signal.rsrp", T::Int, 55, {}},
        {"signal.rsrq", T::Int, 20, {}},
        {"signal.nrRsrp", T::Int, 70, {}},
        {"signal.nrSinr", T::Int, 76, {}},
        {"signal.nrRsrq", T::Int, 60, {}},
        {"signal.moveMs", T::Int, 0, {}},
        {"connState", T::Int, 1, {}},
        {"connReason", T::Int, 0, {}},
        {"connError", T::Int, 0, {}},
        {"ceer", T::String, QStringLiteral("No report available"), {}},

        // LAN side.
        {"subnetMode", T::Int, 1, {"1", "2", "3"}},
        {"subnetMask", T::String, QStringLiteral("255.255.255.0"), {}},

        // Dual-SIM management policy.
        {"simmgt.primary", T::Int, 1, {"1", "2"}},
        {"simmgt.autoSwitch", T::String, QStringLiteral("disable"), {"enable", "disable"}},
        {"simmgt.registry", T::Int, 3, {}},
        {"simmgt.signalJudgement", T::String, QStringLiteral("disable"), {"enable", "disable"}},
        {"simmgt.signalThreshold", T::Int, -100, {}},
        {"simmgt.checkIp", T::String, QStringLiteral("8.8.8.8"), {}},
        {"simmgt.pingCount", T::Int, 3, {}},
        {"simmgt.monitoringCycle", T::Int, 1, {}},
        {"simmgt.connectTimeMonitoring", T::String, QStringLiteral("disable"),
         {"enable", "disable"}},
        {"simmgt.connectTime", T::Int, 1, {}},

        // APN profile and dial-up profiles.
        {"apn.present", T::Bool, true, {}},
        {"apn.id", T::Int, 1, {}},
        {"apn.name", T::String, QStringLiteral("internet"), {}},
        {"apn.apn", T::String, QStringLiteral("internet.example.jp"), {}},
        {"apn.user", T::String, QString(), {}},
        {"apn.password", T::String, QString(), {}},
        {"apn.auth", T::Int, 0, {"0", "1", "2"}},
        {"apn.ipType", T::Int, 2, {"0", "1", "2"}},
        {"apn.sim", T::Int, 1, {"1", "2"}},
        {"dialup.sim1", T::Bool, true, {}},
        {"dialup.sim2", T::Bool, false, {}},

        // Over-the-air update.
        {"fota.status", T::String, QStringLiteral("idle"), {}},
        {"fota.retcode", T::String, QStringLiteral("0"), {}},
        {"fota.result", T::String, QStringLiteral("no new version"), {}},
        {"fota.newFirmware", T::String, QStringLiteral("v1.2.0"), {}},
        {"fota.stepMs", T::Int, 1000, {}},
        {"fota.installMs", T::Int, 5000, {}},

        // Restarts and the CD-ROM volume.
        {"resetLeaveMs", T::Int, 300, {}},
        {"resetDelayMs", T::Int, 3000, {}},
        {"cdrom.name", T::String, QStringLiteral("KTR-70HB"), {}},
        {"cdrom.scsiStatus", T::Int, 0, {}},
        {"cdrom.switchMs", T::Int, 300, {}},
    };
    // clang-format on
    return table;
}

DeviceState::DeviceState()
{
    for (const Definition &def : definitions())
        m_values.insert(QString::fromLatin1(def.key), def.defaultValue);
}

const DeviceState::Definition *DeviceState::find(const QString &key)
{
    for (const Definition &def : definitions()) {
        if (key == QLatin1String(def.key))
            return &def;
    }
    return nullptr;
}

QString DeviceState::simKey(int slot, const char *name)
{
    return QStringLiteral("sim%1.%2").arg(slot).arg(QLatin1String(name));
}

bool DeviceState::convert(const Definition &def, const QVariant &in, QVariant *out,
                          QString *error) const
{
    const QString key = QString::fromLatin1(def.key);
    QVariant value;
    bool ok = true;
    switch (def.type) {
    case Type::Bool:
        if (in.type() == QVariant::Bool) {
            value = in.toBool();
        } else {
            const QString t = in.toString().trimmed().toLower();
            if (t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("on"))
                value = true;
            else if (t == QLatin1String("false") || t == QLatin1String("0")
                     || t == QLatin1String("off"))
                value = false;
            else
                ok = false;
        }
        break;
    case Type::Int:
        if (in.type() == QVariant::Double) {
            const double d = in.toDouble();
            value = int(d);
            ok = double(int(d)) == d;
        } else {
            value = in.toString().trimmed().toInt(&ok);
        }
        break;
    case Type::String:
        if (in.type() == QVariant::Double)
            value = QString::number(in.toLongLong());
        else
            value = in.toString();
        break;
    }
    if (!ok) {
        *error = QStringLiteral("bad value for %1: %2").arg(key, in.toString());
        return false;
    }
    if (!def.allowed.isEmpty() && !def.allowed.contains(value.toString())) {
        *error = QStringLiteral("%1 takes one of: %2").arg(key, def.allowed.join(QLatin1Char(' ')));
        return false;
    }
    *out = value;
    return true;
}

bool DeviceState::loadJson(const QJsonObject &object, QString *error)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        const Definition *def = find(it.key());
        if (!def) {
            *error = QStringLiteral("unknown state key: %1").arg(it.key());
            return false;
        }
        QVariant value;
        if (!convert(*def, it.value().toVariant(), &value, error))
            return false;
        m_values.insert(it.key(), value);
    }
    return true;
}

QJsonObject DeviceState::toJson() const
{
    QJsonObject object;
    for (auto it = m_values.begin(); it != m_values.end(); ++it)
        object.insert(it.key(), QJsonValue::fromVariant(it.value()));
    return object;
}

bool DeviceState::setFromText(const QString &key, const QString &text, QString *error)
{
    const Definition *def = find(key);
    if (!def) {
        *error = QStringLiteral("unknown key %1").arg(key);
        return false;
    }
    QVariant value;
    if (!convert(*def, text, &value, error))
        return false;
    m_values.insert(key, value);
    return true;
}

QString DeviceState::text(const QString &key) const
{
    const QVariant v = m_values.value(key);
    if (v.type() == QVariant::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return v.toString();
}

bool DeviceState::flag(const QString &key) const
{
    Q_ASSERT(m_values.contains(key));
    return m_values.value(key).toBool();
}

int DeviceState::number(const QString &key) const
{
    Q_ASSERT(m_values.contains(key));
    return m_values.value(key).toInt();
}

QString DeviceState::str(const QString &key) const
{
    Q_ASSERT(m_values.contains(key));
    return m_values.value(key).toString();
}

void DeviceState::setFlag(const QString &key, bool value)
{
    Q_ASSERT(m_values.contains(key));
    m_values.insert(key, value);
}

void DeviceState::setNumber(const QString &key, int value)
{
    Q_ASSERT(m_values.contains(key));
    m_values.insert(key, value);
}

void DeviceState::setStr(const QString &key, const QString &value)
{
    Q_ASSERT(m_values.contains(key));
    m_values.insert(key, value);
}
