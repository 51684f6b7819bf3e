#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Runs the simulated device (ktr70hb-sim) for a test, in a temporary folder of its own.
//
//     SimulatorProcess sim;
//     QVERIFY2(sim.start({{"sim1.pinEnabled", true}}), qPrintable(sim.errorString()));
//     ... the code under test finds the device through LINKPANEL_PORTS_FILE ...
//     QVERIFY(sim.waitForReceived("AT+CPIN?"));
//     QCOMPARE(sim.control("unplug"), QString("ok"));
//
// start() points LINKPANEL_PORTS_FILE and LINKPANEL_VOLUMES_FILE of this process at the
// simulator's files, and LINKPANEL_SIM_CONTROL at its control socket (the netsh stand-in asks
// the simulator there). State keys and control commands: tools/sim/README.md.
class SimulatorProcess
{
public:
    SimulatorProcess();
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess &) = delete;
    SimulatorProcess &operator=(const SimulatorProcess &) = delete;

    // Starts the simulator with these state keys over the defaults, in the given mode
    // ("normal", "download", "diag", "diagnostics", "cdrom", "absent"), and waits for its
    // ready line. False, with errorString(), when it did not come up in time.
    bool start(const QJsonObject &state = QJsonObject(),
               const QString &mode = QStringLiteral("normal"), int timeoutMs = 10000);
    // Also log every read of a port byte for byte ("in" lines of logLines(), see
    // receivedBytes()); takes effect at the next start().
    void setLogBytes(bool on) { m_logBytes = on; }
    // Asks the simulator to quit (it takes its lines out of the files), else ends it.
    void stop();
    bool isRunning() const;
    QString errorString() const { return m_error; }

    // One control command ("unplug", "set usbPower 90", "fault chunks 3"...); the reply
    // line ("ok ..." / "error ..."), or "error <reason>" when there was no reply.
    QString control(const QString &line, int timeoutMs = 5000);

    // The port of the ready line ("-" when the start mode lists none).
    QString readyPortPath() const { return m_readyPort; }
    // The AT port as the ports file lists it now; empty when it is not listed.
    QString atPortPath() const;
    QString portsFileText() const;
    QString volumesFileText() const;

    // The commands the device received, in order, as text without their line end.
    QStringList received() const;
    // With setLogBytes: every byte the device's ports read, in order, as the program wrote
    // them ("AT+GSN\r\n..."), without the log's escapes.
    QByteArray receivedBytes() const;
    // Every line of the simulator's log ("rx\t...", "tx\t...", "ev\t...").
    QStringList logLines() const;
    // Waits until the device has received `text` (a whole command, as received() gives it)
    // at least `occurrences` times.
    bool waitForReceived(const QString &text, int timeoutMs = 5000, int occurrences = 1);
    bool waitForPortsContaining(const QString &text, int timeoutMs = 5000);
    // Waits until the ports file lists none of the simulator's ports.
    bool waitForPortsGone(int timeoutMs = 5000);

    QString dir() const { return m_dir.path(); }
    QString portsFilePath() const;
    QString volumesFilePath() const;
    QString controlPath() const;
    QString logPath() const;

    // Undoes the log's escapes (\r \n \t \\ \xNN).
    static QByteArray unescape(const QByteArray &text);

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_error;
    QString m_readyPort;
    bool m_logBytes = false;
};
