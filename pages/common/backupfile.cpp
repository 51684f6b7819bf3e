#include "pages/common/backupfile.h"

#include "device/networkvalues.h"
#include "device/pincodes.h"
#include "device/profilevalues.h"
#include "platform/privateini.h"

#include <QDebug>
#include <QFileInfo>
#include <QSettings>

namespace BackupFile {

namespace {

const QString kSecurity = QStringLiteral("Security");
const QString kSystem = QStringLiteral("System");
const QString kNetwork = QStringLiteral("Network");

// Reads one group of the file and notes the first key that is missing or breaks its rule.
class GroupReader
{
public:
    GroupReader(const QSettings &settings, const QString &group, QString *badKey)
        : m_settings(settings), m_group(group), m_badKey(badKey)
    {
    }

    bool ok() const { return m_ok; }

    // The key's text; a missing key, or one the settings library reads as a list (an
    // unquoted comma), refuses the file.
    QString text(const char *key, bool (*valid)(const QString &))
    {
        const QString address = m_group + QLatin1Char('/') + QLatin1String(key);
        const QVariant value = m_settings.value(address);
        if (!m_ok)
            return QString();
        // An unquoted comma makes the settings library read a list.
        if (!m_settings.contains(address) || value.userType() == QMetaType::QStringList
            || !valid(value.toString())) {
            refuse(address);
            return QString();
        }
        return value.toString();
    }

    bool flag(const char *key)
    {
        return text(key,
                    [](const QString &v) {
                        return v == QLatin1String("true") || v == QLatin1String("false");
                    })
               == QLatin1String("true");
    }

    int number(const char *key, int low, int high)
    {
        bool parsed = false;
        const QString value = text(key, [](const QString &v) {
            for (QChar c : v) {
                if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('-'))
                    return false;
            }
            return !v.isEmpty() && v.size() <= 4;
        });
        const int n = value.toInt(&parsed);
        if (m_ok && (!parsed || n < low || n > high))
            refuse(m_group + QLatin1Char('/') + QLatin1String(key));
        return n;
    }

private:
    void refuse(const QString &address)
    {
        m_ok = false;
        *m_badKey = address;
    }

    const QSettings &m_settings;
    QString m_group;
    QString *m_badKey;
    bool m_ok = true;
};

bool anyText(const QString &)
{
    return true;
}

bool emptyOrMePin(const QString &v)
{
    return v.isEmpty() || isValidMePin(v);
}

bool emptyOrSimPin(const QString &v)
{
    return v.isEmpty() || isValidSimPin(v);
}

bool oneOfIndexes(const QString &v)
{
    return v == QLatin1String("0") || v == QLatin1String("1") || v == QLatin1String("2");
}

bool slotNumber(const QString &v)
{
    return v == QLatin1String("1") || v == QLatin1String("2");
}

bool emptyOrMask(const QString &v)
{
    return v.isEmpty() || NetworkValues::isValidSubnetMask(v);
}

bool switchWord(const QString &v)
{
    return v == QLatin1String("enable") || v == QLatin1String("disable");
}

bool address(const QString &v)
{
    return NetworkValues::isValidIpv4(v);
}

// One group of the file: its keys in their order, each with its value.
void writeGroup(QSettings &settings, const QString &group,
                const QList<QPair<const char *, QVariant>> &values)
{
    settings.beginGroup(group);
    for (const auto &[key, value] : values)
        settings.setValue(QLatin1String(key), value);
    settings.endGroup();
}

} // namespace

QString fileNameFor(const QString &folder, const QDateTime &when)
{
    return folder + QStringLiteral("/backupSettings_")
           + when.toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".ini");
}

