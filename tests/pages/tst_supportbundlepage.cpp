// The System page's "Save Support Bundle..." in real widgets against the simulated device:
// after a session that used codes, the APN password and the device's identifiers, the button
// writes a zip that holds none of them, read through the page host's channel with questions
// only; without a device it still writes one; Cancel writes and sends nothing; the message
// names the file and its button opens the folder through the desktop seam; a failure says why
// and leaves what was at the name.
#include "pages/system/system.h"
#include "platform/desktop.h"
#include "tests/support/filesbelow.h"
#include "tests/support/pageondevice.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/sessionsecrets.h"
#include "tests/support/simulator.h"
#include "tests/support/testenv.h"
#include "tests/support/testhost.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using namespace sessionsecrets;

const QJsonObject kDevice{
    {"sim1.pinEnabled", true}, {"sim1.pin", kSimPin},   {"mePin.enabled", true},
    {"mePin.code", kMePin},    {"apn.user", kApnUser},  {"apn.password", kApnPassword},
    {"imei", kImei},           {"phoneNumber", kPhone}, {"sim1.iccid", kIccid}};

// Unpacks the zip with another zip reader (Python's) into folder; the names of its files,
// sorted, or an empty list when it could not be unpacked.
QStringList unpack(const QString &zip, const QString &folder)
{
    QProcess unzip;
    unzip.start("python3", {"-c",
                            "import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall("
                            "sys.argv[2])",
                            zip, folder});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return {};
    QStringList names;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

// Empty when no file below folder holds a secret; else which file holds which.
QString secretsIn(const QString &folder)
{
    const QStringList secrets{kSimPin, kMePin, kApnUser, kApnPassword,
                              kImei,   kIccid, kPhone,   kPhone.mid(1)};
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray bytes = readFileBytes(path);
        for (const QString &secret : secrets) {
            if (bytes.contains(secret.toUtf8()))
                return QDir(folder).relativeFilePath(path) + " holds " + secret;
        }
    }
    return QString();
}

} // namespace

class TestSupportBundlePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void savedRedacted();
    void savedWithoutDevice();
    void cancelWritesAndSendsNothing();
    void failureSaysWhy_data();
    void failureSaysWhy();

private:
    QPushButton *bundleButton() const
    {
        return page->findChild<QPushButton *>(QStringLiteral("pushButtonSupportBundle"));
    }

    TestEnvironment env;
    std::unique_ptr<SimulatorProcess> sim;
    std::unique_ptr<TestHost> host;
    std::unique_ptr<System> page;
    QStringList opened; // the folders handed to the desktop seam
};

void TestSupportBundlePage::initTestCase()
{
    QVERIFY(env.isValid());
    env.setClockScale(0.1); // exchanges keep 300 ms to answer, also under the sanitizers
}

void TestSupportBundlePage::init()
{
    env.clearRunLog();
    opened.clear();
    platform::desktop::setHandlerForTests([this](const QString &path) {
        opened << path;
        return true;
    });
}

void TestSupportBundlePage::cleanup()
{
    platform::desktop::setHandlerForTests({});
    page.reset();
    host.reset();
    sim.reset();
    QFile::remove(env.path("VARL_Update.log"));
    QFile::remove(QDir(env.appDir()).filePath("linkpanel.ini"));
}

