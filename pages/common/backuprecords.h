#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The three groups of a settings backup file as records: what the Security, System and Network
// pages save and restore. Codes and the APN password travel in plain text: the file is the
// user's one copy of the configuration, kept owner-only.

// Group "Security", in the order of its keys.
struct SecurityBackup
{
    bool isMePinEnable = false;    // the page shows the ME-PIN lock as enabled
    bool isAutoEntryMePin = false; // the ME-PIN "Auto Entry" box is checked
    QString strMEMessage;          // the ME-PIN last known to the page (may be empty)
    bool isSim1PinEnable = false;
    bool isAutoEntrySim1Pin = false;
    QString strSIM1Message; // SIM1's PIN as last known
    bool isSim2PinEnable = false;
    bool isAutoEntrySim2Pin = false;
    QString strSIM2Message;
    // 0: no SIM fields; 1: the SIM1 fields are filled; 2: the SIM2 fields are filled.
    int checkSIM = 0;
};

// What a restore did with the Security half, part by part (the ME-PIN lock, its auto entry,
// the SIM-PIN lock, code and auto entry of the SIM the backup was taken from). The texts are
// in the language shown when the restore ran.
struct SecurityRestoreResult
{
    struct Part
    {
        enum class Outcome
        {
            Restored, // the device took it, or already was so
            Skipped,  // nothing sent: it could have cost an attempt, or no code was known
            Refused,  // the device refused it
            Unknown   // the device went away before it answered
        };
        Outcome outcome = Outcome::Restored;
        QString text; // the part's name; unless restored, the reason in brackets after it
    };
    QList<Part> parts;

    // The texts of the parts that were not restored, in order.
    QStringList notRestored() const
    {
        QStringList texts;
        for (const Part &part : parts) {
            if (part.outcome != Part::Outcome::Restored)
                texts << part.text;
        }
        return texts;
    }
};

// Group "System", in the order of its keys.
struct SystemBackup
{
    bool TerminalMode = true; // true: router, false: USB modem
    bool AutoInstall = true;
    bool TemperatureLimit = true; // true: class A
    bool FWAutoUpdate = true;
    bool Bridge = true;
    int ApnID = -1; // -1: no profile
    QString ProfileName;
    QString APN;
    QString UserName;
    QString Password;
    int IPType = 1;   // 0 IPv4, 1 IPv6, 2 IPv4v6
    int AuthType = 1; // 0 NONE, 1 PAP, 2 CHAP
    int SIMSelect = 1;
};

// Group "Network", in the order of its keys: the network mode and subnet choice as combo
// indexes, the static mask, then the ten values of the dual-SIM policy.
struct NetworkBackup
{
    QString NetworkMode = QStringLiteral("0"); // "0" Auto, "1" 5G Only, "2" 4G Only
    QString SubnetMask = QStringLiteral("0");  // "0" Dynamic, "1" Dynamic with ABC, "2" Static
    QString SubnetMaskIP;                      // the static mask, empty otherwise
    QString SimSelect = QStringLiteral("1");   // "1" or "2"
    QString SimAutoSwitch = QStringLiteral("disable");
    QString SimRegistry = QStringLiteral("3");
    QString SignalStrJudgement = QStringLiteral("disable");
    QString SignalStrThreshold = QStringLiteral("-100");
    QString CheckIPAddress = QStringLiteral("8.8.8.8");
    QString NumberOfPing = QStringLiteral("3");
    QString MonitoringCycle = QStringLiteral("1");
    QString ConnectTimeMonitoring = QStringLiteral("disable");
    QString ConnectTime = QStringLiteral("1");
};

// ---- What a restore compares: a part whose values are the same is not sent ----

// The network mode is one combo index.
inline bool sameNetworkMode(const NetworkBackup &a, const NetworkBackup &b)
{
    return a.NetworkMode == b.NetworkMode;
}

// The subnet choice, and for a static subnet its mask.
inline bool sameSubnet(const NetworkBackup &a, const NetworkBackup &b)
{
    return a.SubnetMask == b.SubnetMask
           && (a.SubnetMask != QLatin1String("2") || a.SubnetMaskIP == b.SubnetMaskIP);
}

// The ten values of the dual-SIM policy, sent as one command.
inline bool sameSimPolicy(const NetworkBackup &a, const NetworkBackup &b)
{
    return a.SimSelect == b.SimSelect && a.SimAutoSwitch == b.SimAutoSwitch
           && a.SimRegistry == b.SimRegistry && a.SignalStrJudgement == b.SignalStrJudgement
           && a.SignalStrThreshold == b.SignalStrThreshold && a.CheckIPAddress == b.CheckIPAddress
           && a.NumberOfPing == b.NumberOfPing && a.MonitoringCycle == b.MonitoringCycle
           && a.ConnectTimeMonitoring == b.ConnectTimeMonitoring && a.ConnectTime == b.ConnectTime;
}

// The APN profile, sent as one command.
inline bool sameProfile(const SystemBackup &a, const SystemBackup &b)
{
    if (a.ApnID == -1 || b.ApnID == -1)
        return a.ApnID == b.ApnID;
    return a.ApnID == b.ApnID && a.ProfileName == b.ProfileName && a.APN == b.APN
           && a.UserName == b.UserName && a.Password == b.Password && a.IPType == b.IPType
           && a.AuthType == b.AuthType && a.SIMSelect == b.SIMSelect;
}