bool write(const QString &path, const SecurityBackup &security, const SystemBackup &system,
           const NetworkBackup &network)
{
    // The groups are set in a scratch folder of the program's own, and the text goes into a
    // new owner-only file at path (platform/privateini.h): nothing at the name is followed or
    // overwritten, a link planted at the predictable name included.
    const auto fill = [&](QSettings &settings) {
        writeGroup(settings, kSecurity,
                   {{"isMePinEnable", security.isMePinEnable},
                    {"isAutoEntryMePin", security.isAutoEntryMePin},
                    {"strMEMessage", security.strMEMessage},
                    {"isSim1PinEnable", security.isSim1PinEnable},
                    {"isAutoEntrySim1Pin", security.isAutoEntrySim1Pin},
                    {"strSIM1Message", security.strSIM1Message},
                    {"isSim2PinEnable", security.isSim2PinEnable},
                    {"isAutoEntrySim2Pin", security.isAutoEntrySim2Pin},
                    {"strSIM2Message", security.strSIM2Message},
                    {"checkSIM", security.checkSIM}});
        writeGroup(settings, kSystem,
                   {{"TerminalMode", system.TerminalMode},
                    {"AutoInstall", system.AutoInstall},
                    {"TemperatureLimit", system.TemperatureLimit},
                    {"FWAutoUpdate", system.FWAutoUpdate},
                    {"Bridge", system.Bridge},
                    {"ApnID", system.ApnID},
                    {"ProfileName", system.ProfileName},
                    {"APN", system.APN},
                    {"UserName", system.UserName},
                    {"Password", system.Password},
                    {"IPType", system.IPType},
                    {"AuthType", system.AuthType},
                    {"SIMSelect", system.SIMSelect}});
        writeGroup(settings, kNetwork,
                   {{"NetworkMode", network.NetworkMode},
                    {"SubnetMask", network.SubnetMask},
                    {"SubnetMaskIP", network.SubnetMaskIP},
                    {"SimSelect", network.SimSelect},
                    {"SimAutoSwitch", network.SimAutoSwitch},
                    {"SimRegistry", network.SimRegistry},
                    {"SignalStrJudgement", network.SignalStrJudgement},
                    {"SignalStrThreshold", network.SignalStrThreshold},
                    {"CheckIPAddress", network.CheckIPAddress},
                    {"NumberOfPing", network.NumberOfPing},
                    {"MonitoringCycle", network.MonitoringCycle},
                    {"ConnectTimeMonitoring", network.ConnectTimeMonitoring},
                    {"ConnectTime", network.ConnectTime}});
    };
    const platform::PrivateFile written = platform::writeNewIni(path, fill);
    if (written == platform::PrivateFile::Done)
        return true;
    qWarning().noquote() << "Backup:" << path << "was not written:" << platform::describe(written);
    return false;
}

