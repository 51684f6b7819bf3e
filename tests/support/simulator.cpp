/*
 * Runs the device simulator as a child process whose files, control socket and log live in a
 * temporary folder owned by the object. start() writes the state file, exports the ports, volumes
 * and control paths into this process's environment, and waits for the "ready <port>" line;
 * control() sends one line over the local socket and reads one reply. The readers reopen the ports
 * file and log on each call, and the wait helpers poll them while serving events. The destructor
 * calls stop(), so destroying the object also ends the child.
 */
#include "simulator.h"
#include "tools/sim/logescape.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QTest>

#include <functional>

namespace {

// The ports file line whose description contains this text names the AT port.
const char kAtPortText[] = "VARL KTR-70HB USB Serial Driver";

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Polls a condition, serving events between looks, until it holds or the time is up.
bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        // The condition is tested before the expiry check, so it gets one last look after the
        // deadline passes before waitFor gives up.
        QTest::qWait(10);
    }
}

} // namespace

SimulatorProcess::SimulatorProcess()
{
    m_process.setProgram(QStringLiteral(LINKPANEL_BIN_DIR "/ktr70hb-sim"));
    // The simulator's stderr goes to the test's own, leaving stdout for the ready line that
    // start() reads.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

SimulatorProcess::~SimulatorProcess()
{
    stop();
}

QString SimulatorProcess::portsFilePath() const
{
    return m_dir.filePath(QStringLiteral("ports.txt"));
}

QString SimulatorProcess::volumesFilePath() const
{
    return m_dir.filePath(QStringLiteral("volumes.txt"));
}

QString SimulatorProcess::controlPath() const
{
    return m_dir.filePath(QStringLiteral("control.sock"));
}

QString SimulatorProcess::logPath() const
{
    return m_dir.filePath(QStringLiteral("sim.log"));
}

bool SimulatorProcess::start(const QJsonObject &state, const QString &mode, int timeoutMs)
{
    m_error.clear();
    m_readyPort.clear();
    if (isRunning()) {
        m_error = QStringLiteral("already running");
        return false;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder: %1").arg(m_dir.errorString());
        return false;
    }
    QStringList args = {
        QStringLiteral("--dir"),
        m_dir.path(),
        QStringLiteral("--ports-file"),
        portsFilePath(),
        QStringLiteral("--volumes-file"),
        volumesFilePath(),
        QStringLiteral("--control"),
        controlPath(),
        QStringLiteral("--log"),
        logPath(),
        QStringLiteral("--mode"),
        mode,
        QStringLiteral("--exit-with-stdin"),
    };
    if (m_logBytes)
        args << QStringLiteral("--log-bytes");
    // An empty state object writes no file and passes no --state, so the simulator keeps its
    // defaults.
    if (!state.isEmpty()) {
        const QString statePath = m_dir.filePath(QStringLiteral("state.json"));
        QFile file(statePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(QJsonDocument(state).toJson()) < 0) {
            m_error = QStringLiteral("cannot write %1").arg(statePath);
            return false;
        }
        file.close();
        args << QStringLiteral("--state") << statePath;
    }
    // These variables are set for the whole test process before the child starts, so the child and
    // anything launched afterwards inherit the paths.
    qputenv("LINKPANEL_PORTS_FILE", portsFilePath().toLocal8Bit());
    qputenv("LINKPANEL_VOLUMES_FILE", volumesFilePath().toLocal8Bit());
    qputenv("LINKPANEL_SIM_CONTROL", controlPath().toLocal8Bit());

    m_process.setArguments(args);
    m_process.start();
    const QDeadlineTimer deadline(timeoutMs);
    if (!m_process.waitForStarted(int(deadline.remainingTime()))) {
        m_error = QStringLiteral("%1: %2").arg(m_process.program(), m_process.errorString());
        return false;
    }
    // Polls in slices of at most 100 ms and gives up as soon as the deadline passes or the child
    // is no longer running, reporting its exit code.
    while (!m_process.canReadLine()) {
        if (deadline.hasExpired() || m_process.state() != QProcess::Running) {
            m_error = QStringLiteral("no ready line from the simulator (exit code %1)")
                          .arg(m_process.exitCode());
            stop();
            return false;
        }
        m_process.waitForReadyRead(int(qMin<qint64>(100, deadline.remainingTime())));
    }
    const QByteArray line = m_process.readLine().trimmed();
    if (!line.startsWith("ready ")) {
        m_error = QStringLiteral("unexpected first line: %1").arg(QString::fromUtf8(line));
        stop();
        return false;
    }
    // mid(6) drops "ready ", so "ready /dev/pts/3" leaves "/dev/pts/3", and a mode that lists no
    // port leaves "-".
    m_readyPort = QString::fromUtf8(line.mid(6));
    return true;
}

bool SimulatorProcess::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

void SimulatorProcess::stop()
{
    if (!isRunning())
        return;
    // The quit command goes only to a fully running child; a child that is still starting skips it
    // and goes straight to the waits.
    if (m_process.state() == QProcess::Running)
        control(QStringLiteral("quit"), 2000);
    // The shutdown escalates: 5 s for an exit after quit, then terminate with 2 s, then kill with
    // a last 2 s wait.
    if (!m_process.waitForFinished(5000)) {
        m_process.terminate();
        if (!m_process.waitForFinished(2000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
}

QString SimulatorProcess::control(const QString &line, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(controlPath());
    const QDeadlineTimer deadline(timeoutMs);
    // Connection errors and missing replies come back as text starting with "error", the same
    // shape as the simulator's own failures, so callers compare a single string.
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return QStringLiteral("error no control socket: ") + socket.errorString();
    socket.write(line.toUtf8() + '\n');
    socket.flush();
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return QStringLiteral("error no reply to: ") + line;
    }
    return QString::fromUtf8(socket.readLine()).trimmed();
}

QString SimulatorProcess::atPortPath() const
{
    QString path;
    const QStringList lines = portsFileText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &l : lines) {
        const int tab = l.indexOf(QLatin1Char('\t'));
        // tab > 0 skips lines with no tab or with an empty path; if several lines match, the last
        // one wins.
        if (tab > 0 && l.mid(tab + 1).contains(QLatin1String(kAtPortText)))
            path = l.left(tab);
    }
    return path;
}

QString SimulatorProcess::portsFileText() const
{
    return readText(portsFilePath());
}

QString SimulatorProcess::volumesFileText() const
{
    return readText(volumesFilePath());
}

QStringList SimulatorProcess::logLines() const
{
    return readText(logPath()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList SimulatorProcess::received() const
{
    QStringList commands;
    for (const QString &l : logLines()) {
        // Only "rx" lines count; for "rx\tAT+CPIN?" the three-character prefix is cut and the rest
        // is unescaped.
        if (l.startsWith(QLatin1String("rx\t")))
            commands.append(QString::fromUtf8(unescape(l.mid(3).toUtf8())));
    }
    return commands;
}

QByteArray SimulatorProcess::receivedBytes() const
{
    QByteArray bytes;
    for (const QString &l : logLines()) {
        if (l.startsWith(QLatin1String("in\t")))
            bytes += unescape(l.mid(3).toUtf8());
    }
    return bytes;
}

bool SimulatorProcess::waitForReceived(const QString &text, int timeoutMs, int occurrences)
{
    // count compares whole entries, so "AT" does not match "AT+CPIN?"; with occurrences 2 the wait
    // lasts until a second identical command arrives.
    return waitFor([&] { return received().count(text) >= occurrences; }, timeoutMs);
}

bool SimulatorProcess::waitForPortsContaining(const QString &text, int timeoutMs)
{
    return waitFor([&] { return portsFileText().contains(text); }, timeoutMs);
}

bool SimulatorProcess::waitForPortsGone(int timeoutMs)
{
    // Whitespace alone counts as gone, so a file left holding only a newline passes.
    return waitFor([&] { return portsFileText().trimmed().isEmpty(); }, timeoutMs);
}

QByteArray SimulatorProcess::unescape(const QByteArray &text)
{
    return unescapeLogText(text);
}
