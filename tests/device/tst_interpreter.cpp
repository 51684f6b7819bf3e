// The mobile-broadband query's child: the real command interpreter with the netsh stand-in
// first on its PATH, answering from the simulated device, from ModemManager, or with none.
#include "device/mbnparser.h"
#include "platform/interpreter.h"
#include "tests/support/simulator.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QStandardPaths>
#include <QtTest>

namespace {

// The simulator is started with this IMEI, and it must come back as the deviceId of the only
// parsed entry. The mmcli keys in modemManager_data carry the same number.
const char kImei[] = "490154203237518";
const char kNoInterface[] = "There is no interface on the system.";
const int kQueryTimeoutMs = 15000;

// The interpreter as the Home page keeps it: one child, its output gathered on its
// ready-read signal, "chcp 437" first, then queries. Each query is followed by an echo of a
// marker, so the test knows when the stand-in has finished.
class Interpreter
{
public:
    // m_owner is declared before m_child, so it already exists when the child is created. The
    // output connection uses m_owner as its context, which drops the lambda when m_owner is
    // destroyed. m_output collects the whole session and is never cleared.
    Interpreter() : m_child(platform::startCommandInterpreter(&m_owner))
    {
        QObject::connect(m_child, &QProcess::readyReadStandardOutput, &m_owner, [this] {
            m_output += QString::fromLocal8Bit(m_child->readAllStandardOutput());
        });
    }
    // Closing standard input lets the interpreter reach the end of its input and exit. It is
    // killed only if it is still running after 5 s.
    ~Interpreter()
    {
        m_child->closeWriteChannel();
        if (!m_child->waitForFinished(5000))
            m_child->kill();
    }

    bool started() { return m_child->waitForStarted(5000); }
    void write(const char *line) { m_child->write(QByteArray(line)); }

    // Runs one query; the text it printed, or an empty text when the marker did not come.
    QString query()
    {
        // Markers are numbered, so a marker from an earlier query can never end this one. For
        // example, the second query waits for "query-2-done" and searches only from the output
        // size recorded before it wrote. The result is the text between that point and the marker.
        const QString marker = QStringLiteral("query-%1-done").arg(++m_queries);
        const int from = m_output.size();
        m_child->write("netsh mbn show interface\r\n");
        m_child->write("echo " + marker.toLatin1() + "\r\n");
        const QDeadlineTimer deadline(kQueryTimeoutMs);
        // QTest::qWait runs the event loop, which lets the ready-read lambda append output during
        // the wait. A plain sleep would never see new text.
        while (!m_output.mid(from).contains(marker) && !deadline.hasExpired())
            QTest::qWait(20);
        const int end = m_output.indexOf(marker, from);
        return end < 0 ? QString() : m_output.mid(from, end - from);
    }

    QString output() const { return m_output; }

private:
    QObject m_owner;
    QProcess *m_child = nullptr;
    QString m_output;
    int m_queries = 0;
};

// A missing id gives "(no entry)" rather than an empty text, so a failing QCOMPARE shows that no
// entry was found.
QString stateOf(const QVector<MbnEntry> &entries, const QString &id)
{
    for (const MbnEntry &e : entries) {
        if (e.deviceId == id)
            return e.state;
    }
    return QStringLiteral("(no entry)");
}

// Truncate replaces what an earlier row wrote. With program set, the file becomes owner read,
// write and execute, so the shell can run it. The result is false if opening, writing or setting
// permissions fails.
bool writeFile(const QString &path, const QByteArray &text, bool program)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) < 0)
        return false;
    file.close();
    return !program || file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Puts a variable back as it was when the test leaves.
class EnvironmentGuard
{
public:
    // Whether the variable was set is recorded apart from its value. A variable that was unset is
    // then unset again, rather than left set to an empty value.
    explicit EnvironmentGuard(const char *name)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_value(qgetenv(name))
    {
    }
    ~EnvironmentGuard()
    {
        if (m_wasSet)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_wasSet;
    QByteArray m_value;
};

} // namespace

