// Settings backup and restore through the System page's buttons: with the whole window
// against the simulated device (backup, then restore onto a device with other settings), and
// with the page alone for the restore's command lists and the files it must refuse.
#include "app/widget.h"
#include "pages/common/backupfile.h"
#include "pages/security/passwordini.h"
#include "pages/system/system.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/simulator.h"
#include "tests/support/testenv.h"
#include "tests/support/testhost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

const QString kRestoreFailed = "Restore Failed.\nPlease check the backup file and try again.";

// The device the backup is taken from: USB-modem mode, every setting away from its default,
// a SIM2 profile with a password, a static subnet, the network limited to 5G, and the device
// lock on with its code stored for auto entry.
const QJsonObject kSource{{"deviceMode", "modem"},
                          {"autoInstall", false},
                          {"autoUpdate", false},
                          {"tempClass", "b"},
                          {"apn.id", 3},
                          {"apn.name", "office"},
                          {"apn.apn", "corp.example.jp"},
                          {"apn.user", "taro"},
                          {"apn.password", "s3cr#t pw"},
                          {"apn.auth", 2},
                          {"apn.ipType", 0},
                          {"apn.sim", 2},
                          {"networkMode", 3},
                          {"subnetMode", 3},
                          {"subnetMask", "255.255.0.0"},
                          {"mePin.enabled", true},
                          {"mePin.code", "480912"},
                          {"networkModeDelayMs", 50},
                          {"resetDelayMs", 300}};

// Shows the boxes of one icon as the program does (the real prompt), grabs each into
// `file` while it waits and answers Ok; every other box and dialog is scripted.
class GrabbingPrompt : public ScriptedPrompt
{
public:
    Icon grabbed = Icon::Warning;
    QString file;
    QStringList grabbedTexts; // the label of each box as it was shown

    QMessageBox::StandardButton message(const Message &m) override
    {
        const QMessageBox::StandardButton scripted = ScriptedPrompt::message(m);
        if (m.icon != grabbed || file.isEmpty())
            return scripted;
        QTimer::singleShot(200, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            grabbedTexts << (label ? label->text() : QString());
            box->grab().save(file);
            box->button(QMessageBox::Ok)->click();
        });
        Prompt::install(nullptr);
        const QMessageBox::StandardButton answered = Prompt::current().message(m);
        Prompt::install(this);
        return answered;
    }
};

} // namespace

class TestBackupRestore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void roundTrip();
    void backupFailed();
    void dialogsStartFolder_data();
    void dialogsStartFolder();
    void restoreCommands_data();
    void restoreCommands();
    void refusedFiles_data();
    void refusedFiles();
    void restoreNamesSkippedParts_data();
    void restoreNamesSkippedParts();
    void finalMessage_data();
    void finalMessage();

private:
    // Builds the window and runs the arrival on the started device.
    bool arrive();
    QPushButton *systemButton(const char *name) const
    {
        return window->system->findChild<QPushButton *>(QLatin1String(name));
    }

    TestEnvironment env;
    std::unique_ptr<SimulatorProcess> sim;
    std::unique_ptr<Widget> window;
    std::unique_ptr<ScriptedPrompt> prompt;
};

void TestBackupRestore::initTestCase()
{
    QVERIFY(env.isValid());
    env.setClockScale(0.1); // exchanges keep 300 ms to answer, also under the sanitizers
}

void TestBackupRestore::init()
{
    env.clearRunLog();
    QFile::remove(PasswordIni().path());
    prompt = std::make_unique<ScriptedPrompt>();
}

void TestBackupRestore::cleanup()
{
    window.reset();
    sim.reset();
    prompt.reset();
    env.usePortableLayout();
    // A test that shows the window in Japanese leaves no language file behind.
    QFile::remove(env.path("English.qm"));
    QFile::remove(env.path("Japanese.qm"));
}

