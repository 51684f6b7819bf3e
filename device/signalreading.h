#pragma once

#include <QByteArray>

#include <optional>

// The whole AT^HCSQ? answer as the signal history keeps it: the radio mode, the strip's level
// and every quantity converted from its report index to dBm or dB.
//
// The answer's layout (after "^HCSQ: <report>,<rats>,"):
//   LTE       "LTE",<rssi>,<sinr>,<rsrp>,<rsrq>
//   NR5G SA   "NR5G",<ss-sinr>,<ss-rsrp>,<ss-rsrq>                      (seven fields)
//   NR5G NSA  "NR5G",<rssi>,<sinr>,<rsrp>,<rsrq>,<ss-rsrp>,<ss-sinr>,<ss-rsrq>
//             (the LTE anchor first; more than seven fields)
//   none      "NOSERVICE"
//
// Each index stands for one row of a reporting-range table; the value given is the row's
// lower bound (the open first row: one step below the range), so a reading is exact to the
// table's step:
//   LTE RSRP    0-97   -141 + n dBm       (TS 36.133: RSRP_00 < -140 ... RSRP_97 >= -44)
//   LTE RSRQ    0-34   -20 + n/2 dB       (TS 36.133: RSRQ_00 < -19.5 ... RSRQ_34 >= -3)
//   LTE SINR    0-127  -23.5 + n/2 dB     (TS 36.133 RS-SINR: _000 < -23 ... _127 >= 40)
//   LTE RSSI    0-96   -120 + n dBm       (the device's 1 dB scale in the style of those
//                                          tables, from -120 dBm; +CSQ follows it too)
//   NR SS-RSRP  0-126  -157 + n dBm       (TS 38.133: SS-RSRP_0 < -156 ... _126 >= -31;
//                                          127 is no measurement)
//   NR SS-RSRQ  0-127  -43.5 + n/2 dB     (TS 38.133: SS-RSRQ_0 < -43 ... _127 >= 20)
//   NR SS-SINR  0-127  -23.5 + n/2 dB     (TS 38.133: SS-SINR_0 < -23 ... _127 >= 40)
// An index outside its table, or a field that is not a number, gives no value.
namespace Answers {

enum class RadioMode
{
    NoService,
    Lte,
    Nr5gSa,
    Nr5gNsa
};

struct SignalReading
{
    RadioMode mode = RadioMode::NoService;
    int level = 0; // the strip's level 1-5; 0 without service
    std::optional<double> rssiDbm;
    std::optional<double> rsrpDbm;
    std::optional<double> rsrqDb;
    std::optional<double> sinrDb;
    std::optional<double> nrRsrpDbm;
    std::optional<double> nrRsrqDb;
    std::optional<double> nrSinrDb;
};

// nullopt for an answer the strip would not show either: another system, too few fields.
std::optional<SignalReading> parseSignalReading(const QByteArray &answer);

// One report index to its table's value; nullopt outside the table.
std::optional<double> lteRssiDbm(int index);
std::optional<double> lteRsrpDbm(int index);
std::optional<double> lteRsrqDb(int index);
std::optional<double> sinrDb(int index); // LTE RS-SINR and NR SS-SINR share one table
std::optional<double> nrRsrpDbm(int index);
std::optional<double> nrRsrqDb(int index);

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
