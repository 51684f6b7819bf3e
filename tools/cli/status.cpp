// linkpanel-cli status: the device's state for people (aligned lines) and for scripts (one
// JSON object, or JSON Lines with --watch). Read only: every command it sends asks.
#include "tools/cli/status.h"

#include "device/command.h"
#include "device/statusreport.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTimer>

#include <cstdio>

namespace {

void writeOut(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

// The channel's close prints a line on standard output when no port is open: the output
// here is the reading alone.
void closeChannel(Command &channel)
{
    if (channel.IsOpen())
        channel.CloseCom();
}

QByteArray jsonLine(const StatusReport &report, bool redact)
{
    return QJsonDocument(Status::toJson(report, redact)).toJson(QJsonDocument::Compact) + '\n';
}

// Every SECONDS a new reading on a channel of its own, so that a device that was unplugged
// and came back as a new port is found again. Runs until the process is interrupted.
int watch(int seconds, bool redact)
{
    QTimer timer;
    timer.setInterval(seconds * 1000);
    const auto tick = [redact] {
        Command channel;
        writeOut(jsonLine(Status::read(channel), redact));
        closeChannel(channel);
    };
    QObject::connect(&timer, &QTimer::timeout, tick);
    tick();
    timer.start();
    return QCoreApplication::exec();
}

} // namespace

int runStatus(const QStringList &args)
{
    bool json = false;
    bool redact = false;
    int seconds = 0;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--json")) {
            json = true;
        } else if (args[i] == QLatin1String("--redact")) {
            redact = true;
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
            std::fprintf(stderr, "linkpanel-cli: status does not know \"%s\"\n",
                         args[i].toLocal8Bit().constData());
            return 64;
        }
    }
    if (seconds > 0)
        return watch(seconds, redact);

    Command channel;
    const StatusReport report = Status::read(channel);
    closeChannel(channel);
    if (json)
        writeOut(jsonLine(report, redact));
    else
        writeOut(Status::toText(report, redact).toUtf8());
    return Status::exitCode(report);
}
