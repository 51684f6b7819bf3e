#pragma once

#include <QString>

// The Security group of a settings backup file, in the order of its keys. The ME-PIN and the
// SIM PINs travel in plain text, as the user's one copy of the configuration.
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