class TestInterpreter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Switching back after every test function keeps the layout chosen by
    // installedStandInsFromShare from carrying over into later tests.
    void cleanup() { m_env.usePortableLayout(); }

    void standins_data();
    void standins();
    void stateFollowsSimulator();
    void interfaceFromSimulator_data();
    void interfaceFromSimulator();
    void noSimulatorNoModemManager();
    void modemManager_data();
    void modemManager();
    void installedStandInsFromShare();

private:
    void queryExpecting(const QString &state);

    // The stand-ins are where the build puts them: beside the programs.
    TestEnvironment m_env{TestEnvironment::AppDir::Programs};
};

// One query through a fresh interpreter: an empty state expects the no-interface text,
// any other the simulated device's entry with that state.
void TestInterpreter::queryExpecting(const QString &state)
{
    // Each call uses a new interpreter, so the output holds only this query's session. A failed
    // check returns only from this helper; every caller has it as its last step.
    Interpreter shell;
    QVERIFY(shell.started());
    shell.write("chcp 437\r\n");
    QString buffer = shell.query();
    QVERIFY2(!buffer.isEmpty(), qPrintable(shell.output()));
    // The whole query text goes to the MBN parser. The no-interface text is checked in the full
    // output, which also holds chcp's answer.
    const QVector<MbnEntry> entries = takeMbnEntries(buffer);
    if (state.isEmpty()) {
        QVERIFY2(shell.output().contains(kNoInterface), qPrintable(shell.output()));
        QVERIFY(entries.isEmpty());
    } else {
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().deviceId, QString(kImei));
        QCOMPARE(entries.first().state, state);
    }
}

void TestInterpreter::initTestCase()
{
    QVERIFY(m_env.isValid());
    QVERIFY(QFile::exists(QStringLiteral(LINKPANEL_BIN_DIR "/netsh-standin/netsh")));
    QVERIFY(QFile::exists(QStringLiteral(LINKPANEL_BIN_DIR "/netsh-standin/chcp")));
}

void TestInterpreter::standins_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");

    QTest::newRow("chcp 437 with the typed carriage return")
        << "chcp" << QStringList{"437\r"} << 0 << "Active code page: 437\r\n";
    QTest::newRow("chcp refuses a word")
        << "chcp" << QStringList{"abc\r"} << 1 << "Invalid code page\r\n";
    QTest::newRow("netsh takes the query in any case")
        << "netsh" << QStringList{"MBN", "Show", "Interface\r"} << 0 << kNoInterface;
    QTest::newRow("netsh other command: usage")
        << "netsh" << QStringList{"wlan", "show", "interfaces\r"} << 1
        << "usage: netsh mbn show interface";
    QTest::newRow("netsh without arguments: usage")
        << "netsh" << QStringList{} << 1 << "usage: netsh mbn show interface";
}

void TestInterpreter::standins()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);

    // No simulator and no ModemManager: the query row prints the no-interface text.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With no simulator control variable and PATH cut to the system folders, the netsh query row
    // can only print the no-interface text.
    environment.remove(QStringLiteral("LINKPANEL_SIM_CONTROL"));
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    const bool modemManager =
        !QStandardPaths::findExecutable(QStringLiteral("mmcli"),
                                        {QStringLiteral("/usr/bin"), QStringLiteral("/bin")})
             .isEmpty();
    // An mmcli in those folders would make that row list real modems, so only that row is skipped.
    // The usage and chcp rows still run.
    if (modemManager && program == QLatin1String("netsh") && exitCode == 0)
        QSKIP("mmcli is installed here: the stand-in would list ModemManager's modems");

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(LINKPANEL_BIN_DIR "/netsh-standin/") + program, arguments);
    QVERIFY(process.waitForFinished(kQueryTimeoutMs));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    const QString printed = QString::fromLocal8Bit(process.readAll());
    QVERIFY2(printed.contains(output), qPrintable(printed));
}

