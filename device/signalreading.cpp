#include "device/signalreading.h"

#include "device/answers.h"
#include "device/radioanswers.h"

namespace Answers {

namespace {

std::optional<double> fromTable(int index, int last, double first, double step)
{
    if (index < 0 || index > last)
        return std::nullopt;
    return first + index * step;
}

// A field as its index; a field that is not a number reads as out of every table.
int indexOf(const QList<QByteArray> &f, int at)
{
    bool ok = false;
    const int value = f.at(at).trimmed().toInt(&ok);
    return ok ? value : -1;
}

} // namespace

std::optional<double> lteRssiDbm(int index)
{
    return fromTable(index, 96, -120, 1);
}

std::optional<double> lteRsrpDbm(int index)
{
    return fromTable(index, 97, -141, 1);
}

std::optional<double> lteRsrqDb(int index)
{
    return fromTable(index, 34, -20, 0.5);
}

std::optional<double> sinrDb(int index)
{
    return fromTable(index, 127, -23.5, 0.5);
}

std::optional<double> nrRsrpDbm(int index)
{
    return fromTable(index, 126, -157, 1);
}

std::optional<double> nrRsrqDb(int index)
{
    return fromTable(index, 127, -43.5, 0.5);
}

std::optional<SignalReading> parseSignalReading(const QByteArray &answer)
{
    const SignalLevel level = parseSignalLevel(answer);
    if (level.kind == SignalLevel::Kind::Unchanged)
        return std::nullopt;
    SignalReading reading;
    if (level.kind == SignalLevel::Kind::OutOfRange)
        return reading;
    reading.level = level.level;
    const QList<QByteArray> f = fields(answer);
    const bool nr = f.at(2).contains("NR5G");
    if (nr && f.size() <= 7) {
        reading.mode = RadioMode::Nr5gSa;
        reading.nrSinrDb = sinrDb(indexOf(f, 3));
        reading.nrRsrpDbm = nrRsrpDbm(indexOf(f, 4));
        if (f.size() > 5)
            reading.nrRsrqDb = nrRsrqDb(indexOf(f, 5));
        return reading;
    }
    reading.mode = nr ? RadioMode::Nr5gNsa : RadioMode::Lte;
    reading.rssiDbm = lteRssiDbm(indexOf(f, 3));
    reading.sinrDb = sinrDb(indexOf(f, 4));
    reading.rsrpDbm = lteRsrpDbm(indexOf(f, 5));
    if (f.size() > 6)
        reading.rsrqDb = lteRsrqDb(indexOf(f, 6));
    if (nr) {
        reading.nrRsrpDbm = nrRsrpDbm(indexOf(f, 7));
        if (f.size() > 8)
            reading.nrSinrDb = sinrDb(indexOf(f, 8));
        if (f.size() > 9)
            reading.nrRsrqDb = nrRsrqDb(indexOf(f, 9));
    }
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
        break;
    }
    return "no service";
}

} // namespace Answers