std::optional<Contents> read(const QString &path, QString *badKey)
{
    QString ignored;
    if (!badKey)
        badKey = &ignored;
    if (!QFileInfo(path).isFile()) {
        *badKey = QString();
        return std::nullopt;
    }
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        *badKey = QString();
        return std::nullopt;
    }
    const QStringList groups = settings.childGroups();
    for (const QString &group : {kNetwork, kSecurity, kSystem}) {
        if (!groups.contains(group)) {
            *badKey = group;
            return std::nullopt;
        }
    }

    Contents c;
    GroupReader network(settings, kNetwork, badKey);
    NetworkBackup &n = c.network;
    n.NetworkMode = network.text("NetworkMode", oneOfIndexes);
    n.SubnetMask = network.text("SubnetMask", oneOfIndexes);
    n.SubnetMaskIP = network.text("SubnetMaskIP", emptyOrMask);
    n.SimSelect = network.text("SimSelect", slotNumber);
    n.SimAutoSwitch = network.text("SimAutoSwitch", switchWord);
    n.SimRegistry = network.text("SimRegistry", anyText);
    n.SignalStrJudgement = network.text("SignalStrJudgement", switchWord);
    n.SignalStrThreshold = network.text("SignalStrThreshold", anyText);
    n.CheckIPAddress = network.text("CheckIPAddress", address);
    n.NumberOfPing = network.text("NumberOfPing", anyText);
    n.MonitoringCycle = network.text("MonitoringCycle", anyText);
    n.ConnectTimeMonitoring = network.text("ConnectTimeMonitoring", switchWord);
    n.ConnectTime = network.text("ConnectTime", anyText);
    if (!network.ok())
        return std::nullopt;
    // The numbers of the policy are checked by the rule the command itself uses; switching
    // enabled so that every option is looked at.
    NetworkValues::SimPolicy policy{
        n.SimSelect,          QStringLiteral("enable"), n.SimRegistry,
        n.SignalStrJudgement, n.SignalStrThreshold,     n.CheckIPAddress,
        n.NumberOfPing,       n.MonitoringCycle,        n.ConnectTimeMonitoring,
        n.ConnectTime};
    if (!NetworkValues::simManagementCommand(policy)) {
        *badKey = kNetwork;
        return std::nullopt;
    }
    if (n.SubnetMask == QLatin1String("2") && n.SubnetMaskIP.isEmpty()) {
        *badKey = kNetwork + QStringLiteral("/SubnetMaskIP");
        return std::nullopt;
    }

    GroupReader security(settings, kSecurity, badKey);
    SecurityBackup &s = c.security;
    s.isMePinEnable = security.flag("isMePinEnable");
    s.isAutoEntryMePin = security.flag("isAutoEntryMePin");
    s.strMEMessage = security.text("strMEMessage", emptyOrMePin);
    s.isSim1PinEnable = security.flag("isSim1PinEnable");
    s.isAutoEntrySim1Pin = security.flag("isAutoEntrySim1Pin");
    s.strSIM1Message = security.text("strSIM1Message", emptyOrSimPin);
    s.isSim2PinEnable = security.flag("isSim2PinEnable");
    s.isAutoEntrySim2Pin = security.flag("isAutoEntrySim2Pin");
    s.strSIM2Message = security.text("strSIM2Message", emptyOrSimPin);
    s.checkSIM = security.number("checkSIM", 0, 2);
    if (!security.ok())
        return std::nullopt;

    GroupReader system(settings, kSystem, badKey);
    SystemBackup &y = c.system;
    y.TerminalMode = system.flag("TerminalMode");
    y.AutoInstall = system.flag("AutoInstall");
    y.TemperatureLimit = system.flag("TemperatureLimit");
    y.FWAutoUpdate = system.flag("FWAutoUpdate");
    y.Bridge = system.flag("Bridge");
    y.ApnID = system.number("ApnID", -1, 255);
    y.ProfileName = system.text("ProfileName", anyText);
    y.APN = system.text("APN", anyText);
    y.UserName = system.text("UserName", anyText);
    y.Password = system.text("Password", anyText);
    y.IPType = system.number("IPType", 0, 2);
    y.AuthType = system.number("AuthType", 0, 2);
    y.SIMSelect = system.number("SIMSelect", 1, 2);
    if (!system.ok())
        return std::nullopt;
    // No profile: nothing of it is sent. A profile: every field by the APN dialog's rules.
    if (y.ApnID != -1) {
        const QList<QPair<const char *, bool>> fields{
            {"ProfileName", ProfileValues::isValidName(y.ProfileName)},
            {"APN", ProfileValues::isValidApn(y.APN)},
            {"UserName", ProfileValues::isValidUser(y.UserName)},
            {"Password", ProfileValues::isValidPassword(y.Password)}};
        for (const auto &[key, valid] : fields) {
            if (!valid) {
                *badKey = kSystem + QLatin1Char('/') + QLatin1String(key);
                return std::nullopt;
            }
        }
    } else {
        for (const auto &[key, value] :
             {QPair<const char *, const QString *>{"ProfileName", &y.ProfileName},
              {"APN", &y.APN},
              {"UserName", &y.UserName},
              {"Password", &y.Password}}) {
            if (!value->isEmpty()) {
                *badKey = kSystem + QLatin1Char('/') + QLatin1String(key);
                return std::nullopt;
            }
        }
    }
    return c;
}

} // namespace BackupFile