void TestSupportBundlePage::savedRedacted()
{
    QVERIFY(startPageOnDevice(kDevice, nullptr, sim, host, page));
    // A session that used every one of them, so that the run log holds them.
    const auto send = [this](const QString &command) {
        QByteArray answer;
        return sendAt(*host, (command + "\r\n").toUtf8().constData(), &answer);
    };
    QVERIFY(send("AT^DEVLOCK=1,2,\"" + kMePin + "\""));
    QVERIFY(send("AT+CPIN=\"" + kSimPin + "\""));
    QVERIFY(
        send("AT+MGOP=profile,1,internet,apn.example," + kApnUser + "," + kApnPassword + ",1,2,1"));
    QVERIFY(send("AT+MGOP=profile"));
    QVERIFY(send("AT+GSN"));
    QVERIFY(send("AT+CNUM"));
    const QString runLog = env.runLog().text();
    QVERIFY(runLog.contains(kImei));
    QVERIFY(runLog.contains(kPhone));
    // An update log as a debug stream printed it, with codes in the clear; the settings with
    // a code; password.ini, which never goes in; a signal history.
    QVERIFY(writeFileBytes(env.path("VARL_Update.log"), "sent \"AT+CPIN=\\\"" + kSimPin.toUtf8()
                                                            + "\\\"\\r\\n\"\nimei " + kImei.toUtf8()
                                                            + " iccid " + kIccid.toUtf8() + "\n"));
    QVERIFY(writeFileBytes(QDir(env.appDir()).filePath("linkpanel.ini"),
                           "[Security]\nDefaultSimPin=" + kSimPin.toUtf8()
                               + "\n[Window]\nlanguage=English\n"));
    QVERIFY(writeFileBytes(QDir(env.appDir()).filePath("password.ini"),
                           "[ME-PIN]\nPassword=" + kMePin.toUtf8() + "\n"));
    QVERIFY(
        writeFileBytes(QDir(env.appDir()).filePath("signal/2026-12-13.csv"),
                       "time,imei,rsrp_dbm\n2026-12-13T10:00:00Z," + kImei.toUtf8() + ",-86\n"));

    QTemporaryDir out;
    const QString target = out.filePath("bundle.zip");
    ScriptedPrompt prompt;
    prompt.fileAnswers << target;
    prompt.answers << QMessageBox::Open;
    const int mark = sim->received().size();
    QVERIFY(bundleButton());
    bundleButton()->click();

    // The dialog offered a dated name; the device was only asked.
    QCOMPARE(prompt.fileCaptions, QStringList{"Save Support Bundle"});
    QVERIFY2(QRegularExpression("/linkpanel-support-[0-9]{8}-[0-9]{6}\\.zip$")
                 .match(prompt.fileStartFolders.value(0))
                 .hasMatch(),
             qPrintable(prompt.fileStartFolders.value(0)));
    // Read only: the status questions the pages ask, then the card's number; nothing else.
    QCOMPARE(sim->received().mid(mark),
             (QStringList{"AT+MGOP=usbnetmod", "ati", "AT+GSN", "AT+CNUM", "AT+MGOP=connstat",
                          "AT^SIMSLOT?", "AT^CPIN?", "AT+CLCK=\"SC\",2", "AT^SYSINFOEX", "AT^HCSQ?",
                          "AT+COPS?", "at+mgop=tempwarnlvl", "AT+TEMP", "at+mgop=usbpwrnow",
                          "AT^ICCID?"}));

    // Where it went, and the folder opened through the desktop.
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(prompt.shown[0].icon, Prompt::Icon::Information);
    QCOMPARE(prompt.shown[0].text, "The support bundle was saved:\n" + target);
    QCOMPARE(prompt.shown[0].buttons, QMessageBox::Open | QMessageBox::Ok);
    QCOMPARE(opened, QStringList{out.path()});
    QCOMPARE(QFile::permissions(target) & (QFile::ReadGroup | QFile::ReadOther),
             QFile::Permissions());

    QTemporaryDir unpacked;
    QCOMPARE(unpack(target, unpacked.path()),
             QStringList({"VARL_Update.log", "doctor.txt", "linkpanel.ini", "logs/runlog.txt",
                          "manifest.txt", "signal/2026-12-13.csv", "status.json"}));
    QCOMPARE(secretsIn(unpacked.path()), QString());
    const QByteArray log = readFileBytes(unpacked.filePath("logs/runlog.txt"));
    QVERIFY(log.contains("SendAT --> AT+CPIN=\"****\""));
    QVERIFY(log.contains("[IMEI]"));
    QVERIFY(log.contains("[PHONE NUMBER]"));
    QVERIFY(readFileBytes(unpacked.filePath("VARL_Update.log")).contains("[ICCID]"));
    const QByteArray status = readFileBytes(unpacked.filePath("status.json"));
    QVERIFY2(status.contains("\"imei\": \"[IMEI]\""), status.constData());
    QVERIFY2(status.contains("\"answering\": true"), status.constData());
    const QByteArray doctor = readFileBytes(unpacked.filePath("doctor.txt"));
    QVERIFY2(doctor.contains("(linkpanel)"), doctor.constData());
    QVERIFY2(doctor.contains("AT port: " + sim->atPortPath().toUtf8() + " is open in linkpanel"),
             doctor.constData());
    QVERIFY(!readFileBytes(unpacked.filePath("linkpanel.ini")).contains("DefaultSimPin"));
}