bool TestBackupRestore::arrive()
{
    window = std::make_unique<Widget>();
    window->heartTimer.stop();
    window->show();
    window->updateHeartData();
    window->updateInitData();
    return window->deviceReady;
}

void TestBackupRestore::roundTrip()
{
    // The code the window enters by itself at start-up is the one the page then knows.
    QVERIFY(PasswordIni().writeValue("Security", "isAutoEntryMePinStat", "true"));
    QVERIFY(PasswordIni().writeValue("Security", "PassWord", "480912"));
    sim = std::make_unique<SimulatorProcess>();
    QVERIFY2(sim->start(kSource), qPrintable(sim->errorString()));
    QVERIFY(arrive());
    QCOMPARE(sim->control("get mePin.unlocked"), QString("ok true"));

    const QString folder = env.path("backups");
    QVERIFY(QDir().mkpath(folder));
    prompt->fileAnswers << folder;
    prompt->shown.clear();
    systemButton("pushButtonBackup")->click();
    QCOMPARE(prompt->shown.size(), 1);
    QCOMPARE(prompt->shown.first().text, QString("Backup Success."));
    const QStringList files = QDir(folder).entryList({"backupSettings_*.ini"}, QDir::Files);
    QCOMPARE(files.size(), 1);
    const QString path = folder + "/" + files.first();
    QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther),
             QFile::Permissions());

    QString bad;
    const auto saved = BackupFile::read(path, &bad);
    QVERIFY2(saved, qPrintable(bad));
    QCOMPARE(saved->system.TerminalMode, false);
    QCOMPARE(saved->system.AutoInstall, false);
    QCOMPARE(saved->system.FWAutoUpdate, false);
    QCOMPARE(saved->system.TemperatureLimit, false);
    QCOMPARE(saved->system.ApnID, 3);
    QCOMPARE(saved->system.APN, QString("corp.example.jp"));
    QCOMPARE(saved->system.Password, QString("s3cr#t pw"));
    QCOMPARE(saved->system.SIMSelect, 2);
    QCOMPARE(saved->system.AuthType, 2);
    QCOMPARE(saved->system.IPType, 0);
    QCOMPARE(saved->network.NetworkMode, QString("1"));
    QCOMPARE(saved->network.SubnetMask, QString("2"));
    QCOMPARE(saved->network.SubnetMaskIP, QString("255.255.0.0"));
    QCOMPARE(saved->security.isMePinEnable, true);
    QCOMPARE(saved->security.isAutoEntryMePin, true);
    QCOMPARE(saved->security.strMEMessage, QString("480912"));
    // No code and no password in the run log.
    QVERIFY(!env.runLog().text().contains("480912"));
    QVERIFY(!env.runLog().text().contains("s3cr#t"));

    // Another device, all defaults, no password.ini: the restore brings everything back.
    window.reset();
    sim.reset();
    QFile::remove(PasswordIni().path());
    sim = std::make_unique<SimulatorProcess>();
    QVERIFY2(sim->start({{"networkModeDelayMs", 50}, {"resetDelayMs", 300}}),
             qPrintable(sim->errorString()));
    QVERIFY(arrive());
    prompt->fileAnswers << path;
    prompt->shown.clear();
    const int mark = sim->received().size();
    systemButton("pushButtonRestore")->click();
    QCOMPARE(prompt->shown.size(), 1); // the question only: a restore that worked says nothing
    QVERIFY(prompt->shown.first().text.startsWith("The device will reboot"));

    const QStringList sent = sim->received().mid(mark);
    QVERIFY2(sent.contains("AT+MGOP=mododr,3"), qPrintable(sent.join('\n')));
    QVERIFY(sent.contains("AT^MAPCFG=wwan_subnet_mask,3,255.255.0.0"));
    QVERIFY(sent.contains("AT^DEVLOCK=1,1,\"480912\",0,5"));
    QVERIFY(sent.contains("at+mgop=profile,3,office,corp.example.jp,taro,s3cr#t pw,2,0,2"));
    QCOMPARE(sent.last(), QString("at+mgop=usbnetmod,1")); // the one reboot, last
    QCOMPARE(sent.filter("usbnetmod,").size(), 1);
    QVERIFY(!sent.contains("AT+RESET"));
    for (const auto &[key, value] : QList<QPair<QString, QString>>{{"networkMode", "3"},
                                                                   {"subnetMode", "3"},
                                                                   {"subnetMask", "255.255.0.0"},
                                                                   {"apn.sim", "2"},
                                                                   {"apn.password", "s3cr#t pw"},
                                                                   {"autoInstall", "false"},
                                                                   {"autoUpdate", "false"},
                                                                   {"tempClass", "b"},
                                                                   {"deviceMode", "modem"},
                                                                   {"mePin.enabled", "true"},
                                                                   {"mePin.code", "480912"}}) {
        QCOMPARE(sim->control("get " + key), "ok " + value);
    }
    // The device confirmed the code: the file follows it.
    QCOMPARE(PasswordIni().readValue("Security", "PassWord"), QString("480912"));
    QCOMPARE(PasswordIni().readValue("Security", "isAutoEntryMePinStat"), QString("true"));
    QVERIFY(!env.runLog().text().contains("480912"));
    QVERIFY(!env.runLog().text().contains("s3cr#t"));
}