void TestInterpreter::stateFollowsSimulator()
{
    SimulatorProcess sim;
    QVERIFY2(sim.start({{"imei", kImei}, {"deviceMode", "modem"}}), qPrintable(sim.errorString()));

    Interpreter shell;
    QVERIFY(shell.started());
    shell.write("chcp 437\r\n");

    // One buffer across the queries, as the Home page keeps it.
    QString buffer;
    QString printed = shell.query();
    // The first query's output must also show chcp's answer, which confirms that the code page was
    // set before the query.
    QVERIFY2(shell.output().contains("Active code page: 437"), qPrintable(shell.output()));
    QVERIFY2(printed.contains("There is 1 interface on the system:"), qPrintable(printed));
    buffer += printed;
    QCOMPARE(stateOf(takeMbnEntries(buffer), kImei), QString("Connected"));

    // connState 0 must turn the next query's state to "Not connected", and 1 must turn it back to
    // "Connected".
    QCOMPARE(sim.control("set connState 0"), QString("ok"));
    buffer += shell.query();
    QCOMPARE(stateOf(takeMbnEntries(buffer), kImei), QString("Not connected"));

    QCOMPARE(sim.control("set connState 1"), QString("ok"));
    buffer += shell.query();
    QCOMPARE(stateOf(takeMbnEntries(buffer), kImei), QString("Connected"));
}

void TestInterpreter::interfaceFromSimulator_data()
{
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QString>("state"); // empty: no interface

    // Rows list the simulator controls to apply before the query and the expected state.
    // Connecting (connState 2) and no service both read as "Not connected". Router mode, unplugged
    // and download mode give no interface at all.
    QTest::newRow("modem mode, connected") << QStringList{} << "Connected";
    QTest::newRow("modem mode, disconnected") << QStringList{"set connState 0"} << "Not connected";
    QTest::newRow("connecting is not connected")
        << QStringList{"set connState 2"} << "Not connected";
    QTest::newRow("no service") << QStringList{"set networkType NOSERVICE"} << "Not connected";
    QTest::newRow("router mode: no interface") << QStringList{"set deviceMode router"} << "";
    QTest::newRow("unplugged: no interface") << QStringList{"unplug"} << "";
    QTest::newRow("download mode: no interface") << QStringList{"mode download"} << "";
}

void TestInterpreter::interfaceFromSimulator()
{
    QFETCH(QStringList, controls);
    QFETCH(QString, state);

    SimulatorProcess sim;
    QVERIFY2(sim.start({{"imei", kImei}, {"deviceMode", "modem"}}), qPrintable(sim.errorString()));
    // Every control reply must start with "ok" before the query runs.
    for (const QString &line : controls)
        QVERIFY2(sim.control(line).startsWith("ok"), qPrintable(line));

    queryExpecting(state);
}

void TestInterpreter::noSimulatorNoModemManager()
{
    if (!QStandardPaths::findExecutable(QStringLiteral("mmcli")).isEmpty())
        QSKIP("mmcli is installed here: without a simulator the stand-in lists ModemManager's "
              "modems, so the no-interface answer cannot be shown");
    EnvironmentGuard control("LINKPANEL_SIM_CONTROL");
    // The control variable points at a socket path under the test environment where nothing
    // listens. The guard restores the variable when the test leaves.
    const QString nowhere = m_env.path(QStringLiteral("no-simulator.sock"));
    qputenv("LINKPANEL_SIM_CONTROL", nowhere.toLocal8Bit());

    Interpreter shell;
    QVERIFY(shell.started());
    shell.write("chcp 437\r\n");
    QString buffer = shell.query();
    QVERIFY2(buffer.contains(kNoInterface), qPrintable(shell.output()));
    QVERIFY(takeMbnEntries(buffer).isEmpty());
}

