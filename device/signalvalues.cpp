#include "device/signalvalues.h"

#include "device/answers.h"

#include <QList>

namespace Answers {

namespace {

std::optional<double> inRange(int step, int last, double value)
{
    if (step < 0 || step > last)
        return std::nullopt;
    return value;
}

// A field as a step: digits only, else -1 (out of every range).
int stepOf(const QByteArray &field)
{
    const QByteArray text = field.trimmed();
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

std::optional<SignalValues> parseSignalValues(const QByteArray &answer)
{
    const QList<QByteArray> f = fields(answer);
    if (f.size() < 3 || !f.at(0).contains("^HCSQ:"))
        return std::nullopt;
    QByteArray system = f.at(2).trimmed();
    system.replace('"', "");
    SignalValues values;
    auto lte = [&](int first) {
        values.lteRssiDbm = lteRssiDbm(stepOf(f.at(first)));
        values.lteSinrDb = sinrDb(stepOf(f.at(first + 1)));
        values.lteRsrpDbm = lteRsrpDbm(stepOf(f.at(first + 2)));
        values.lteRsrqDb = lteRsrqDb(stepOf(f.at(first + 3)));
    };
    if (system == "NOSERVICE") {
        values.system = SignalValues::System::NoService;
    } else if (system == "LTE" && f.size() >= 7) {
        values.system = SignalValues::System::Lte;
        lte(3);
    } else if (system == "NR5G" && f.size() >= 10) {
        values.system = SignalValues::System::Nr5gNonStandalone;
        lte(3);
        values.nrRsrpDbm = nrRsrpDbm(stepOf(f.at(7)));
        values.nrSinrDb = sinrDb(stepOf(f.at(8)));
        values.nrRsrqDb = nrRsrqDb(stepOf(f.at(9)));
    } else if (system == "NR5G" && f.size() >= 6) {
        values.system = SignalValues::System::Nr5gStandalone;
        values.nrSinrDb = sinrDb(stepOf(f.at(3)));
        values.nrRsrpDbm = nrRsrpDbm(stepOf(f.at(4)));
        values.nrRsrqDb = nrRsrqDb(stepOf(f.at(5)));
    } else {
        return std::nullopt;
    }
    return values;
}

} // namespace Answers
