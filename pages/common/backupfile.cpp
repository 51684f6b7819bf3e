#include "pages/common/backupfile.h"

#include "device/networkvalues.h"
#include "device/pincodes.h"
#include "device/profilevalues.h"
#include "platform/privateini.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

namespace BackupFile {

namespace {

const QString kSecurity = QStringLiteral("Security");
const QString kSystem = QStringLiteral("System");
const QString kNetwork = QStringLiteral("Network");
const QString kDevice = QStringLiteral("Device");

// Reads one group of the file and notes the first key that is missing or breaks its rule.
class GroupReader
{
public:
    GroupReader(const QSettings &settings, const QString &group, QString *badKey)
        : m_settings(settings), m_group(group), m_badKey(badKey)
    {
    }

    bool ok() const { return m_ok; }

    // The key's text; a missing key, or one the settings library reads as anything but text
    // (a list for an unquoted comma, a value of another type for "@ByteArray(...)",
    // "@Variant(...)" and the like, which the writer never writes), refuses the file.
    QString text(const char *key, bool (*valid)(const QString &))
    {
        const QString address = m_group + QLatin1Char('/') + QLatin1String(key);
        const QVariant value = m_settings.value(address);
        if (!m_ok)
            return QString();
        if (!m_settings.contains(address) || value.userType() != QMetaType::QString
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

    // A whole number as the settings library writes one; its range is the field's rule.
    int number(const char *key)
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
        if (m_ok && !parsed)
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

// ---- The rule of each field, for the writer and the reader alike ----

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

bool emptyOrMask(const QString &v)
{
    return v.isEmpty() || NetworkValues::isValidSubnetMask(v);
}

bool within(int value, int low, int high)
{
    return value >= low && value <= high;
}

QString keyOf(const QString &group, const char *key)
{
    return group + QLatin1Char('/') + QLatin1String(key);
}

// A value of the dual-SIM policy passes the rule of the command that sends it: the command
// built from it, the other values at their defaults and switching enabled (so that every
// option is looked at), exists.
bool policyTakes(QString NetworkBackup::*field, const QString &value)
{
    NetworkBackup n;
    n.SimAutoSwitch = QStringLiteral("enable");
    n.*field = value;
    const NetworkValues::SimPolicy policy{
        n.SimSelect,          n.SimAutoSwitch,      n.SimRegistry,
        n.SignalStrJudgement, n.SignalStrThreshold, n.CheckIPAddress,
        n.NumberOfPing,       n.MonitoringCycle,    n.ConnectTimeMonitoring,
        n.ConnectTime};
    return NetworkValues::simManagementCommand(policy).has_value();
}

QString refusedNetworkKey(const NetworkBackup &n)
{
    if (!oneOfIndexes(n.NetworkMode))
        return keyOf(kNetwork, "NetworkMode");
    if (!oneOfIndexes(n.SubnetMask))
        return keyOf(kNetwork, "SubnetMask");
    // A static subnet is restored with its mask.
    if (!emptyOrMask(n.SubnetMaskIP)
        || (n.SubnetMask == QLatin1String("2") && n.SubnetMaskIP.isEmpty()))
        return keyOf(kNetwork, "SubnetMaskIP");
    const QList<QPair<const char *, QString NetworkBackup::*>> policy{
        {"SimSelect", &NetworkBackup::SimSelect},
        {"SimAutoSwitch", &NetworkBackup::SimAutoSwitch},
        {"SimRegistry", &NetworkBackup::SimRegistry},
        {"SignalStrJudgement", &NetworkBackup::SignalStrJudgement},
        {"SignalStrThreshold", &NetworkBackup::SignalStrThreshold},
        {"CheckIPAddress", &NetworkBackup::CheckIPAddress},
        {"NumberOfPing", &NetworkBackup::NumberOfPing},
        {"MonitoringCycle", &NetworkBackup::MonitoringCycle},
        {"ConnectTimeMonitoring", &NetworkBackup::ConnectTimeMonitoring},
        {"ConnectTime", &NetworkBackup::ConnectTime}};
    for (const auto &[key, field] : policy) {
        if (!policyTakes(field, n.*field))
            return keyOf(kNetwork, key);
    }
    return QString();
}

QString refusedSecurityKey(const SecurityBackup &s)
{
    if (!emptyOrMePin(s.strMEMessage))
        return keyOf(kSecurity, "strMEMessage");
    if (!emptyOrSimPin(s.strSIM1Message))
        return keyOf(kSecurity, "strSIM1Message");
    if (!emptyOrSimPin(s.strSIM2Message))
        return keyOf(kSecurity, "strSIM2Message");
    if (!within(s.checkSIM, 0, 2))
        return keyOf(kSecurity, "checkSIM");
    return QString();
}

QString refusedSystemKey(const SystemBackup &y)
{
    if (!within(y.ApnID, -1, 255))
        return keyOf(kSystem, "ApnID");
    // A profile: every text by the profile rule, the one the device's own values pass. No
    // profile: nothing of it.
    const bool profile = y.ApnID != -1;
    const QList<QPair<const char *, bool>> texts{
        {"ProfileName",
         profile ? ProfileValues::isValidName(y.ProfileName) : y.ProfileName.isEmpty()},
        {"APN", profile ? ProfileValues::isValidApn(y.APN) : y.APN.isEmpty()},
        {"UserName", profile ? ProfileValues::isValidUser(y.UserName) : y.UserName.isEmpty()},
        {"Password", profile ? ProfileValues::isValidPassword(y.Password) : y.Password.isEmpty()}};
    for (const auto &[key, valid] : texts) {
        if (!valid)
            return keyOf(kSystem, key);
    }
    if (!within(y.IPType, 0, 2))
        return keyOf(kSystem, "IPType");
    if (!within(y.AuthType, 0, 2))
        return keyOf(kSystem, "AuthType");
    if (!within(y.SIMSelect, 1, 2))
        return keyOf(kSystem, "SIMSelect");
    return QString();
}

// The file's text, read once through one handle: nullopt when it cannot be read or is over
// kMaxFileSize (then nothing more of it is read).
std::optional<QByteArray> boundedText(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return std::nullopt;
    QByteArray text = file.read(kMaxFileSize + 1);
    if (text.size() > kMaxFileSize)
        return std::nullopt;
    return text;
}

// The three groups as the settings read them: every key present, flags "true" or "false",
// numbers as numbers, then every value by its rule.
std::optional<Contents> parse(const QSettings &settings, QString *badKey)
{
    if (settings.status() != QSettings::NoError)
        return std::nullopt;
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
    QString *const networkTexts[] = {
        &n.NetworkMode,    &n.SubnetMask,   &n.SubnetMaskIP,       &n.SimSelect,
        &n.SimAutoSwitch,  &n.SimRegistry,  &n.SignalStrJudgement, &n.SignalStrThreshold,
        &n.CheckIPAddress, &n.NumberOfPing, &n.MonitoringCycle,    &n.ConnectTimeMonitoring,
        &n.ConnectTime};
    const char *const networkKeys[] = {
        "NetworkMode",    "SubnetMask",   "SubnetMaskIP",       "SimSelect",
        "SimAutoSwitch",  "SimRegistry",  "SignalStrJudgement", "SignalStrThreshold",
        "CheckIPAddress", "NumberOfPing", "MonitoringCycle",    "ConnectTimeMonitoring",
        "ConnectTime"};
    for (std::size_t i = 0; i < std::size(networkKeys); ++i)
        *networkTexts[i] = network.text(networkKeys[i], anyText);
    if (!network.ok())
        return std::nullopt;

    GroupReader security(settings, kSecurity, badKey);
    SecurityBackup &s = c.security;
    s.isMePinEnable = security.flag("isMePinEnable");
    s.isAutoEntryMePin = security.flag("isAutoEntryMePin");
    s.strMEMessage = security.text("strMEMessage", anyText);
    s.isSim1PinEnable = security.flag("isSim1PinEnable");
    s.isAutoEntrySim1Pin = security.flag("isAutoEntrySim1Pin");
    s.strSIM1Message = security.text("strSIM1Message", anyText);
    s.isSim2PinEnable = security.flag("isSim2PinEnable");
    s.isAutoEntrySim2Pin = security.flag("isAutoEntrySim2Pin");
    s.strSIM2Message = security.text("strSIM2Message", anyText);
    s.checkSIM = security.number("checkSIM");
    if (!security.ok())
        return std::nullopt;

    GroupReader system(settings, kSystem, badKey);
    SystemBackup &y = c.system;
    y.TerminalMode = system.flag("TerminalMode");
    y.AutoInstall = system.flag("AutoInstall");
    y.TemperatureLimit = system.flag("TemperatureLimit");
    y.FWAutoUpdate = system.flag("FWAutoUpdate");
    y.Bridge = system.flag("Bridge");
    y.ApnID = system.number("ApnID");
    y.ProfileName = system.text("ProfileName", anyText);
    y.APN = system.text("APN", anyText);
    y.UserName = system.text("UserName", anyText);
    y.Password = system.text("Password", anyText);
    y.IPType = system.number("IPType");
    y.AuthType = system.number("AuthType");
    y.SIMSelect = system.number("SIMSelect");
    if (!system.ok())
        return std::nullopt;

    const QString refused = refusedKey(c);
    if (!refused.isEmpty()) {
        *badKey = refused;
        return std::nullopt;
    }
    return c;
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

QString refusedKey(const Contents &contents)
{
    for (const QString &key :
         {refusedNetworkKey(contents.network), refusedSecurityKey(contents.security),
          refusedSystemKey(contents.system)}) {
        if (!key.isEmpty())
            return key;
    }
    return QString();
}

bool write(const QString &path, const SecurityBackup &security, const SystemBackup &system,
           const NetworkBackup &network, const DeviceInfo &device)
{
    const auto digits = [](const QString &v) {
        for (QChar c : v) {
            if (!(c.isDigit() && c.unicode() < 128))
                return false;
        }
        return v.size() <= 20;
    };
    const auto printable = [](const QString &v) {
        for (QChar c : v) {
            if (c.unicode() < 0x20 || c.unicode() > 0x7e)
                return false;
        }
        return v.size() <= 64;
    };
    const QString imei = digits(device.imei) ? device.imei : QString();
    const QString firmware = printable(device.firmware) ? device.firmware : QString();
    // What a restore could not send back is not written.
    if (!refusedKey(Contents{security, system, network}).isEmpty())
        return false;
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
        writeGroup(settings, kDevice, {{"IMEI", imei}, {"Firmware", firmware}});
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
    *badKey = QString();
    const std::optional<QByteArray> text = boundedText(path);
    if (!text)
        return std::nullopt;
    // The settings library reads a file by its name and keeps what it read of each name for
    // the rest of the run. It reads a private copy here, and forgets it once the copy is gone
    // (a read of a missing file leaves it nothing to keep).
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/linkpanel-restore-XXXXXX.ini"));
    if (!copy.open() || copy.write(*text) != text->size() || !copy.flush())
        return std::nullopt;
    copy.close();
    QSettings settings(copy.fileName(), QSettings::IniFormat);
    const std::optional<Contents> contents = parse(settings, badKey);
    copy.remove();
    settings.sync();
    return contents;
}

} // namespace BackupFile
