#pragma once

#include "device/signalvalues.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

class Command;

// One reading of what the window shows about the device, for scripts and support: the same
// queries as the pages, one exchange at a time, through the same parsers. It asks only; no
// command it sends changes a setting.
struct StatusReport
{
    enum class Outcome
    {
        Read,    // the device answered
        Failing, // the AT port is listed but did not open, or the device stopped answering
        NoDevice // no AT port is listed
    };
    Outcome outcome = Outcome::NoDevice;
    QDateTime time;              // when the reading began (UTC)
    QString port;                // the AT port's path
    std::optional<QString> mode; // "router" or "modem"
    std::optional<QString> firmware;
    std::optional<QString> imei;
    std::optional<QString> phoneNumber;
    std::optional<QString> connection;      // "connected", "disconnected", "connecting"
    std::optional<QString> connectionError; // the device's error code, as it printed it
    std::optional<bool> sim1Present;
    std::optional<bool> sim2Present;
    std::optional<int> activeSlot;   // 1 or 2; 0 none in use
    std::optional<QString> simState; // "ready", "pin_required", "puk_required"
    std::optional<bool> pinLock;     // the SIM-PIN lock of the SIM in use is on
    std::optional<int> pinAttemptsLeft;
    std::optional<int> pukAttemptsLeft;
    std::optional<QString> networkType; // "4G", "5G"; nullopt without service
    std::optional<bool> service;
    std::optional<bool> roaming;
    std::optional<QString> operatorName;
    std::optional<int> signalLevel; // 1-5, 0 without service
    std::optional<Answers::SignalValues> signal;
    std::optional<QString> temperatureState; // "normal", "caution", "warning", "other"
    std::optional<int> temperatureCelsius;
    std::optional<QString> usbPowerClass; // "low_power_host", "4.5w", "7.5w", "other"
    std::optional<int> usbPowerValue;     // as the device printed it (90, 1, 2)
};

namespace Status {

// The JSON layout's version: "schema" in every object. A key's meaning never changes within
// one version; a new key may be added.
constexpr int kSchema = 1;
// What --redact and the support bundle put in place of the IMEI, the phone number and the
// ICCID.
constexpr const char *kImeiToken = "[IMEI]";
constexpr const char *kPhoneToken = "[PHONE NUMBER]";
constexpr const char *kIccidToken = "[ICCID]";

// Reads the device through the channel (it opens the AT port when needed). A device that
// stops answering costs one time-out: the rest of the reading is skipped.
StatusReport read(Command &channel);
// The same reading on a channel whose port is open already (the window's), without opening,
// searching or closing anything; with the port closed it sends nothing: no device.
StatusReport readOpen(Command &channel);

// The reading as one JSON object (keys in README.md, "Status for scripts"): snake_case,
// numbers as numbers, what is not known as null; "device" is null without a device.
QJsonObject toJson(const StatusReport &report, bool redact);
// The reading as aligned lines for people ("Firmware:      v1.1.0").
QString toText(const StatusReport &report, bool redact);

// The exit code of linkpanel-cli status: 0 read, 1 present but failing, 2 no AT port.
int exitCode(const StatusReport &report);

} // namespace Status
