// ktr70hb-sim: the simulated KTR-70HB on a pseudo-terminal, and its control client.
//
//   ktr70hb-sim [--dir DIR] [--ports-file FILE] [--volumes-file FILE] [--state FILE]
//               [--control PATH] [--log FILE] [--log-bytes] [--mode MODE] [--exit-with-stdin]
//   ktr70hb-sim ctl (--control PATH | --dir DIR) COMMAND [WORDS...]
//
// See tools/sim/README.md.

#include "simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

// Ends the event loop on SIGTERM and SIGINT (through a pipe: only the loop may act on it).
void watchSignals(QObject *owner, const std::function<void()> &onStop)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [notifier, onStop] {
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[0], &byte, 1);
        notifier->setEnabled(false);
        onStop();
    });
}

// Ends the event loop when standard input reaches its end (the parent went away).
void watchStdin(QObject *owner, const std::function<void()> &onStop)
{
    auto *notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [notifier, onStop] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            notifier->setEnabled(false);
            onStop();
        }
    });
}

int runControlClient(const QStringList &args)
{
    QString path;
    QStringList words;
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--control") && i + 1 < args.size())
            path = args.at(++i);
        else if (args.at(i) == QLatin1String("--dir") && i + 1 < args.size())
            path = QDir(args.at(++i)).filePath(QStringLiteral("control.sock"));
        else
            words.append(args.at(i));
    }
    if (path.isEmpty() || words.isEmpty()) {
        std::fprintf(stderr, "usage: ktr70hb-sim ctl (--control PATH | --dir DIR) COMMAND...\n");
        return 2;
    }
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(3000)) {
        std::fprintf(stderr, "ktr70hb-sim ctl: %s: %s\n", qPrintable(path),
                     qPrintable(socket.errorString()));
        return 2;
    }
    socket.write(words.join(QLatin1Char(' ')).toUtf8() + '\n');
    const QDeadlineTimer deadline(10000);
    while (!socket.canReadLine() && !deadline.hasExpired()) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
    }
    if (!socket.canReadLine()) {
        std::fprintf(stderr, "ktr70hb-sim ctl: no reply\n");
        return 2;
    }
    const QByteArray reply = socket.readLine().trimmed();
    std::printf("%s\n", reply.constData());
    return reply == "ok" || reply.startsWith("ok ") ? 0 : 1;
}

QString fromEnvOr(const char *variable, const QString &fallback)
{
    const QString value = qEnvironmentVariable(variable);
    return value.isEmpty() ? fallback : value;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ktr70hb-sim"));
    std::signal(SIGPIPE, SIG_IGN);

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1 && arguments.at(1) == QLatin1String("ctl"))
        return runControlClient(arguments.mid(2));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated KTR-70HB on a pseudo-terminal."));
    parser.addHelpOption();
    const QCommandLineOption dirOption(
        QStringLiteral("dir"),
        QStringLiteral("Folder of the default files (default: a new temporary folder)."),
        QStringLiteral("DIR"));
    const QCommandLineOption portsOption(
        QStringLiteral("ports-file"),
        QStringLiteral("Ports file (default: $LINKPANEL_PORTS_FILE, else DIR/ports.txt)."),
        QStringLiteral("FILE"));
    const QCommandLineOption volumesOption(
        QStringLiteral("volumes-file"),
        QStringLiteral("Volumes file (default: $LINKPANEL_VOLUMES_FILE, else DIR/volumes.txt)."),
        QStringLiteral("FILE"));
    const QCommandLineOption stateOption(
        QStringLiteral("state"),
        QStringLiteral("JSON state file; keys not given keep their defaults."),
        QStringLiteral("FILE"));
    const QCommandLineOption controlOption(
        QStringLiteral("control"), QStringLiteral("Control socket (default: DIR/control.sock)."),
        QStringLiteral("PATH"));
    const QCommandLineOption logOption(QStringLiteral("log"),
                                       QStringLiteral("Event log (default: DIR/sim.log)."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption logBytesOption(
        QStringLiteral("log-bytes"),
        QStringLiteral("Also log every read of a port byte for byte (\"in\" lines)."));
    const QCommandLineOption modeOption(QStringLiteral("mode"),
                                        QStringLiteral("Mode at start: %1 (default: normal).")
                                            .arg(Simulator::modes().join(QLatin1Char('|'))),
                                        QStringLiteral("MODE"), QStringLiteral("normal"));
    const QCommandLineOption stdinOption(QStringLiteral("exit-with-stdin"),
                                         QStringLiteral("Quit when standard input ends."));
    parser.addOptions({dirOption, portsOption, volumesOption, stateOption, controlOption, logOption,
                       logBytesOption, modeOption, stdinOption});
    parser.process(app);

    QString dir = parser.value(dirOption);
    if (dir.isEmpty()) {
        QTemporaryDir temporary(QDir::temp().filePath(QStringLiteral("ktr70hb-sim-XXXXXX")));
        temporary.setAutoRemove(false);
        if (!temporary.isValid()) {
            std::fprintf(stderr, "ktr70hb-sim: cannot make a temporary folder\n");
            return 1;
        }
        dir = temporary.path();
        std::fprintf(stderr, "ktr70hb-sim: files in %s\n", qPrintable(dir));
    } else if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "ktr70hb-sim: cannot make %s\n", qPrintable(dir));
        return 1;
    }
    const QDir base(dir);

    Simulator::Options options;
    options.dir = base.absolutePath();
    options.portsFile =
        parser.isSet(portsOption)
            ? parser.value(portsOption)
            : fromEnvOr("LINKPANEL_PORTS_FILE", base.filePath(QStringLiteral("ports.txt")));
    options.volumesFile =
        parser.isSet(volumesOption)
            ? parser.value(volumesOption)
            : fromEnvOr("LINKPANEL_VOLUMES_FILE", base.filePath(QStringLiteral("volumes.txt")));
    options.stateFile = parser.value(stateOption);
    options.controlPath = parser.isSet(controlOption)
                              ? parser.value(controlOption)
                              : base.filePath(QStringLiteral("control.sock"));
    options.logFile = parser.isSet(logOption) ? parser.value(logOption)
                                              : base.filePath(QStringLiteral("sim.log"));
    options.mode = parser.value(modeOption).toLower();
    options.logBytes = parser.isSet(logBytesOption);

    Simulator simulator;
    auto stop = [&simulator] {
        simulator.shutdown();
        QCoreApplication::quit();
    };
    QObject::connect(&simulator, &Simulator::quitRequested, &app, stop);
    watchSignals(&app, stop);
    if (parser.isSet(stdinOption))
        watchStdin(&app, stop);

    QString error;
    if (!simulator.start(options, &error)) {
        std::fprintf(stderr, "ktr70hb-sim: %s\n", qPrintable(error));
        simulator.shutdown();
        return 1;
    }
    std::printf("ready %s\n", qPrintable(simulator.firstPortPath()));
    std::fflush(stdout);
    return app.exec();
}
