// linkpanel-cli status against the simulated device in each network state: the JSON follows
// docs/status.schema.json (checked by Python's jsonschema) and says what the device answered.
#include "tests/support/cliprocess.h"
#include "tests/support/simulator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const char kValidator[] = R"(
import json, sys
import jsonschema
schema = json.load(open(sys.argv[1]))
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)
for line in sys.stdin.read().splitlines():
    errors = sorted(validator.iter_errors(json.loads(line)), key=str)
    for error in errors:
        print("/".join(map(str, error.absolute_path)), error.message)
    if errors:
        sys.exit(1)
)";

struct Run
{
    int exitCode = -1;
    QByteArray out;
};

Run runCli(const QStringList &args, const QString &workDir)
{
    QProcess process;
    process.setWorkingDirectory(workDir);
    process.start(QStringLiteral(LINKPANEL_BIN_DIR "/linkpanel-cli"), args);
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput()};
}

// Every line of `json` against the schema; the validator's complaints, empty when valid.
QString schemaErrors(const QByteArray &json)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(kValidator),
                  QStringLiteral(LINKPANEL_SOURCE_DIR "/docs/status.schema.json")});
    if (!python.waitForStarted(10000))
        return QStringLiteral("python3 did not start");
    python.write(json);
    python.closeWriteChannel();
    if (!python.waitForFinished(30000))
        return QStringLiteral("the validator did not finish");
    if (python.exitCode() != 0) {
        return QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError())
               + QStringLiteral("\nin: ") + QString::fromUtf8(json);
    }
    return QString();
}

QJsonValue at(const QJsonObject &object, const QString &path)
{
    QJsonValue value = object;
    for (const QString &key : path.split(QLatin1Char('.'))) {
        bool isIndex = false;
        const int index = key.toInt(&isIndex);
        value = isIndex ? value.toArray().at(index) : value.toObject().value(key);
    }
    return value;
}

QString simValue(SimulatorProcess &sim, const QString &key)
{
    const QString reply = sim.control(QStringLiteral("get ") + key);
    return reply.startsWith(QLatin1String("ok ")) ? reply.mid(3) : QString();
}

} // namespace

class TestStatus : public QObject
{
    Q_OBJECT

private slots:
    void networkStates_data();
    void networkStates();
    void lockedSim();
    void textAndRedaction();
    void noDevice();
    void silentDevice();
    void watchAcrossUnplug();
};

void TestStatus::networkStates_data()
{
    QTest::addColumn<QJsonObject>("state");
    // Keys of the reading ("device." left off) and the values they must hold.
    QTest::addColumn<QVariantMap>("expected");

    const QJsonObject signal{{"signal.rssi", 50},  {"signal.sinr", 90},   {"signal.rsrp", 60},
                             {"signal.rsrq", 20},  {"signal.nrRsrp", 70}, {"signal.nrSinr", 100},
                             {"signal.nrRsrq", 80}};
    auto with = [&](QJsonObject state) {
        for (auto it = signal.begin(); it != signal.end(); ++it)
            state.insert(it.key(), it.value());
        return state;
    };
    // RSSI step 50: -71 dBm; RSRP 60: -81 dBm; RSRQ 20: -10 dB; SINR 90: 21.5 dB; NR RSRP 70:
    // -87 dBm; NR SINR 100: 26.5 dB; NR RSRQ 80: -3.5 dB.
    const QVariantMap lte{{"signal.lte.rssi_dbm", -71},
                          {"signal.lte.rsrp_dbm", -81},
                          {"signal.lte.rsrq_db", -10},
                          {"signal.lte.sinr_db", 21.5}};
    const QVariantMap nr{
        {"signal.nr.rsrp_dbm", -87}, {"signal.nr.sinr_db", 26.5}, {"signal.nr.rsrq_db", -3.5}};
    auto join = [](QVariantMap a, const QVariantMap &b) {
        a.insert(b);
        return a;
    };

    QVariantMap lteRow = join(lte, {{"network.type", "4G"},
                                    {"network.service", true},
                                    {"network.roaming", false},
                                    {"network.operator", "44010"},
                                    {"signal.system", "lte"},
                                    {"signal.level", 5},
                                    {"signal.nr", QVariant()}});
    QTest::newRow("LTE") << with({{"networkType", "LTE"}}) << lteRow;

    QTest::newRow("NR5G standalone") << with({{"networkType", "NR5G"}})
                                     << join(nr, {{"network.type", "5G"},
                                                  {"network.service", true},
                                                  {"signal.system", "nr5g_sa"},
                                                  {"signal.level", 5},
                                                  {"signal.lte", QVariant()}});
    QTest::newRow("NR5G non-standalone")
        << with({{"networkType", "NR5G-NSA"}})
        << join(join(lte, nr),
                {{"network.type", "5G"}, {"signal.system", "nr5g_nsa"}, {"signal.level", 5}});
    QTest::newRow("no service") << with({{"networkType", "NOSERVICE"}})
                                << QVariantMap{{"network.type", QVariant()},
                                               {"network.service", false},
                                               {"network.operator", QVariant()},
                                               {"signal.system", "no_service"},
                                               {"signal.level", 0},
                                               {"signal.lte", QVariant()},
                                               {"signal.nr", QVariant()}};
    QTest::newRow("roaming, weak LTE, named operator, device steps out of range")
        << QJsonObject{{"networkType", "LTE"}, {"roaming", true},
                       {"operator.format", 0}, {"operator.name", "Mobile JP"},
                       {"signal.rsrp", 20},    {"signal.sinr", 255},
                       {"signal.rsrq", 35},    {"signal.rssi", 0}}
        << QVariantMap{{"network.roaming", true},
                       {"network.operator", "Mobile JP"},
                       {"signal.level", 1},
                       {"signal.lte.rsrp_dbm", -121},
                       {"signal.lte.rssi_dbm", -121},
                       {"signal.lte.sinr_db", QVariant()},
                       {"signal.lte.rsrq_db", QVariant()}};
    QTest::newRow("modem mode, second slot, disconnected, hot, low-power host")
        << QJsonObject{{"deviceMode", "modem"}, {"sim2.present", true}, {"sim.activeSlot", 2},
                       {"connState", 0},        {"connReason", 6},      {"connError", 33},
                       {"tempWarnLevel", 2},    {"temperature", 71},    {"usbPower", 90}}
        << QVariantMap{{"mode", "modem"},
                       {"sim.active_slot", 2},
                       {"sim.slots.0.present", true},
                       {"sim.slots.0.in_use", false},
                       {"sim.slots.1.present", true},
                       {"sim.slots.1.in_use", true},
                       {"connection.state", "disconnected"},
                       {"connection.error", "33"},
                       {"temperature.state", "warning"},
                       {"temperature.celsius", 71},
                       {"usb_power.class", "low_power_host"},
                       {"usb_power.value", 90}};
}

