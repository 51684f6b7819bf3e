/*
 * Builds the restore preview as one list of rows, comparing the device's present settings with a
 * backup file's. compare hands each of three comparison functions a Rows collector tagged with its
 * half, and all three append to the same list in the order Network, Security, System. It then adds
 * a device-restart row when any System row changes. changes, headers and cells turn that list into
 * the window's table, and settingName gives each file key its shown name through kSettingNames.
 */
#include "pages/system/restorepreview.h"

#include "device/pincodes.h"

namespace {

// The settings of the file, named as the window shows them (the System page's words).
struct SettingName
{
    const char *key;
    const char *name;
};

// QT_TRANSLATE_NOOP only marks each name for translation under the "System" context and leaves the
// text as it is. settingName translates it later with that same context, so the two context
// strings must stay equal. Both SubnetMask keys map to the same shown name.
const SettingName kSettingNames[] = {
    {"Network/NetworkMode", QT_TRANSLATE_NOOP("System", "Network Mode")},
    {"Network/SubnetMask", QT_TRANSLATE_NOOP("System", "Subnet Mask")},
    {"Network/SubnetMaskIP", QT_TRANSLATE_NOOP("System", "Subnet Mask")},
    {"Network/SimSelect", QT_TRANSLATE_NOOP("System", "SIM Management - Primary SIM")},
    {"Network/SimAutoSwitch", QT_TRANSLATE_NOOP("System", "SIM Management - Auto Switch")},
    {"Network/SimRegistry",
     QT_TRANSLATE_NOOP("System", "SIM Management - Registry, Monitoring Time(minute)")},
    {"Network/SignalStrJudgement",
     QT_TRANSLATE_NOOP("System", "SIM Management - Signal Strength Judgement")},
    {"Network/SignalStrThreshold",
     QT_TRANSLATE_NOOP("System", "SIM Management - Signal Strength Threshold(dBm)")},
    {"Network/CheckIPAddress", QT_TRANSLATE_NOOP("System", "SIM Management - Check IP address")},
    {"Network/NumberOfPing", QT_TRANSLATE_NOOP("System", "SIM Management - Number of PING(time)")},
    {"Network/MonitoringCycle",
     QT_TRANSLATE_NOOP("System", "SIM Management - Monitoring Cycle(minute)")},
    {"Network/ConnectTimeMonitoring",
     QT_TRANSLATE_NOOP("System", "SIM Management - Connected Time Monitoring")},
    {"Network/ConnectTime", QT_TRANSLATE_NOOP("System", "SIM Management - Connected Time(hour)")},
    {"Security/strMEMessage", QT_TRANSLATE_NOOP("System", "ME-PIN code")},
    {"Security/strSIM1Message", QT_TRANSLATE_NOOP("System", "SIM1-PIN code")},
    {"Security/strSIM2Message", QT_TRANSLATE_NOOP("System", "SIM2-PIN code")},
    {"Security/checkSIM", QT_TRANSLATE_NOOP("System", "SIM in use")},
    {"System/ApnID", QT_TRANSLATE_NOOP("System", "Profile Setting - profile number")},
    {"System/ProfileName", QT_TRANSLATE_NOOP("System", "Profile Setting - Profile name")},
    {"System/APN", QT_TRANSLATE_NOOP("System", "Profile Setting - APN")},
    {"System/UserName", QT_TRANSLATE_NOOP("System", "Profile Setting - Username")},
    {"System/Password", QT_TRANSLATE_NOOP("System", "Profile Setting - Password")},
    {"System/IPType", QT_TRANSLATE_NOOP("System", "Profile Setting - IP Type")},
    {"System/AuthType", QT_TRANSLATE_NOOP("System", "Profile Setting - Authentication Type")},
    {"System/SIMSelect", QT_TRANSLATE_NOOP("System", "Profile Setting - SIM Select")},
};

using Row = RestorePreview::Row;
using Change = RestorePreview::Change;

// Collects the rows of one half.
class Rows
{
public:
    // Holds a pointer to the caller's list, so the copies passed by value into the compare
    // functions all append to one list. That list must outlive every Rows made from it.
    Rows(QList<Row> *rows, Row::Half half) : m_rows(rows), m_half(half) {}

