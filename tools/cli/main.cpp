// linkpanel-cli: the program's AT channel from the command line, for scripts and support.
//
//   linkpanel-cli ports
//   linkpanel-cli at [--timeout MS] COMMAND
//   linkpanel-cli doctor
//   linkpanel-cli status [--json] [--watch SECONDS] [--redact]
//   linkpanel-cli signal [--watch SECONDS] [--csv]
//   linkpanel-cli support-bundle FILE.zip
#include "device/command.h"
#include "device/portproblem.h"
#include "platform/paths.h"
#include "platform/portaccess.h"
#include "platform/ports.h"
#include "runlog/runlog.h"
#include "support/doctor.h"
#include "support/supportbundle.h"
#include "tools/cli/signal.h"
#include "tools/cli/status.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

// Prints the synopsis of every verb to standard error; main falls back to it for an unknown verb,
// for extra arguments to ports or doctor, and when status, signal or support-bundle return 64.
int usage()
{
    std::fprintf(stderr,
                 "usage: linkpanel-cli ports\n"
                 "           one port a line: path, description, role (at, diag-901d,\n"
                 "           diagnostics, download, other) and, when it cannot be opened, why\n"
                 "       linkpanel-cli at [--timeout MS] COMMAND\n"
                 "           exit 0 on success, 1 on failure, 2 without an AT port\n"
                 "       linkpanel-cli doctor\n"
                 "           ports, which open and why not, groups, ModemManager, version and\n"
                 "           folders; exit 0 when the AT port opens, 1 when it cannot be\n"
                 "           opened, 2 without an AT port\n"
                 "       linkpanel-cli status [--json] [--watch SECONDS] [--redact]\n"
                 "           the device's state (read only): aligned text, one JSON object\n"
                 "           (--json), or one JSON object a line every SECONDS until\n"
                 "           interrupted (--watch); --redact masks the IMEI and phone\n"
                 "           number; exit 0 read, 1 device failing, 2 without an AT port\n"
                 "       linkpanel-cli signal [--watch SECONDS] [--csv]\n"
                 "           the signal (mode, level, RSSI, RSRP, RSRQ, SINR, NR values,\n"
                 "           operator): one reading, or one line every SECONDS until\n"
                 "           interrupted; --csv writes the header and CSV lines; exit codes\n"
                 "           as status\n"
                 "       linkpanel-cli support-bundle FILE.zip\n"
                 "           doctor, status, logs and settings for support, redacted, in one\n"
                 "           owner-only zip; exit 0 written, 1 not written\n");
    // 64 is the code every wrong-argument path returns; main maps a 64 from the reading verbs back
    // to this function, so the text is printed exactly once.
    return 64;
}

// The run log of the exchanges: the working directory's "logs", or the state folder's when
// installed.
void startRunLog()
{
    // encodeName turns the folder into the local 8-bit file-name encoding; the byte array must
    // outlive the initlog call that reads its constData.
    const QByteArray logFolder =
        QFile::encodeName(platform::paths::inWorkDir(QStringLiteral(".\\logs")));
    initlog(logFolder.constData(), 10, 1, 2, true, false, true);
}

int listPorts()
{
    // The access check uses the port's location and falls back to its name when the location is
    // empty, while the first printed column is always the location.
    for (const auto &port : platform::listSerialPorts()) {
        // A fourth column only for a port that cannot be opened: the reason, in one line.
        const std::string &path = port.location.empty() ? port.name : port.location;
        const platform::PortAccess access = platform::checkPortAccess(path);
        // describe yields an empty text for a port that opens, which is what leaves out the fourth
        // column; the reason is always English, whatever the system language.
        const QByteArray reason =
            PortProblem::describe(access, PortProblem::Language::English).toUtf8();
        // Tab-separated columns, for example "COM5, tab, the driver description, tab, at" for a
        // port that opens, with a further tab and the reason only when it does not.
        std::printf("%s\t%s\t%s%s%s\n", port.location.c_str(), port.description.c_str(),
                    roleOf(port.description), reason.isEmpty() ? "" : "\t", reason.constData());
    }
    return 0;
}