void TestBackupRestore::backupFailed()
{
    sim = std::make_unique<SimulatorProcess>();
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    QVERIFY(arrive());
    // The chosen "folder" is a file: nothing can be written below it.
    const QString notAFolder = env.path("not-a-folder");
    QFile file(notAFolder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    prompt->fileAnswers << notAFolder;
    prompt->shown.clear();
    systemButton("pushButtonBackup")->click();
    QCOMPARE(prompt->shown.size(), 1);
    QCOMPARE(prompt->shown.first().icon, Prompt::Icon::Critical);
    QCOMPARE(prompt->shown.first().text, QString("Backup Failed."));

    // No folder chosen: the backup is cancelled.
    prompt->shown.clear();
    systemButton("pushButtonBackup")->click();
    QCOMPARE(prompt->shown.first().text, QString("Backup Cancel"));
}

void TestBackupRestore::dialogsStartFolder_data()
{
    QTest::addColumn<bool>("installed");
    QTest::newRow("portable: the program's habit, D:/") << false;
    QTest::newRow("installed: backups in the state folder, made owner-only") << true;
}

void TestBackupRestore::dialogsStartFolder()
{
    QFETCH(bool, installed);
    if (installed)
        QVERIFY(env.useInstalledLayout());
    const QString expected = installed ? env.stateDir() + "/backups" : QString("D:/");
    sim = std::make_unique<SimulatorProcess>();
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    QVERIFY(arrive());
    prompt->shown.clear();
    systemButton("pushButtonBackup")->click();  // no folder chosen
    systemButton("pushButtonRestore")->click(); // no file chosen
    QCOMPARE(prompt->fileStartFolders, (QStringList{expected, expected}));
    QCOMPARE(prompt->shown.size(), 2);
    QCOMPARE(prompt->shown[0].text, QString("Backup Cancel"));
    QCOMPARE(prompt->shown[1].text, QString("restore cancel"));
    if (installed) {
        const QFileInfo folder(expected);
        QVERIFY(folder.isDir());
        QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
    }
}

void TestBackupRestore::restoreCommands_data()
{
    QTest::addColumn<QJsonObject>("device");
    QTest::addColumn<bool>("router");     // the record's TerminalMode
    QTest::addColumn<bool>("sameValues"); // the record equals the device's settings
    QTest::addColumn<int>("apnId");
    QTest::addColumn<QStringList>("commands");

    QTest::newRow("router onto router, same values")
        << QJsonObject{{"autoUpdate", true}, {"tempClass", "a"}, {"bridgeMode", false}} << true
        << true << -1 << QStringList{"AT+RESET\r\n"};
    QTest::newRow("router onto USB modem") << QJsonObject{{"deviceMode", "modem"}} << true << true
                                           << -1 << QStringList{"at+mgop=usbnetmod,0\r\n"};
    QTest::newRow("router, every value differs")
        << QJsonObject{{"autoUpdate", true}, {"tempClass", "a"}, {"bridgeMode", false}} << true
        << false << -1
        << QStringList{"AT+MGOP=autoupd,0\r\n", "at+mgop=dbset,device_temp_class,class b,1\r\n",
                       "at+mgop=dbset,rt_ip_passthrough_switch,enable,1\r\n", "AT+RESET\r\n"};
    // Auto install is not read in router mode: its stored value is always sent.
    QTest::newRow("USB modem onto router, no profile")
        << QJsonObject() << false << true << -1
        << QStringList{"AT+MGOP=autoins,1\r\n", "at+mgop=usbnetmod,1\r\n"};
    QTest::newRow("USB modem onto USB modem, SIM2 profile")
        << QJsonObject{{"deviceMode", "modem"}} << false << true << 4
        << QStringList{"at+mgop=profile,4,home,internet.example.jp,,,1,2,2\r\n", "AT+RESET\r\n"};
}

void TestBackupRestore::restoreCommands()
{
    QFETCH(QJsonObject, device);
    QFETCH(bool, router);
    QFETCH(bool, sameValues);
    QFETCH(int, apnId);
    QFETCH(QStringList, commands);
    device.insert("rebootOnSettings", false);
    sim = std::make_unique<SimulatorProcess>();
    QVERIFY2(sim->start(device), qPrintable(sim->errorString()));
    TestHost host;
    System page(host);
    QVERIFY(host.command.OpenComm());
    page.InitSystemPara();

    SystemBackup record = page.collectSystemBackup();
    record.TerminalMode = router;
    if (!sameValues) {
        record.FWAutoUpdate = !record.FWAutoUpdate;
        record.TemperatureLimit = !record.TemperatureLimit;
        record.Bridge = !record.Bridge;
    }
    record.AutoInstall = true;
    record.ApnID = apnId;
    if (apnId != -1) {
        record.ProfileName = "home";
        record.APN = "internet.example.jp";
        record.UserName.clear();
        record.Password.clear();
        record.AuthType = 1;
        record.IPType = 2;
        record.SIMSelect = 2;
    }
    QVERIFY(page.ApplySystemBackup(record));
    QCOMPARE(page.restoreCommands, commands);
    QVERIFY(page.SendRestoreCommands());
}

void TestBackupRestore::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("badKey");

    QTest::newRow("second command in the APN")
        << QByteArray("APN=internet.example.jp") << QByteArray("APN=internet\\r\\nAT+RESET")
        << "System/APN";
    QTest::newRow("quote in the password")
        << QByteArray("Password=") << QByteArray("Password=\"a\\\"b\"") << "System/Password";
    QTest::newRow("comma in the SIM PIN")
        << QByteArray("strSIM1Message=") << QByteArray("strSIM1Message=\"12,34\"")
        << "Security/strSIM1Message";
    QTest::newRow("missing group")
        << QByteArray("[Security]") << QByteArray("[Other]") << "Security";
    QTest::newRow("missing key") << QByteArray("NetworkMode=0\n") << QByteArray()
                                 << "Network/NetworkMode";
    QTest::newRow("out of range") << QByteArray("SIMSelect=1") << QByteArray("SIMSelect=7")
                                  << "System/SIMSelect";
}

