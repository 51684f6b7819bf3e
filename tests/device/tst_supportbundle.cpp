// linkpanel-cli support-bundle after a run that used codes, the APN password and the device's
// identifiers: unpacked, no byte of the bundle holds any of them, and the doctor's report, the
// logs and the settings are there.
#include "tests/support/filesbelow.h"
#include "tests/support/sessionsecrets.h"
#include "tests/support/simulator.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace sessionsecrets;

// Runs linkpanel-cli from a private copy against the simulator, plants the secrets in its logs and
// settings, then checks that the support bundle holds none of them but still has the expected
// files.
class TestSupportBundle : public QObject
{
    Q_OBJECT

private slots:
    void nothingSecretInside();

private:
    // The command-line tool copied into a folder of its own: its portable layout keeps
    // linkpanel.ini and password.ini there, and the logs in the working directory.
    int run(const QStringList &args, QByteArray *out = nullptr);
    // The copied tool lives here, so the ini files written below are the ones it reads, apart from
    // the build directory.
    QTemporaryDir program;
    // The working directory of every run, where logs/runlog.txt, VARL_Update.log and the bundle
    // end up.
    QTemporaryDir work;
};

// Returns the tool's exit code, or -1 when it did not finish within 30 s or did not exit normally;
// standard output is captured only when out is given.
int TestSupportBundle::run(const QStringList &args, QByteArray *out)
{
    QProcess process;
    process.setWorkingDirectory(work.path());
    process.start(program.filePath("linkpanel-cli"), args);
    // A run that takes longer than 30 s counts as a failure, and its output is not read.
    if (!process.waitForFinished(30000))
        return -1;
    if (out)
        *out = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void TestSupportBundle::nothingSecretInside()
{
    QVERIFY(QFile::copy(QStringLiteral(LINKPANEL_BIN_DIR "/linkpanel-cli"),
                        program.filePath("linkpanel-cli")));
    SimulatorProcess sim;
    // Every secret is given to the simulated device, so its answers carry them into the run's
    // output and log.
    QVERIFY(sim.start({{"sim1.pinEnabled", true},
                       {"sim1.pin", kSimPin},
                       {"mePin.enabled", true},
                       {"mePin.code", kMePin},
                       {"apn.user", kApnUser},
                       {"apn.password", kApnPassword},
                       {"imei", kImei},
                       {"phoneNumber", kPhone},
                       {"sim1.iccid", kIccid}}));

    // A run that used every one of them.
    QCOMPARE(run({"at", "AT^DEVLOCK=1,2,\"" + kMePin + "\""}), 0);
    QCOMPARE(run({"at", "AT+CPIN=\"" + kSimPin + "\""}), 0);
    // Stores the APN user and password in profile 1; the next command reads the profile back, so
    // the device's answer repeats them.
    QCOMPARE(run({"at", "AT+MGOP=profile,1,internet,apn.example," + kApnUser + "," + kApnPassword
                            + ",1,2,1"}),
             0);
    QCOMPARE(run({"at", "AT+MGOP=profile"}), 0);
    QCOMPARE(run({"at", "AT^ICCID?"}), 0);
    QCOMPARE(run({"status", "--json"}), 0);
    // The run log keeps what the device answered: the identifiers are in it.
    const QByteArray runLog = readFileBytes(work.filePath("logs/runlog.txt"));
    // These checks prove the identifiers did reach the raw log, so a clean bundle shows they were
    // masked and not simply absent.
    QVERIFY(runLog.contains(kImei.toUtf8()));
    QVERIFY(runLog.contains(kIccid.toUtf8()));
    QVERIFY(runLog.contains(kPhone.toUtf8()));
    // An update log as a debug stream printed it, with the codes in the clear, as an older
    // version might have kept it.
    QVERIFY(writeFileBytes(work.filePath("VARL_Update.log"),
                           "sent \"AT+CPIN=\\\"" + kSimPin.toUtf8()
                               + "\\\"\\r\\n\"\n"
                                 "answer \"\\r\\n+MGOP: profile,1,internet,apn.example,"
                               + kApnUser.toUtf8() + "," + kApnPassword.toUtf8()
                               + ",1,2,1\\r\\n\\r\\nOK\\r\\n\"\nimei " + kImei.toUtf8() + " iccid "
                               + kIccid.toUtf8() + " number 819087654321\n"));
    // The stored SIM PIN sits next to a harmless setting; the end of the test expects the key
    // dropped and the setting kept.
    QVERIFY(writeFileBytes(program.filePath("linkpanel.ini"),
                           "[Security]\nDefaultSimPin=" + kSimPin.toUtf8()
                               + "\n[Window]\nlanguage=English\n"));
    // password.ini holds the ME code and is missing from the expected list of bundled files below.
    QVERIFY(writeFileBytes(program.filePath("password.ini"),
                           "[ME-PIN]\nPassword=" + kMePin.toUtf8() + "\n"));
    // A data file whose IMEI column must be masked too.
    QVERIFY(
        writeFileBytes(program.filePath("signal/2026-12-13.csv"),
                       "time,imei,rsrp_dbm\n2026-12-13T10:00:00Z," + kImei.toUtf8() + ",-86\n"));

    QByteArray out;
    const QString bundle = work.filePath("support.zip");
    QCOMPARE(run({"support-bundle", bundle}, &out), 0);
    // The tool prints where it wrote the bundle; on failure the message shows its whole output.
    QVERIFY2(out.contains(bundle.toUtf8()), out.constData());
    // Owner-only: nobody else may read it.
    QCOMPARE(QFile::permissions(bundle) & (QFile::ReadGroup | QFile::ReadOther),
             QFile::Permissions());
    QVERIFY(QFile::permissions(bundle) & QFile::ReadOwner);

    QTemporaryDir unpacked;
    QProcess unzip;
    // Python's zipfile does the unpacking, with the bundle and the target folder passed as
    // arguments rather than pasted into the script.
    unzip.start("python3", {"-c",
                            "import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall("
                            "sys.argv[2])",
                            bundle, unpacked.path()});
    QVERIFY(unzip.waitForFinished(30000));
    QCOMPARE(unzip.exitCode(), 0);

    QStringList names;
    QDirIterator it(unpacked.path(), QDir::Files, QDirIterator::Subdirectories);
    // kPhone.mid(1) is the number without its first character, so a copy that lost that character
    // is caught too.
    const QList<QString> secrets{kSimPin, kMePin, kApnUser, kApnPassword,
                                 kImei,   kIccid, kPhone,   kPhone.mid(1)};
    while (it.hasNext()) {
        const QString path = it.next();
        // Paths relative to the unpacked folder, such as "logs/runlog.txt", are what the expected
        // list holds.
        names << QDir(unpacked.path()).relativeFilePath(path);
        const QByteArray bytes = readFileBytes(path);
        for (const QString &secret : secrets) {
            // Raw bytes are searched for each secret's UTF-8 form; a failure names the file and
            // the secret found.
            QVERIFY2(!bytes.contains(secret.toUtf8()),
                     qPrintable(names.last() + " holds " + secret));
        }
    }
    // The iterator gives no fixed order; after sorting, "VARL_Update.log" comes first because
    // uppercase letters sort before lowercase.
    names.sort();
    // doctor.txt, manifest.txt and status.json come from the tool itself; password.ini must not be
    // there.
    QCOMPARE(names,
             QStringList({"VARL_Update.log", "doctor.txt", "linkpanel.ini", "logs/runlog.txt",
                          "manifest.txt", "signal/2026-12-13.csv", "status.json"}));
    QVERIFY(readFileBytes(unpacked.filePath("doctor.txt")).contains("AT port: "));
    const QByteArray log = readFileBytes(unpacked.filePath("logs/runlog.txt"));
    // The PIN inside the command is replaced by four asterisks while the rest of the command stays
    // readable.
    QVERIFY(log.contains("SendAT --> AT+CPIN=\"****\""));
    // Identifiers are replaced by bracketed placeholders rather than cut out.
    QVERIFY(log.contains("[IMEI]"));
    QVERIFY(log.contains("[ICCID]"));
    QVERIFY(log.contains("[PHONE NUMBER]"));
    QVERIFY(readFileBytes(unpacked.filePath("status.json")).contains("\"imei\": \"[IMEI]\""));
    const QByteArray ini = readFileBytes(unpacked.filePath("linkpanel.ini"));
    QVERIFY(ini.contains("language=English"));
    // The whole DefaultSimPin entry is gone, not just its value.
    QVERIFY(!ini.contains("DefaultSimPin"));
    const QByteArray manifest = readFileBytes(unpacked.filePath("manifest.txt"));
    // Each manifest entry is a file name followed by a tab.
    QVERIFY(manifest.contains("doctor.txt\t"));
    QVERIFY(manifest.contains("Link Panel "));
}

QTEST_GUILESS_MAIN(TestSupportBundle)
#include "tst_supportbundle.moc"
