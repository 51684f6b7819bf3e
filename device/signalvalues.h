#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// The values of AT^HCSQ? converted from the device's reported steps to dBm and dB. The RSRP,
// RSRQ and SINR steps are the 3GPP measurement report mappings: E-UTRA RSRP 0-97, RSRQ 0-34
// and RS-SINR 0-127 (TS 36.133), NR SS-RSRP 0-126, SS-RSRQ and SS-SINR 0-127 (TS 38.133). The LTE
// RSSI has no 3GPP report; the device reports it in 1 dB steps from -120 dBm (0-96).
// A step outside its range (or a field that is not a number) gives no value: the device
// reports 255 for a measurement it does not have.
namespace Answers {

// Each value is the lower edge of the step's interval (step 0, "below the range", is one
// step lower again): RSRP step 55 is -86 dBm (-86 <= RSRP < -85).
std::optional<double> lteRssiDbm(int step); // 0-96: step - 121
std::optional<double> lteRsrpDbm(int step); // 0-97: step - 141
std::optional<double> lteRsrqDb(int step);  // 0-34: step / 2 - 20
std::optional<double> nrRsrpDbm(int step);  // 0-126: step - 157
std::optional<double> nrRsrqDb(int step);   // 0-127: step / 2 - 43.5
std::optional<double> sinrDb(int step);     // 0-127 (LTE RS-SINR and NR SS-SINR): step / 2 - 23.5

enum class RadioMode
{
    NoService,
    Lte,
    Nr5gSa, // standalone
    Nr5gNsa // non-standalone: an LTE anchor and an NR carrier
};

// The one rule for what an AT^HCSQ? answer reports, which both the strip's level
// (parseSignalLevel) and the values follow: field 2 holding "NR5G" with more than seven fields
// is NR5G non-standalone, with up to seven standalone; else "LTE" is LTE, "NOSERVICE" no
// service. nullopt for another system or fewer than three fields. Takes fields() of the answer.
std::optional<RadioMode> hcsqMode(const QList<QByteArray> &fields);

struct SignalValues
{
    RadioMode mode = RadioMode::NoService;
    // LTE, or the LTE anchor of NR5G non-standalone.
    std::optional<double> lteRssiDbm;
    std::optional<double> lteRsrpDbm;
    std::optional<double> lteSinrDb;
    std::optional<double> lteRsrqDb;
    // NR5G, standalone or non-standalone.
    std::optional<double> nrRsrpDbm;
    std::optional<double> nrSinrDb;
    std::optional<double> nrRsrqDb;
};
// AT^HCSQ?: LTE "\r\n^HCSQ: 0,1,\"LTE\",60,150,55,20\r\n\r\nOK\r\n" (rssi, sinr, rsrp, rsrq);
// NR5G standalone "^HCSQ: 0,1,\"NR5G\",<sinr>,<rsrp>,<rsrq>" (six fields); NR5G
// non-standalone "^HCSQ: 0,2,\"NR5G\",<lte rssi>,<sinr>,<rsrp>,<rsrq>,<nr rsrp>,<nr sinr>,
// <nr rsrq>" (ten fields; with eight or nine the NR values it lacks are left out);
// "^HCSQ: 0,0,\"NOSERVICE\"". The mode by hcsqMode(). nullopt for any other system name or an
// answer without the fields its mode needs.
std::optional<SignalValues> parseSignalValues(const QByteArray &answer);

} // namespace Answers