void TestStatus::networkStates()
{
    QFETCH(QJsonObject, state);
    QFETCH(QVariantMap, expected);

    SimulatorProcess sim;
    QVERIFY2(sim.start(state), qPrintable(sim.errorString()));
    QTemporaryDir work;
    const Run run = runCli({"status", "--json"}, work.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.endsWith('\n'));
    QCOMPARE(run.out.count('\n'), 1);
    const QString errors = schemaErrors(run.out);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));

    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(json.value("schema").toInt(), 1);
    const QJsonObject device = json.value("device").toObject();
    QCOMPARE(device.value("answering").toBool(), true);
    QCOMPARE(device.value("port").toString(), sim.atPortPath());
    // What the device holds, as it told it.
    QCOMPARE(device.value("imei").toString(), simValue(sim, "imei"));
    QCOMPARE(device.value("phone_number").toString(), simValue(sim, "phoneNumber"));
    QCOMPARE(device.value("firmware").toString(), simValue(sim, "firmware"));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QJsonValue value = at(device, it.key());
        QVERIFY2(value == QJsonValue::fromVariant(it.value()),
                 qPrintable(it.key() + ": " + QString::fromUtf8(QJsonDocument(device).toJson())));
    }
    // Read only: the questions the pages ask, one each, and nothing else.
    const QStringList asked{"AT+MGOP=usbnetmod",
                            "ati",
                            "AT+GSN",
                            "AT+CNUM",
                            "AT+MGOP=connstat",
                            "AT^SIMSLOT?",
                            "AT^CPIN?",
                            "AT+CLCK=\"SC\",2",
                            "AT^SYSINFOEX",
                            "AT^HCSQ?",
                            "AT+COPS?",
                            "at+mgop=tempwarnlvl",
                            "AT+TEMP",
                            "at+mgop=usbpwrnow"};
    QCOMPARE(sim.received(), asked);
}

void TestStatus::lockedSim()
{
    SimulatorProcess sim;
    QVERIFY(sim.start({{"sim1.pinEnabled", true}, {"sim1.pinAttempts", 2}}));
    QTemporaryDir work;
    const Run run = runCli({"status", "--json"}, work.path());
    QCOMPARE(run.exitCode, 0);
    const QString errors = schemaErrors(run.out);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    const QJsonObject device = QJsonDocument::fromJson(run.out).object().value("device").toObject();
    QCOMPARE(at(device, "sim.state").toString(), QString("pin_required"));
    QCOMPARE(at(device, "sim.pin_lock").toBool(), true);
    QCOMPARE(at(device, "sim.pin_attempts_left").toInt(), 2);
    QCOMPARE(at(device, "sim.puk_attempts_left").toInt(), 10);
    // The number is on the SIM, which does not tell it while locked.
    QVERIFY(at(device, "phone_number").isNull());
    // No code was offered.
    QVERIFY(!sim.received().join('\n').contains("CPIN="));
}