    // The only place rows are appended. differs picks Changes, otherwise Same; a NotRestored row
    // is built here first and changed afterwards.
    void add(const QString &setting, const QString &now, const QString &inFile, bool differs)
    {
        Row row;
        row.half = m_half;
        row.setting = setting;
        row.now = now;
        row.inFile = inFile;
        row.change = differs ? Change::Changes : Change::Same;
        m_rows->append(row);
    }

    // Relies on add having just appended, so last() is this row. It then replaces the Same set by
    // add with NotRestored and records why.
    void notRestored(const QString &setting, const QString &now, const QString &inFile,
                     const QString &reason)
    {
        add(setting, now, inFile, false);
        m_rows->last().change = Change::NotRestored;
        m_rows->last().reason = reason;
    }

    // A code or password: whether one is set, and "differs" for two that are set and differ.
    void secret(const QString &setting, const QString &now, const QString &inFile, bool sent)
    {
        // Only presence is shown, never the codes themselves. If the file's value is empty the
        // cell reads "not set". Otherwise, an empty or equal present value gives "set". For
        // example, now "1234" and file "5678" gives "differs". Whether the row changes comes from
        // sent, not from this text.
        const QString inFileText = inFile.isEmpty()                 ? RestorePreview::tr("not set")
                                   : now.isEmpty() || now == inFile ? RestorePreview::tr("set")
                                                                    : RestorePreview::tr("differs");
        add(setting, now.isEmpty() ? RestorePreview::tr("not set") : RestorePreview::tr("set"),
            inFileText, sent);
    }

private:
    QList<Row> *m_rows;
    Row::Half m_half;
};

// A key missing from kSettingNames comes back as the key itself.
QString name(const char *key)
{
    return RestorePreview::settingName(QLatin1String(key));
}

QString onOff(bool on)
{
    return on ? RestorePreview::tr("On") : RestorePreview::tr("Off");
}

QString enabled(bool on)
{
    return on ? RestorePreview::tr("Enable") : RestorePreview::tr("Disable");
}

// Any text other than "0", "1" or "2", the empty one included, shows "unknown".
QString networkMode(const QString &index)
{
    return index == QLatin1String("0")   ? RestorePreview::tr("Auto")
           : index == QLatin1String("1") ? RestorePreview::tr("5G Only")
           : index == QLatin1String("2") ? RestorePreview::tr("4G Only")
                                         : RestorePreview::tr("unknown");
}

// Only the static mask (code "2") shows its address, from SubnetMaskIP.
QString subnet(const NetworkBackup &n)
{
    return n.SubnetMask == QLatin1String("0")   ? RestorePreview::tr("Dynamic")
           : n.SubnetMask == QLatin1String("1") ? RestorePreview::tr("Dynamic with ABC")
           : n.SubnetMask == QLatin1String("2")
               ? RestorePreview::tr("Static %1").arg(n.SubnetMaskIP)
               : RestorePreview::tr("unknown");
}

// The change marks for mode and subnet come from sameNetworkMode and sameSubnet, not from
// comparing the shown texts.
void compareNetwork(const NetworkBackup &now, const NetworkBackup &file, Rows rows)
{
    rows.add(name("Network/NetworkMode"), networkMode(now.NetworkMode),
             networkMode(file.NetworkMode), !sameNetworkMode(now, file));
    rows.add(name("Network/SubnetMask"), subnet(now), subnet(file), !sameSubnet(now, file));
    // Pairs each key with a pointer to its member, so the loop reads the same field from both
    // structs with .*. The list's order is the rows' order.
    const QList<QPair<const char *, QString NetworkBackup::*>> policy{
        {"Network/SimSelect", &NetworkBackup::SimSelect},
        {"Network/SimAutoSwitch", &NetworkBackup::SimAutoSwitch},
        {"Network/SimRegistry", &NetworkBackup::SimRegistry},
        {"Network/SignalStrJudgement", &NetworkBackup::SignalStrJudgement},
        {"Network/SignalStrThreshold", &NetworkBackup::SignalStrThreshold},
        {"Network/CheckIPAddress", &NetworkBackup::CheckIPAddress},
        {"Network/NumberOfPing", &NetworkBackup::NumberOfPing},
        {"Network/MonitoringCycle", &NetworkBackup::MonitoringCycle},
        {"Network/ConnectTimeMonitoring", &NetworkBackup::ConnectTimeMonitoring},
        {"Network/ConnectTime", &NetworkBackup::ConnectTime}};
    // The policy goes as one command: each value that differs is marked.
    for (const auto &[key, field] : policy)
        rows.add(name(key), now.*field, file.*field, now.*field != file.*field);
}

void compareSecurity(const SecurityBackup &now, const SecurityBackup &file, Rows rows)
{
    // The Security page's names for the parts of its restore.
    const QString meLock = RestorePreview::tr("ME-PIN lock");
    // A lock change can go through only with a valid ME-PIN on either side. If the lock differs
    // and neither side is valid, the row becomes NotRestored instead of Changes.
    const bool meLockDiffers = now.isMePinEnable != file.isMePinEnable;
    const bool meCode = isValidMePin(now.strMEMessage) || isValidMePin(file.strMEMessage);
    if (meLockDiffers && !meCode) {
        rows.notRestored(meLock, onOff(now.isMePinEnable), onOff(file.isMePinEnable),
                         RestorePreview::tr("the backup holds no valid ME-PIN"));
    } else {
        rows.add(meLock, onOff(now.isMePinEnable), onOff(file.isMePinEnable), meLockDiffers);
    }
    // Auto entry counts only while the lock is on. For example, isMePinEnable false with
    // isAutoEntryMePin true shows Off on that side.
    const bool meAutoNow = now.isMePinEnable && now.isAutoEntryMePin;
    const bool meAutoFile = file.isMePinEnable && file.isAutoEntryMePin;
    rows.add(RestorePreview::tr("ME-PIN Auto Entry"), onOff(meAutoNow), onOff(meAutoFile),
             meAutoNow != meAutoFile);
    // The ME-PIN of the file only opens the lock: it is never set on the device.
    rows.secret(name("Security/strMEMessage"), now.strMEMessage, file.strMEMessage, false);

    // The SIM rows follow the slot saved in the file. Any value other than 1 or 2 ends the
    // Security rows after the ME-PIN ones.
    const int slot = file.checkSIM;
    if (slot != 1 && slot != 2)
        return;
    const bool sim1 = slot == 1;
    const bool lockNow = sim1 ? now.isSim1PinEnable : now.isSim2PinEnable;
    const bool lockFile = sim1 ? file.isSim1PinEnable : file.isSim2PinEnable;
    const bool autoNow = lockNow && (sim1 ? now.isAutoEntrySim1Pin : now.isAutoEntrySim2Pin);
    const bool autoFile = lockFile && (sim1 ? file.isAutoEntrySim1Pin : file.isAutoEntrySim2Pin);
    const QString pinNow = sim1 ? now.strSIM1Message : now.strSIM2Message;
    const QString pinFile = sim1 ? file.strSIM1Message : file.strSIM2Message;
    // When the device uses another SIM than the one the file was saved from, a single NotRestored
    // row stands for all of that SIM's PIN settings, and nothing more is added for it.
    if (now.checkSIM != slot) {
        rows.notRestored(RestorePreview::tr("SIM%1-PIN settings").arg(slot),
                         now.checkSIM == 1 || now.checkSIM == 2
                             ? RestorePreview::tr("SIM%1 in use").arg(now.checkSIM)
                             : RestorePreview::tr("unknown"),
                         RestorePreview::tr("SIM%1 in use").arg(slot),
                         RestorePreview::tr("SIM%1 is not the SIM in use").arg(slot));
        return;
    }
    const QString noPin = RestorePreview::tr("the backup holds no valid SIM-PIN");
    // Either side's valid PIN is enough. Like the ME-PIN lock, a lock change with neither one
    // valid is NotRestored.
    const bool code = isValidSimPin(pinNow) || isValidSimPin(pinFile);
    const QString lockName = RestorePreview::tr("SIM%1-PIN lock").arg(slot);
    if (lockNow != lockFile && !code)
        rows.notRestored(lockName, onOff(lockNow), onOff(lockFile), noPin);
    else
        rows.add(lockName, onOff(lockNow), onOff(lockFile), lockNow != lockFile);
    // The PIN goes back to the file's when the SIM's present one is known.
    rows.secret(RestorePreview::tr("SIM%1-PIN code").arg(slot), pinNow, pinFile,
                lockFile && isValidSimPin(pinFile) && !pinNow.isEmpty() && pinNow != pinFile);
    const QString autoName = RestorePreview::tr("Auto Entry SIM%1-PIN").arg(slot);
    // Only switching auto entry on without a valid PIN is refused. For example, autoNow true and
    // autoFile false is added as an ordinary Changes row.
    if (autoFile && !autoNow && !code)
        rows.notRestored(autoName, onOff(autoNow), onOff(autoFile), noPin);
    else
        rows.add(autoName, onOff(autoNow), onOff(autoFile), autoNow != autoFile);
}

// Any code other than 0 or 1 shows IPv4v6.
QString ipType(int type)
{
    return type == 0   ? QStringLiteral("IPv4")
           : type == 1 ? QStringLiteral("IPv6")
                       : QStringLiteral("IPv4v6");
}

// Any code other than 0 or 1 shows CHAP.
QString authType(int type)
{
    return type == 0   ? RestorePreview::tr("NONE")
           : type == 1 ? QStringLiteral("PAP")
                       : QStringLiteral("CHAP");
}

void compareSystem(const SystemBackup &now, const SystemBackup &file, Rows rows)
{
    const auto mode = [](bool router) {
        return router ? RestorePreview::tr("Router") : RestorePreview::tr("USB Modem");
    };
    const QString unknown = RestorePreview::tr("unknown");
    const bool modeDiffers = now.TerminalMode != file.TerminalMode;
    // Both lambdas capture rows by reference, so they add to the same list. Router mode adds Auto
    // Update before the temperature row, and USB-modem mode adds them the other way round.
    const auto autoUpdate = [&] {
        rows.add(RestorePreview::tr("Auto Update"), enabled(now.FWAutoUpdate),
                 enabled(file.FWAutoUpdate), now.FWAutoUpdate != file.FWAutoUpdate);
    };
    const auto tempClass = [&] {
        const auto text = [](bool classA) {
            return classA ? RestorePreview::tr("Class A") : RestorePreview::tr("Class B");
        };
        rows.add(RestorePreview::tr("High Temperature Threshold"), text(now.TemperatureLimit),
                 text(file.TemperatureLimit), now.TemperatureLimit != file.TemperatureLimit);
    };
    rows.add(RestorePreview::tr("Device Mode"), mode(now.TerminalMode), mode(file.TerminalMode),
             modeDiffers);
    // A TerminalMode of true is router mode (see mode). A file saved in router mode gives no Auto
    // Install and no profile rows, and ends after Bridge Mode.
    if (file.TerminalMode) {
        autoUpdate();
        tempClass();
        rows.add(RestorePreview::tr("Bridge Mode"), enabled(now.Bridge), enabled(file.Bridge),
                 now.Bridge != file.Bridge);
        return;
    }
    // Auto install is read in USB-modem mode only.
    rows.add(RestorePreview::tr("Auto Install"),
             now.TerminalMode ? unknown : enabled(now.AutoInstall), enabled(file.AutoInstall),
             now.TerminalMode || now.AutoInstall != file.AutoInstall);
    // An ApnID of -1 in the file means it holds no profile, so no profile rows are added.
    if (file.ApnID != -1) {
        // The profile too is read in USB-modem mode only: from router mode it is always sent.
        const bool send = now.TerminalMode || !sameProfile(now, file);
        const bool none = now.TerminalMode || now.ApnID == -1;
        const auto text = [&](const QString &value) { return none ? unknown : value; };
        rows.add(name("System/ApnID"), text(QString::number(now.ApnID)),
                 QString::number(file.ApnID), send && (none || now.ApnID != file.ApnID));
        rows.add(name("System/ProfileName"), text(now.ProfileName), file.ProfileName,
                 send && (none || now.ProfileName != file.ProfileName));
        rows.add(name("System/APN"), text(now.APN), file.APN,
                 send && (none || now.APN != file.APN));
        rows.add(name("System/UserName"), text(now.UserName), file.UserName,
                 send && (none || now.UserName != file.UserName));
        // From router mode the present password cannot be read, so the row always changes and
        // shows only whether the file holds one.
        if (now.TerminalMode) {
            rows.add(name("System/Password"), unknown,
                     file.Password.isEmpty() ? RestorePreview::tr("not set")
                                             : RestorePreview::tr("set"),
                     true);
        } else {
            rows.secret(name("System/Password"), now.Password, file.Password,
                        send && now.Password != file.Password);
        }
        rows.add(name("System/IPType"), text(ipType(now.IPType)), ipType(file.IPType),
                 send && (none || now.IPType != file.IPType));
        rows.add(name("System/AuthType"), text(authType(now.AuthType)), authType(file.AuthType),
                 send && (none || now.AuthType != file.AuthType));
        rows.add(name("System/SIMSelect"), text(QStringLiteral("SIM%1").arg(now.SIMSelect)),
                 QStringLiteral("SIM%1").arg(file.SIMSelect),
                 send && (none || now.SIMSelect != file.SIMSelect));
    }
    tempClass();
    autoUpdate();
}

} // namespace