// A damaged or hostile file: the "Restore Failed." box, the refused key in the run log
// (never its value), and nothing sent to the device, nothing handed to the other pages.
void TestBackupRestore::refusedFiles()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, badKey);
    sim = std::make_unique<SimulatorProcess>();
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    TestHost host;
    System page(host);
    QVERIFY(host.command.OpenComm());
    page.InitSystemPara();

    const QString path = env.path(QString("refused-%1.ini").arg(QTest::currentDataTag()));
    QFile::remove(path);
    SystemBackup system = page.collectSystemBackup();
    system.ApnID = 1;
    system.ProfileName = "home";
    system.APN = "internet.example.jp";
    QVERIFY(BackupFile::write(path, SecurityBackup(), system, NetworkBackup()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    QVERIFY2(text.contains(from), text.constData());
    text.replace(from, to);
    const QString damaged = path + ".damaged.ini";
    QFile out(damaged);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text);
    out.close();

    prompt->fileAnswers << damaged;
    const int mark = sim->received().size();
    page.findChild<QPushButton *>("pushButtonRestore")->click();
    QCOMPARE(sim->received().mid(mark), QStringList());
    QVERIFY(host.appliedNetwork.isEmpty());
    QVERIFY(host.appliedSecurity.isEmpty());
    QCOMPARE(prompt->shown.last().icon, Prompt::Icon::Critical);
    QCOMPARE(prompt->shown.last().text, kRestoreFailed);
    const QString log = env.runLog().text();
    QVERIFY2(log.contains(badKey), qPrintable(log.right(400)));
    if (to.contains("AT+RESET"))
        QVERIFY(!log.contains("AT+RESET"));
}

