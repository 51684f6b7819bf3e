#pragma once

#include "device/signalvalues.h"

#include <QByteArray>

#include <optional>

// The whole AT^HCSQ? answer as the signal history keeps it: its values (the radio mode and
// every value in dBm or dB) and the level the strip shows. The answer's layout and the report
// mappings that turn its steps into values are those of device/signalvalues.h (parseSignalValues):
//   LTE       "LTE",<rssi>,<sinr>,<rsrp>,<rsrq>
//   NR5G SA   "NR5G",<ss-sinr>,<ss-rsrp>,<ss-rsrq>
//   NR5G NSA  "NR5G",<rssi>,<sinr>,<rsrp>,<rsrq>,<ss-rsrp>,<ss-sinr>,<ss-rsrq>  (LTE anchor first)
//   none      "NOSERVICE"
// The level comes from parseSignalLevel (device/radioanswers.h), as the strip reads it.
namespace Answers {

struct SignalReading
{
    SignalValues values; // the mode and every value of the answer
    int level = 0;       // the strip's level 1-5; 0 without service
};

// nullopt for an answer that is no whole reading: another system, a missing field.
std::optional<SignalReading> parseSignalReading(const QByteArray &answer);

// The quality word the Signal window shows beside a level: the strip's thresholds.
enum class SignalQuality
{
    None,
    Poor,     // level 1, 2
    Fair,     // level 3
    Good,     // level 4
    Excellent // level 5
};
SignalQuality qualityOfLevel(int level);

// The CSV and command-line name of a mode: "LTE", "NR5G SA", "NR5G NSA", "no service".
QByteArray modeName(RadioMode mode);

} // namespace Answers