void TestInterpreter::modemManager_data()
{
    // Rows differ only in modem.generic.state. "connected" maps to "Connected"; "registered" and
    // "connecting" map to "Not connected". An empty keys file makes the fake mmcli fail as if
    // there were no modem.
    QTest::addColumn<QByteArray>("keys"); // what "mmcli -m any -K" prints; empty: no modem
    QTest::addColumn<QString>("state");   // empty: no interface

    const QByteArray head = "modem.dbus-path                                 : "
                            "/org/freedesktop/ModemManager1/Modem/0\n"
                            "modem.generic.manufacturer                      : VARL\n"
                            "modem.generic.model                             : --\n"
                            "modem.generic.revision                          : v1.1.0\n"
                            "modem.generic.equipment-identifier              : 490154203237518\n";
    const QByteArray tail = "modem.generic.state-failed-reason               : --\n"
                            "modem.generic.signal-quality.value              : 65\n"
                            "modem.3gpp.imei                                 : 490154203237518\n"
                            "modem.3gpp.registration-state                   : home\n"
                            "modem.3gpp.operator-name                        : Mobile JP\n";
    QTest::newRow("connected modem")
        << head + "modem.generic.state                             : connected\n" + tail
        << "Connected";
    QTest::newRow("registered modem is not connected")
        << head + "modem.generic.state                             : registered\n" + tail
        << "Not connected";
    QTest::newRow("connecting modem is not connected")
        << head + "modem.generic.state                             : connecting\n" + tail
        << "Not connected";
    QTest::newRow("no modem") << QByteArray() << "";
}

void TestInterpreter::modemManager()
{
    QFETCH(QByteArray, keys);
    QFETCH(QString, state);

    // A stand-in for mmcli that answers only the query the netsh stand-in must make.
    const QString bin = m_env.path(QStringLiteral("mmcli-bin"));
    QVERIFY(QDir().mkpath(bin));
    const QString keysFile = m_env.path(QStringLiteral("keys.txt"));
    QVERIFY(writeFile(keysFile, keys, false));
    const QString script =
        QStringLiteral("#!/bin/sh\n"
                       "if [ \"$*\" = \"-m any -K\" ] && [ -s '%1' ]; then cat '%1'; exit 0; fi\n"
                       "echo \"error: couldn't find modem\" >&2\n"
                       "exit 1\n")
            .arg(keysFile);
    QVERIFY(writeFile(bin + QStringLiteral("/mmcli"), script.toLocal8Bit(), true));

    EnvironmentGuard path("PATH");
    EnvironmentGuard control("LINKPANEL_SIM_CONTROL");
    qunsetenv("LINKPANEL_SIM_CONTROL");
    qputenv("PATH", bin.toLocal8Bit() + ':' + qgetenv("PATH"));

    queryExpecting(state);
}

void TestInterpreter::installedStandInsFromShare()
{
    // Installed, the stand-ins are shipped in share/linkpanel/netsh-standin, read-only, and the
    // program's written files are elsewhere: the interpreter must find them in the shipped
    // folder. The simulator is not shipped beside them; a developer has it on the PATH.
    QVERIFY(m_env.useInstalledLayout());
    const QString standins = m_env.dataDir() + QStringLiteral("/netsh-standin");
    QVERIFY(QDir().mkpath(standins));
    for (const char *name : {"netsh", "chcp"}) {
        const QString copy = standins + QLatin1Char('/') + QLatin1String(name);
        QFile::remove(copy);
        QVERIFY(QFile::copy(QStringLiteral(LINKPANEL_BIN_DIR "/netsh-standin/") + name, copy));
    }
    EnvironmentGuard path("PATH");
    // LINKPANEL_BIN_DIR goes first on PATH so the simulator is found there, as a developer's PATH
    // would find it. The guard puts PATH back afterwards.
    qputenv("PATH", QByteArray(LINKPANEL_BIN_DIR ":") + qgetenv("PATH"));
    SimulatorProcess sim;
    QVERIFY2(sim.start({{"imei", kImei}, {"deviceMode", "modem"}}), qPrintable(sim.errorString()));

    queryExpecting(QStringLiteral("Connected"));
}

QTEST_GUILESS_MAIN(TestInterpreter)
#include "tst_interpreter.moc"
