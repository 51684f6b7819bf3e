#pragma once

#include <QString>

// The Network group of a settings backup file, in the order of its keys: the network mode and
// subnet choice as combo indexes, the static mask, then the ten values of the dual-SIM policy.
struct NetworkBackup
{
    QString NetworkMode;  // "0" Auto, "1" 5G Only, "2" 4G Only
    QString SubnetMask;   // "0" Dynamic, "1" Dynamic with ABC, "2" Static
    QString SubnetMaskIP; // the static mask, empty otherwise
    QString SimSelect;    // "1" or "2"
    QString SimAutoSwitch;
    QString SimRegistry;
    QString SignalStrJudgement;
    QString SignalStrThreshold;
    QString CheckIPAddress;
    QString NumberOfPing;
    QString MonitoringCycle;
    QString ConnectTimeMonitoring;
    QString ConnectTime;
};