void TestStatus::textAndRedaction()
{
    SimulatorProcess sim;
    QVERIFY(sim.start());
    QTemporaryDir work;
    const QString imei = simValue(sim, "imei");
    const QString number = simValue(sim, "phoneNumber");

    const Run text = runCli({"status"}, work.path());
    QCOMPARE(text.exitCode, 0);
    const QString out = QString::fromUtf8(text.out);
    // One column of values.
    const QRegularExpression row(QStringLiteral("^([A-Za-z -]+:) +(.*)$"),
                                 QRegularExpression::MultilineOption);
    QMap<QString, QString> rows;
    QSet<int> columns;
    for (auto it = row.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        rows.insert(match.captured(1), match.captured(2));
        columns.insert(match.capturedStart(2) - match.capturedStart(1));
    }
    QCOMPARE(columns.size(), 1);
    QCOMPARE(rows.value("IMEI:"), imei);
    QCOMPARE(rows.value("Phone number:"), number);
    QCOMPARE(rows.value("Firmware:"), QString("v1.1.0"));
    QCOMPARE(rows.value("Mode:"), QString("router"));
    QVERIFY2(rows.value("Signal level:").startsWith("5; LTE RSSI -61 dBm, RSRP -86 dBm"),
             qPrintable(out));

    for (const QStringList &args :
         {QStringList{"status", "--redact"}, QStringList{"status", "--json", "--redact"}}) {
        const Run redacted = runCli(args, work.path());
        QCOMPARE(redacted.exitCode, 0);
        QVERIFY2(!redacted.out.contains(imei.toUtf8()), redacted.out.constData());
        QVERIFY2(!redacted.out.contains(number.toUtf8()), redacted.out.constData());
        QVERIFY2(!redacted.out.contains(number.mid(3).toUtf8()), redacted.out.constData());
        QVERIFY(redacted.out.contains("[IMEI]"));
        QVERIFY(redacted.out.contains("[PHONE NUMBER]"));
    }
    QCOMPARE(runCli({"status", "--watch", "0"}, work.path()).exitCode, 64);
    QCOMPARE(runCli({"status", "--jsn"}, work.path()).exitCode, 64);
}

void TestStatus::noDevice()
{
    QTemporaryDir work;
    const QByteArray saved = qgetenv("LINKPANEL_PORTS_FILE");
    qputenv("LINKPANEL_PORTS_FILE", work.filePath("none.txt").toLocal8Bit());
    const Run json = runCli({"status", "--json"}, work.path());
    const Run text = runCli({"status"}, work.path());
    qputenv("LINKPANEL_PORTS_FILE", saved);
    QCOMPARE(json.exitCode, 2);
    QCOMPARE(text.exitCode, 2);
    const QString errors = schemaErrors(json.out);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    QVERIFY(QJsonDocument::fromJson(json.out).object().value("device").isNull());
}

void TestStatus::silentDevice()
{
    SimulatorProcess sim;
    QVERIFY(sim.start());
    QCOMPARE(sim.control("fault silent"), QString("ok"));
    QTemporaryDir work;
    const Run run = runCli({"status", "--json"}, work.path());
    QCOMPARE(run.exitCode, 1);
    const QString errors = schemaErrors(run.out);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    const QJsonObject device = QJsonDocument::fromJson(run.out).object().value("device").toObject();
    QCOMPARE(device.value("answering").toBool(), false);
    QVERIFY(device.value("mode").isNull());
    // One time-out, then the reading asked no further.
    QCOMPARE(sim.received().size(), 1);
}

void TestStatus::watchAcrossUnplug()
{
    SimulatorProcess sim;
    QVERIFY(sim.start());
    QTemporaryDir work;
    QProcess watch;
    QVERIFY(startCli(watch, {"status", "--json", "--watch", "1"}, work.path()));
    QByteArray lines;
    // Reads lines until one whose "device" is null (wantDevice false) or not null.
    auto waitFor = [&](bool wantDevice) {
        while (watch.state() == QProcess::Running || watch.canReadLine()) {
            while (watch.canReadLine()) {
                const QByteArray line = watch.readLine();
                lines += line;
                const QJsonValue device = QJsonDocument::fromJson(line).object().value("device");
                if (device.isNull() != wantDevice)
                    return true;
            }
            if (!watch.waitForReadyRead(15000))
                return false;
        }
        return false;
    };
    QVERIFY(waitFor(true));
    QCOMPARE(sim.control("unplug"), QString("ok"));
    QVERIFY2(waitFor(false), lines.constData());
    QVERIFY(sim.control("plug").startsWith("ok"));
    QVERIFY2(waitFor(true), lines.constData());
    QCOMPARE(watch.state(), QProcess::Running);
    watch.kill();
    watch.waitForFinished(5000);
    const QString errors = schemaErrors(lines);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
}

QTEST_GUILESS_MAIN(TestStatus)
#include "tst_status.moc"