int sendCommand(const QStringList &args)
{
    // Used when no --timeout is given; SendAT receives it as its wait in milliseconds.
    unsigned timeoutMs = 3000;
    QString text;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--timeout")) {
            bool ok = false;
            // A trailing --timeout, a zero or a non-number all end here with 64 written directly,
            // since main passes this function's code through without showing the usage text.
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
            // A second plain argument is refused with the usage text.
            return usage();
        }
    }
    if (text.isEmpty())
        return usage();
    // "ATI" becomes "ATI\r\n", while a command already ending in "\r\n" is sent unchanged.
    if (!text.endsWith(QLatin1String("\r\n")))
        text += QLatin1String("\r\n");

    // The log starts only after the arguments are known to be good, so a usage error writes no
    // log.
    startRunLog();
    // Without a window there is no polling to stop: a line error only closes the port.
    Command command;
    // The check comes before any write, and 2 is the same code status and signal use for a missing
    // AT port.
    if (!command.HasATPort()) {
        std::fprintf(stderr, "linkpanel-cli: no AT port is listed\n");
        return 2;
    }
    QByteArray answer;
    // The answer is collected until "OK" or "ERROR" appears or timeoutMs passes; only the returned
    // flag decides between exit 0 and 1.
    const bool ok = command.SendAT(text.toUtf8().constData(), &answer, timeoutMs, "OK", "ERROR");
    // Whatever arrived is printed raw, even on failure, and a final newline is added only when the
    // answer lacks one.
    std::fwrite(answer.constData(), 1, static_cast<std::size_t>(answer.size()), stdout);
    if (!answer.isEmpty() && !answer.endsWith('\n'))
        std::fputc('\n', stdout);
    command.CloseCom();
    return ok ? 0 : 1;
}

// The doctor's report on standard output.
int runDoctor()
{
    QString out;
    // The report is built as one QString and written as UTF-8 in a single write; its exit code
    // becomes the process's.
    const int code = doctorReport(out);
    const QByteArray bytes = out.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    return code;
}

// support-bundle FILE.zip: 0 written, 1 not written (why on standard error), 64 for wrong
// arguments. The device is read first, on a channel of its own that is closed again before
// the doctor opens each port for a moment.
int runSupportBundle(const QStringList &args)
{
    // Exactly one argument that does not look like an option; anything else returns 64 and main
    // shows the usage text.
    if (args.size() != 1 || args.first().startsWith(QLatin1Char('-')))
        return 64;
    // Resolved against the working directory so the path printed on success or failure is
    // complete.
    const QString target = QFileInfo(args.first()).absoluteFilePath();
    BundleReading reading;
    {
        Command channel;
        reading = SupportBundle::readDevice(channel);
        if (channel.IsOpen())
            channel.CloseCom();
    }
    QString doctor;
    // The doctor's exit code is not used: the bundle is written with its report whatever the
    // ports' state.
    doctorReport(doctor);
    const BundleOutcome outcome = SupportBundle::write(target, reading, doctor);
    const QByteArray shownTarget = QDir::toNativeSeparators(target).toUtf8();
    switch (outcome.step) {
    case BundleOutcome::Step::Written:
        std::printf("Support bundle saved: %s\n", shownTarget.constData());
        return 0;
    case BundleOutcome::Step::ZipStart:
        std::fprintf(stderr, "linkpanel-cli: the zip could not be started\n");
        return 1;
    case BundleOutcome::Step::ZipEntry:
        std::fprintf(stderr, "linkpanel-cli: %s could not be added to the zip\n",
                     outcome.entry.toUtf8().constData());
        return 1;
    case BundleOutcome::Step::ZipFinish:
        std::fprintf(stderr, "linkpanel-cli: the zip could not be finished\n");
        return 1;
    // A file error leaves the switch so the message below can name the target and the reason from
    // platform::describe.
    case BundleOutcome::Step::File:
        break;
    }
    std::fprintf(stderr, "linkpanel-cli: %s was not written: %s\n", shownTarget.constData(),
                 platform::describe(outcome.file));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // The application object supplies arguments() and the event loop that --watch runs in through
    // QCoreApplication::exec.
    QCoreApplication app(argc, argv);
    // Drops the program's own name.
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString verb = args.takeFirst();
    // ports and doctor take no further arguments; with any they fall through to the usage text.
    if (verb == QLatin1String("ports") && args.isEmpty())
        return listPorts();
    if (verb == QLatin1String("at"))
        return sendCommand(args);
    if (verb == QLatin1String("doctor") && args.isEmpty())
        return runDoctor();
    // Each reading verb starts the run log before parsing its own arguments, and its 64 is turned
    // into the usage text.
    if (verb == QLatin1String("status")) {
        startRunLog();
        const int code = runStatus(args);
        return code == 64 ? usage() : code;
    }
    if (verb == QLatin1String("signal")) {
        startRunLog();
        const int code = runSignal(args);
        return code == 64 ? usage() : code;
    }
    if (verb == QLatin1String("support-bundle")) {
        startRunLog();
        const int code = runSupportBundle(args);
        return code == 64 ? usage() : code;
    }
    return usage();
}