// The three halves fill one list in the order the restore sends them. The System check runs before
// the restart row is appended, so that row cannot trigger itself.
QList<Row> RestorePreview::compare(const BackupFile::Contents &now,
                                   const BackupFile::Contents &file)
{
    QList<Row> rows;
    compareNetwork(now.network, file.network, Rows(&rows, Row::Half::Network));
    compareSecurity(now.security, file.security, Rows(&rows, Row::Half::Security));
    compareSystem(now.system, file.system, Rows(&rows, Row::Half::System));
    if (changes(rows, Row::Half::System)) {
        // The restart row keeps Row's default half, System, so a later changes(rows, System)
        // counts it too.
        Row restart;
        restart.setting = tr("Device restart (applies the system settings)");
        restart.change = Change::Changes;
        rows.append(restart);
    }
    return rows;
}

// True when any row is Changes; NotRestored rows do not count, and an empty list gives false.
bool RestorePreview::changes(const QList<Row> &rows)
{
    for (const Row &row : rows) {
        if (row.change == Change::Changes)
            return true;
    }
    return false;
}

bool RestorePreview::changes(const QList<Row> &rows, Row::Half half)
{
    for (const Row &row : rows) {
        if (row.half == half && row.change == Change::Changes)
            return true;
    }
    return false;
}

QStringList RestorePreview::headers()
{
    return {tr("Setting"), tr("On the device now"), tr("In the file"), tr("Will change")};
}

// Four cells, in the order of headers(). A NotRestored row carries its reason inside the last
// cell.
QStringList RestorePreview::cells(const Row &row)
{
    QString change;
    switch (row.change) {
    case Change::Same:
        change = tr("no");
        break;
    case Change::Changes:
        change = tr("yes");
        break;
    case Change::NotRestored:
        //: The reason follows, e.g. "will not be restored: SIM2 is not the SIM in use".
        change = tr("will not be restored: %1").arg(row.reason);
        break;
    }
    return {row.setting, row.now, row.inFile, change};
}

// A linear search of kSettingNames. It translates with the "System" context used when the names
// were marked. A key that is not found is returned untranslated, as given.
QString RestorePreview::settingName(const QString &key)
{
    for (const SettingName &setting : kSettingNames) {
        if (key == QLatin1String(setting.key))
            return QCoreApplication::translate("System", setting.name);
    }
    return key;
}
