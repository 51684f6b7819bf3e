/*
 * Turns one AT^HCSQ? answer into a SignalReading by combining parseSignalValues with
 * parseSignalLevel, and maps a level to its quality word and a mode to its name.
 */
#include "device/signalreading.h"

#include "device/radioanswers.h"
#include "device/signalvalues.h"

namespace Answers {

std::optional<SignalReading> parseSignalReading(const QByteArray &answer)
{
    const auto values = parseSignalValues(answer);
    const SignalLevel level = parseSignalLevel(answer);
    // Both parsers must accept the answer: an Unchanged level rejects it even when the values
    // parsed.
    if (!values || level.kind == SignalLevel::Kind::Unchanged)
        return std::nullopt;
    SignalReading reading;
    reading.values = *values;
    // Without service the level stays 0, whatever parseSignalLevel gave.
    if (values->mode != RadioMode::NoService)
        reading.level = level.level;
    return reading;
}

SignalQuality qualityOfLevel(int level)
{
    if (level >= 5)
        return SignalQuality::Excellent;
    if (level == 4)
        return SignalQuality::Good;
    if (level == 3)
        return SignalQuality::Fair;
    // Levels 1 and 2 are Poor, 0 or below is None, and e.g. 7 is Excellent.
    if (level >= 1)
        return SignalQuality::Poor;
    return SignalQuality::None;
}

QByteArray modeName(RadioMode mode)
{
    switch (mode) {
    case RadioMode::Lte:
        return "LTE";
    case RadioMode::Nr5gSa:
        return "NR5G SA";
    case RadioMode::Nr5gNsa:
        return "NR5G NSA";
    case RadioMode::NoService:
        // NoService falls through to the shared return below.
        break;
    }
    return "no service";
}

} // namespace Answers