void TestBackupRestore::restoreNamesSkippedParts_data()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("English") << true;
    QTest::newRow("Japanese") << false;
}

// A restore onto a device with one ME-PIN attempt left: the backup wants the lock off, the
// code is not sent, and the final message names the lock as not restored.
void TestBackupRestore::restoreNamesSkippedParts()
{
    QFETCH(bool, english);
    prompt.reset();
    auto grabbing = std::make_unique<GrabbingPrompt>();
    GrabbingPrompt *shown = grabbing.get();
    prompt = std::move(grabbing);
    QVERIFY(QDir().mkpath(LINKPANEL_ARTIFACTS_DIR));
    const QString lang = english ? "en" : "ja";
    shown->file = QDir(LINKPANEL_ARTIFACTS_DIR).filePath("restore-not-restored-" + lang + ".png");
    QFile::remove(shown->file);
    if (!english) {
        for (const char *file : {"English.qm", "Japanese.qm"}) {
            QFile::remove(env.path(file));
            QVERIFY(QFile::copy(QString(LINKPANEL_BIN_DIR "/") + file, env.path(file)));
        }
    }
    sim = std::make_unique<SimulatorProcess>();
    QVERIFY2(sim->start({{"mePin.enabled", true},
                         {"mePin.unlocked", true},
                         {"mePin.code", "480912"},
                         {"mePin.attempts", 1},
                         {"resetDelayMs", 300}}),
             qPrintable(sim->errorString()));
    QVERIFY(arrive());

    SecurityBackup security;
    security.isMePinEnable = false; // the lock off: the code would be sent
    security.strMEMessage = "480912";
    const QString path = env.path("backups/one-attempt-" + lang + ".ini");
    QVERIFY(QDir().mkpath(env.path("backups")));
    QFile::remove(path);
    QVERIFY(
        BackupFile::write(path, security, window->system->collectSystemBackup(), NetworkBackup()));
    shown->fileAnswers << path;
    env.clearRunLog();
    systemButton("pushButtonRestore")->click();

    // The code never went to the device: the run log holds no ME-PIN command with a code.
    const QString log = env.runLog().text();
    QFile copy(
        QDir(LINKPANEL_ARTIFACTS_DIR).filePath("restore-one-attempt-runlog-" + lang + ".txt"));
    QVERIFY(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
    copy.write(log.toUtf8());
    copy.close();
    QVERIFY(log.contains("VARL start Restore"));
    QStringList lockLines;
    for (const QString &line : log.split('\n')) {
        if (line.contains("DEVLOCK"))
            lockLines << line;
    }
    QVERIFY2(!log.contains("AT^DEVLOCK=1,"), qPrintable(lockLines.join('\n')));
    QCOMPARE(sim->received().filter("AT^DEVLOCK=1,").size(), 0);
    QCOMPARE(sim->control("get mePin.enabled"), QString("ok true"));
    QCOMPARE(sim->control("get mePin.attempts"), QString("ok 1"));

    QCOMPARE(shown->shown.last().icon, Prompt::Icon::Warning);
    if (english) {
        QCOMPARE(shown->shown.last().text,
                 QString("Restore finished. Not restored:\nME-PIN lock (the device has 1 "
                         "attempt left)"));
    } else {
        QVERIFY(!shown->shown.last().text.contains("Restore finished"));
        QVERIFY(!shown->shown.last().text.contains("attempt"));
    }
    QCOMPARE(shown->grabbedTexts, QStringList{shown->shown.last().text});
    QVERIFY(!QImage(shown->file).isNull());
}

void TestBackupRestore::finalMessage_data()
{
    QTest::addColumn<QStringList>("notRestored"); // what the Security half reports
    QTest::addColumn<bool>("refuseReboot");       // the device refuses the restore's last command
    QTest::addColumn<QString>("box");             // after the question; empty: none

    const QStringList skipped = {"ME-PIN lock (the device has 1 attempt left)",
                                 "SIM2-PIN settings (SIM2 is not the SIM in use)"};
    QTest::newRow("everything restored: no box") << QStringList() << false << QString();
    QTest::newRow("parts skipped: named at the end")
        << skipped << false
        << "W:Restore finished. Not restored:\nME-PIN lock (the device has 1 attempt left)\n"
           "SIM2-PIN settings (SIM2 is not the SIM in use)";
    QTest::newRow("a command refused: the failure names them too")
        << skipped << true
        << "C:" + kRestoreFailed
               + "\n\nNot restored:\nME-PIN lock (the device has 1 attempt left)\nSIM2-PIN "
                 "settings (SIM2 is not the SIM in use)";
    QTest::newRow("a command refused, the Security half restored")
        << QStringList() << true << "C:" + kRestoreFailed;
}

// The restore's final message names every part of the Security half that was not restored,
// also when the System half failed.
void TestBackupRestore::finalMessage()
{
    QFETCH(QStringList, notRestored);
    QFETCH(bool, refuseReboot);
    QFETCH(QString, box);
    QJsonObject device{{"rebootOnSettings", false}};
    if (refuseReboot)
        device.insert("refuse", "AT+RESET|at+mgop=usbnetmod");
    sim = std::make_unique<SimulatorProcess>();
    QVERIFY2(sim->start(device), qPrintable(sim->errorString()));
    TestHost host;
    for (const QString &text : notRestored) {
        SecurityRestoreResult::Part part;
        part.outcome = SecurityRestoreResult::Part::Outcome::Skipped;
        part.text = text;
        host.securityResult.parts << part;
    }
    SecurityRestoreResult::Part restored;
    restored.text = "SIM1-PIN lock";
    host.securityResult.parts.prepend(restored);
    System page(host);
    QVERIFY(host.command.OpenComm());
    page.InitSystemPara();

    const QString path = env.path(QString("final-%1.ini").arg(QTest::currentDataTag()));
    QFile::remove(path);
    QVERIFY(BackupFile::write(path, SecurityBackup(), page.collectSystemBackup(), NetworkBackup()));
    prompt->fileAnswers << path;
    page.findChild<QPushButton *>("pushButtonRestore")->click();

    QCOMPARE(host.appliedSecurity.size(), 1);
    QStringList after;
    for (const ScriptedPrompt::Shown &shown : prompt->shown.mid(1)) {
        const char *kind = shown.icon == Prompt::Icon::Warning    ? "W:"
                           : shown.icon == Prompt::Icon::Critical ? "C:"
                                                                  : "?:";
        after << kind + shown.text;
    }
    QCOMPARE(after, box.isEmpty() ? QStringList() : QStringList{box});
}

QTEST_MAIN(TestBackupRestore)
#include "tst_backuprestore.moc"
