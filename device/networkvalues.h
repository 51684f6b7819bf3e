#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The one rule for the network values that go into AT commands, whatever their source: typed
// into the Network page, or read from a settings backup. A value that breaks it is never
// sent.
namespace NetworkValues {

// Dotted quad: exactly three dots, four decimal parts of 0 to 255, no empty part and no
// leading zero ("192.168.001.1" and "1.2.3" fail; "0.0.0.0" passes).
bool isValidIpv4(const QString &text);

// An IPv4 mask: a dotted quad whose 32 bits are ones followed by zeros, with at least one one
// ("255.255.255.255" and "128.0.0.0" pass; "0.0.0.0" and "255.0.255.0" fail).
bool isValidSubnetMask(const QString &text);

// The device's dual-SIM policy as the SIM-management command carries it.
struct SimPolicy
{
    QString primary;               // "1" or "2"
    QString autoSwitch;            // "enable" or "disable"
    QString registryMinutes;       // "3" to "10"
    QString signalJudgement;       // "enable" or "disable"
    QString thresholdDbm;          // "-70" to "-130" in steps of 5
    QString checkAddress;          // a dotted quad
    QString pingCount;             // "1" to "20"
    QString cycleMinutes;          // "1" to "5"
    QString connectTimeMonitoring; // "enable" or "disable"
    QString connectHours;          // "1" to "120"
};

// "at+mgop=simmgt,<primary>,disable\r\n" when switching is off (the options are not sent and
// not checked), else the whole policy:
// "at+mgop=simmgt,1,enable,3,enable,-70,8.8.8.8,1,1,enable,1\r\n". nullopt when a value that
// would be sent breaks its rule.
std::optional<QByteArray> simManagementCommand(const SimPolicy &policy);

// "AT^MAPCFG=wwan_subnet_mask,<mode>[,<mask>]\r\n": mode 1 or 2, or 3 with a valid mask.
// nullopt for any other mode or an invalid static mask.
std::optional<QByteArray> subnetCommand(int mode, const QString &mask);

} // namespace NetworkValues