void TestSupportBundlePage::savedWithoutDevice()
{
    host = std::make_unique<TestHost>();
    page = std::make_unique<System>(*host);
    page->show();
    QVERIFY(!host->command.IsOpen());
    QTemporaryDir out;
    const QString target = out.filePath("nodevice.zip");
    ScriptedPrompt prompt;
    prompt.fileAnswers << target;
    prompt.answers << QMessageBox::Ok;
    bundleButton()->click();

    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(prompt.shown[0].text, "The support bundle was saved:\n" + target);
    QVERIFY(opened.isEmpty()); // Ok, not Open
    QTemporaryDir unpacked;
    const QStringList names = unpack(target, unpacked.path());
    QVERIFY2(names.contains("status.json") && names.contains("doctor.txt")
                 && names.contains("manifest.txt"),
             qPrintable(names.join(' ')));
    const QJsonDocument status =
        QJsonDocument::fromJson(readFileBytes(unpacked.filePath("status.json")));
    QVERIFY(status.object().contains("device"));
    QVERIFY(status.object().value("device").isNull());
    QVERIFY(readFileBytes(unpacked.filePath("manifest.txt")).contains("did not answer"));
}

void TestSupportBundlePage::cancelWritesAndSendsNothing()
{
    QVERIFY(startPageOnDevice(kDevice, nullptr, sim, host, page));
    QTemporaryDir out;
    ScriptedPrompt prompt;
    prompt.fileAnswers << QString(); // Cancel
    const int mark = sim->received().size();
    const int logMark = env.runLog().sentCommands().size();
    bundleButton()->click();

    QCOMPARE(prompt.fileCaptions.size(), 1);
    QCOMPARE(env.runLog().sentCommands().mid(logMark), QStringList());
    QCOMPARE(sim->received().mid(mark), QStringList());
    QVERIFY(prompt.shown.isEmpty());
    QVERIFY(opened.isEmpty());
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestSupportBundlePage::failureSaysWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("link");
    QTest::addColumn<QString>("why");
    QTest::newRow("folder missing")
        << "missing/bundle.zip" << false
        << "The folder or the disk refused the file. Please choose another folder.";
    QTest::newRow("a link at the name")
        << "bundle.zip" << true
        << "The name is a link, which is never followed. Please choose another name.";
}

void TestSupportBundlePage::failureSaysWhy()
{
    QFETCH(QString, name);
    QFETCH(bool, link);
    QFETCH(QString, why);
    host = std::make_unique<TestHost>();
    page = std::make_unique<System>(*host);
    page->show();
    QTemporaryDir out;
    const QString target = out.filePath(name);
    const QString elsewhere = out.filePath("elsewhere.zip");
    if (link)
        QVERIFY(QFile::link(elsewhere, target));
    ScriptedPrompt prompt;
    prompt.fileAnswers << target;
    bundleButton()->click();

    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(prompt.shown[0].icon, Prompt::Icon::Critical);
    QCOMPARE(prompt.shown[0].text, "The support bundle was not saved:\n" + target + "\n" + why);
    QVERIFY(opened.isEmpty());
    // Nothing written, and a link left as it was.
    QVERIFY(!QFileInfo::exists(elsewhere));
    QCOMPARE(QFileInfo(target).isSymLink(), link);
}

QTEST_MAIN(TestSupportBundlePage)
#include "tst_supportbundlepage.moc"
