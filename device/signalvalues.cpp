/*
 * Converts the AT^HCSQ? answer's fields to dBm and dB. hcsqMode picks the mode from the system
 * field and the field count, and parseSignalValues reads the steps at that mode's positions. Each
 * converter maps a step to the lower edge of its interval, or to nothing when the step is out of
 * range.
 */
#include "device/signalvalues.h"

#include "device/answers.h"

#include <QList>

namespace Answers {

namespace {

std::optional<double> inRange(int step, int last, double value)
{
    // Both bounds are inclusive: with last 97, step 97 gives a value, while 98 or the reported 255
    // gives none.
    if (step < 0 || step > last)
        return std::nullopt;
    return value;
}

// A field as a step: digits only, else -1 (out of every range).
int stepOf(const QByteArray &field)
{
    const QByteArray text = field.trimmed();
    // Outer whitespace is trimmed first; an empty field, more than four characters, or any sign or
    // inner space gives -1.
    if (text.isEmpty() || text.size() > 4)
        return -1;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
    }
    return text.toInt();
}

} // namespace

std::optional<double> lteRssiDbm(int step)
{
    return inRange(step, 96, step - 121.0);
}

std::optional<double> lteRsrpDbm(int step)
{
    return inRange(step, 97, step - 141.0);
}

std::optional<double> lteRsrqDb(int step)
{
    // Half-dB steps: step 30 gives 30 / 2 - 20 = -5 dB.
    return inRange(step, 34, step / 2.0 - 20.0);
}

std::optional<double> nrRsrpDbm(int step)
{
    return inRange(step, 126, step - 157.0);
}

std::optional<double> nrRsrqDb(int step)
{
    return inRange(step, 127, step / 2.0 - 43.5);
}

std::optional<double> sinrDb(int step)
{
    return inRange(step, 127, step / 2.0 - 23.5);
}

std::optional<RadioMode> hcsqMode(const QList<QByteArray> &fields)
{
    if (fields.size() < 3)
        return std::nullopt;
    const QByteArray &system = fields.at(2);
    if (system.contains("NR5G"))
        return fields.size() > 7 ? RadioMode::Nr5gNsa : RadioMode::Nr5gSa;
    if (system.contains("LTE"))
        return RadioMode::Lte;
    if (system.contains("NOSERVICE"))
        return RadioMode::NoService;
    return std::nullopt;
}

std::optional<SignalValues> parseSignalValues(const QByteArray &answer)
{
    const QList<QByteArray> f = fields(answer);
    const std::optional<RadioMode> mode = hcsqMode(f);
    // hcsqMode already required three fields, so field 0 exists here and must carry the ^HCSQ:
    // prefix.
    if (!mode || !f.at(0).contains("^HCSQ:"))
        return std::nullopt;
    SignalValues values;
    values.mode = *mode;
    // A missing field is out of every range.
    const auto step = [&f](int index) { return stepOf(f.value(index)); };
    switch (*mode) {
    case RadioMode::NoService:
        break;
    case RadioMode::Lte:
    case RadioMode::Nr5gNsa:
        // Seven fields hold the three leading ones plus the four LTE steps.
        if (f.size() < 7)
            return std::nullopt;
        values.lteRssiDbm = lteRssiDbm(step(3));
        values.lteSinrDb = sinrDb(step(4));
        values.lteRsrpDbm = lteRsrpDbm(step(5));
        values.lteRsrqDb = lteRsrqDb(step(6));
        if (*mode == RadioMode::Nr5gNsa) {
            values.nrRsrpDbm = nrRsrpDbm(step(7));
            values.nrSinrDb = sinrDb(step(8));
            values.nrRsrqDb = nrRsrqDb(step(9));
        }
        break;
    case RadioMode::Nr5gSa:
        if (f.size() < 6)
            return std::nullopt;
        values.nrSinrDb = sinrDb(step(3));
        values.nrRsrpDbm = nrRsrpDbm(step(4));
        values.nrRsrqDb = nrRsrqDb(step(5));
        break;
    }
    return values;
}

} // namespace Answers
