// linkpanel-cli signal: the signal's reading in the CSV columns the window exports.
#include "tools/cli/signal.h"

#include "device/command.h"
#include "device/signalcsv.h"
#include "device/statusreport.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace {

void writeOut(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

// The channel's close prints a line on standard output when no port is open.
void closeChannel(Command &channel)
{
    if (channel.IsOpen())
        channel.CloseCom();
}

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
    Command channel;
    const StatusReport report = Status::read(channel);
    closeChannel(channel);
    const auto sample = sampleOf(report);
    if (!sample) {
        writeError(report);
        const int code = Status::exitCode(report);
        return code == 0 ? 1 : code;
    }
    writeOut(csv ? SignalCsv::line(*sample) : textLine(*sample));
    return 0;
}

// Every SECONDS a new reading on a channel of its own (a device that came back as a new port
// is found again). Runs until the process is interrupted.
int watch(int seconds, bool csv)
{
    QTimer timer;
    timer.setInterval(seconds * 1000);
    const auto tick = [csv] { readOnce(csv); };
    QObject::connect(&timer, &QTimer::timeout, tick);
    tick();
    timer.start();
    return QCoreApplication::exec();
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
            bool ok = false;
            seconds = i + 1 < args.size() ? args[i + 1].toInt(&ok) : 0;
            if (!ok || seconds < 1 || seconds > 86400) {
                std::fprintf(stderr, "linkpanel-cli: --watch needs a number of seconds "
                                     "(1 to 86400)\n");
                return 64;
            }
            ++i;
        } else {
            std::fprintf(stderr, "linkpanel-cli: signal does not know \"%s\"\n",
                         args[i].toLocal8Bit().constData());
            return 64;
        }
    }
    if (csv)
        writeOut(SignalCsv::header());
    if (seconds > 0)
        return watch(seconds, csv);
    return readOnce(csv);
}
