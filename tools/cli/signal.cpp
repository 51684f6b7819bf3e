// linkpanel-cli signal: the signal's reading in the CSV columns the window exports.
#include "tools/cli/signal.h"

#include "device/signalcsv.h"
#include "tools/cli/reading.h"

#include <cstdio>

namespace {

using cli::writeOut;

// The reading as a sample of the history; nullopt when the device gave no signal reading.
std::optional<SignalSample> sampleOf(const StatusReport &report)
{
    if (report.outcome != StatusReport::Outcome::Read || !report.signal)
        return std::nullopt;
    SignalSample sample;
    sample.timeUtc = report.time.toUTC();
    sample.reading.values = *report.signal;
    sample.reading.level =
        report.signal->mode == Answers::RadioMode::NoService ? 0 : report.signalLevel.value_or(0);
    sample.operatorName = report.operatorName.value_or(QString());
    return sample;
}

// For people: the CSV's cells, each named, the empty ones left out.
QByteArray textLine(const SignalSample &sample)
{
    static const QByteArrayList names = SignalCsv::header().trimmed().split(',');
    // Every cell before the operator is a time, a word or a number, never quoted; the operator
    // is written as it is.
    QByteArrayList cells = SignalCsv::line(sample).trimmed().split(',').mid(0, names.size() - 1);
    cells << sample.operatorName.toUtf8();
    QByteArrayList parts;
    for (int i = 0; i < names.size() && i < cells.size(); ++i) {
        if (!cells.at(i).isEmpty())
            parts << names.at(i) + '=' + cells.at(i);
    }
    return parts.join(' ') + '\n';
}

void writeError(const StatusReport &report)
{
    std::fprintf(stderr, "linkpanel-cli: %s\n",
                 report.outcome == StatusReport::Outcome::NoDevice
                     ? "no AT port is listed"
                     : (report.outcome == StatusReport::Outcome::Failing
                            ? "the device does not answer"
                            : "the device gave no signal reading"));
}

// One reading: its line (or a note on standard error); the exit code.
int readOnce(bool csv)
{
    const StatusReport report = cli::readStatus();
    const auto sample = sampleOf(report);
    if (!sample) {
        writeError(report);
        const int code = Status::exitCode(report);
        return code == 0 ? 1 : code;
    }
    writeOut(csv ? SignalCsv::line(*sample) : textLine(*sample));
    return 0;
}

} // namespace

int runSignal(const QStringList &args)
{
    bool csv = false;
    int seconds = 0;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--csv")) {
            csv = true;
        } else if (args[i] == QLatin1String("--watch")) {
            if (!cli::watchSeconds(args, &i, &seconds))
                return 64;
        } else {
            std::fprintf(stderr, "linkpanel-cli: signal does not know \"%s\"\n",
                         args[i].toLocal8Bit().constData());
            return 64;
        }
    }
    if (csv)
        writeOut(SignalCsv::header());
    if (seconds > 0)
        return cli::repeatEvery(seconds, [csv] { readOnce(csv); });
    return readOnce(csv);
}
