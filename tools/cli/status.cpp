// linkpanel-cli status: the device's state for people (aligned lines) and for scripts (one
// JSON object, or JSON Lines with --watch). Read only: every command it sends asks.
#include "tools/cli/status.h"

#include "tools/cli/reading.h"

#include <QJsonDocument>

#include <cstdio>

namespace {

using cli::writeOut;

QByteArray jsonLine(const StatusReport &report, bool redact)
{
    return QJsonDocument(Status::toJson(report, redact)).toJson(QJsonDocument::Compact) + '\n';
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
            if (!cli::watchSeconds(args, &i, &seconds))
                return 64;
        } else {
            std::fprintf(stderr, "linkpanel-cli: status does not know \"%s\"\n",
                         args[i].toLocal8Bit().constData());
            return 64;
        }
    }
    // With --watch, JSON Lines until interrupted.
    if (seconds > 0)
        return cli::repeatEvery(seconds,
                                [redact] { writeOut(jsonLine(cli::readStatus(), redact)); });

    const StatusReport report = cli::readStatus();
    if (json)
        writeOut(jsonLine(report, redact));
    else
        writeOut(Status::toText(report, redact).toUtf8());
    return Status::exitCode(report);
}
