// linkpanel-cli: the program's AT channel from the command line, for scripts and support.
//
//   linkpanel-cli ports
//   linkpanel-cli at [--timeout MS] COMMAND
#include "device/command.h"
#include "platform/paths.h"
#include "platform/ports.h"
#include "runlog/runlog.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

const char *roleOf(const std::string &description)
{
    if (description.find(Command::kAtPortText) != std::string::npos)
        return "at";
    if (description.find(Command::kDiagPortText) != std::string::npos)
        return "diag-901d";
    if (description.find(Command::kDiagnosticsPortText) != std::string::npos)
        return "diagnostics";
    if (description.find(Command::kDownloadPortText) != std::string::npos)
        return "download";
    return "other";
}

int usage()
{
    std::fprintf(stderr, "usage: linkpanel-cli ports\n"
                         "       linkpanel-cli at [--timeout MS] COMMAND\n");
    return 64;
}

int listPorts()
{
    for (const auto &port : platform::listSerialPorts()) {
        std::printf("%s\t%s\t%s\n", port.location.c_str(), port.description.c_str(),
                    roleOf(port.description));
    }
    return 0;
}

int sendCommand(const QStringList &args)
{
    unsigned timeoutMs = 3000;
    QString text;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--timeout")) {
            bool ok = false;
            const uint value = i + 1 < args.size() ? args[i + 1].toUInt(&ok) : 0;
            if (!ok || value == 0) {
                std::fprintf(stderr, "linkpanel-cli: --timeout needs a number of milliseconds\n");
                return 64;
            }
            timeoutMs = value;
            ++i;
        } else if (text.isEmpty()) {
            text = args[i];
        } else {
            return usage();
        }
    }
    if (text.isEmpty())
        return usage();
    if (!text.endsWith(QLatin1String("\r\n")))
        text += QLatin1String("\r\n");

    // The working directory's "logs", or the state folder's when installed.
    const QByteArray logFolder =
        QFile::encodeName(platform::paths::inWorkDir(QStringLiteral(".\\logs")));
    initlog(logFolder.constData(), 10, 1, 2, true, false, true);
    // Without a window there is no polling to stop: a line error only closes the port.
    Command command;
    if (!command.HasATPort()) {
        std::fprintf(stderr, "linkpanel-cli: no AT port is listed\n");
        return 2;
    }
    QByteArray answer;
    const bool ok = command.SendAT(text.toUtf8().constData(), &answer, timeoutMs, "OK", "ERROR");
    std::fwrite(answer.constData(), 1, static_cast<std::size_t>(answer.size()), stdout);
    if (!answer.isEmpty() && !answer.endsWith('\n'))
        std::fputc('\n', stdout);
    command.CloseCom();
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString verb = args.takeFirst();
    if (verb == QLatin1String("ports") && args.isEmpty())
        return listPorts();
    if (verb == QLatin1String("at"))
        return sendCommand(args);
    return usage();
}
