// Settings backup and restore through the System page's buttons: with the whole window
// against the simulated device (backup, then restore onto a device with other settings), and
// with the page alone for the restore's command lists and the files it must refuse.
#include "app/widget.h"
#include "pages/common/backupfile.h"
#include "pages/security/passwordini.h"
#include "pages/system/system.h"
#include "platform/desktop.h"
#include "tests/support/heartbeatdriver.h"
#include "tests/support/pageondevice.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/simulator.h"
#include "tests/support/testenv.h"
#include "tests/support/testhost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QTimer>
#include <QTranslator>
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
    void everyValueRestored_data();
    void everyValueRestored();
    void refusedAtBackup_data();
    void refusedAtBackup();
    void failedRestoreShowsTheDevice_data();
    void failedRestoreShowsTheDevice();
    void restoreFileOverOneMiB();
    void restoreAsksForAFile_data();
    void restoreAsksForAFile();
    void restoreNamesSkippedParts_data();
    void restoreNamesSkippedParts();
    void finalMessage_data();
    void finalMessage();
    void previewSendsOnlyDifferences_data();
    void previewSendsOnlyDifferences();
    void previewDialog_data();
    void previewDialog();
    void compareSendsOnlyReads_data();
    void compareSendsOnlyReads();
    void backupHistory();

private:
    // Builds the window and runs the arrival on the started device.
    bool arrive();
    // Clicks Restore and, when the restore is to run (ends), waits for its end: its
    // commands run as steps.
    static bool clickRestore(System *page, bool ends = true)
    {
        QSignalSpy ended(page, &System::restoreEnded);
        page->findChild<QPushButton *>(QStringLiteral("pushButtonRestore"))->click();
        return !ends || !ended.isEmpty() || ended.wait(30000);
    }
    QPushButton *systemButton(const char *name) const
    {
        return window->system()->findChild<QPushButton *>(QLatin1String(name));
    }

    TestEnvironment env;
    std::unique_ptr<SimulatorProcess> sim;
    std::unique_ptr<Widget> window;
    std::unique_ptr<ScriptedPrompt> prompt;
    // The System page on its own (startPageOnDevice).
    std::unique_ptr<TestHost> pageHost;
    std::unique_ptr<System> systemPage;
    QTranslator japaneseTranslator;
};

void TestBackupRestore::initTestCase()
{
    QVERIFY(env.isValid());
    env.setClockScale(0.1); // exchanges keep 300 ms to answer, also under the sanitizers
    QVERIFY(japaneseTranslator.load(QStringLiteral(LINKPANEL_BIN_DIR "/Japanese.qm")));
}

void TestBackupRestore::init()
{
    env.clearRunLog();
    QFile::remove(PasswordIni().path());
    prompt = std::make_unique<ScriptedPrompt>();
}

void TestBackupRestore::cleanup()
{
    systemPage.reset();
    pageHost.reset();
    qApp->removeTranslator(&japaneseTranslator);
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
    window->heartbeat().stop();
    window->show();
    runHeartbeatTick(*window);
    runInitialRead(*window);
    return window->heartbeat().isReady();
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
    QVERIFY(clickRestore(window->system()));
    QCOMPARE(prompt->tables.size(), 1); // the preview, then the final message
    QCOMPARE(prompt->shown.size(), 1);
    QCOMPARE(prompt->shown.first().icon, Prompt::Icon::Information);
    QVERIFY2(prompt->shown.first().text.startsWith("Restore finished.\n\nRestored:\n"),
             qPrintable(prompt->shown.first().text));
    // The preview shows whether the file holds a password, never the password.
    for (const QStringList &row : prompt->tables.first().rows)
        QVERIFY(!row.join('|').contains("s3cr#t") && !row.join('|').contains("480912"));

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
    QVERIFY(runSystemRead(page));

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
    QCOMPARE(page.pendingRestoreCommands(), commands);
    bool sent = false;
    bool ended = false;
    page.SendRestoreCommands([&sent, &ended](bool ok) {
        sent = ok;
        ended = true;
    });
    QVERIFY(QTest::qWaitFor([&ended] { return ended; }, 30000));
    QVERIFY(sent);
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
    QVERIFY(runSystemRead(page));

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

namespace {

QJsonObject merged(QJsonObject base, const QJsonObject &more)
{
    for (auto it = more.begin(); it != more.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// Keys of a device state that only set the simulator's pace.
bool isTimingKey(const QString &key)
{
    return key.endsWith("DelayMs") || key == "rebootOnSettings";
}

} // namespace

void TestBackupRestore::everyValueRestored_data()
{
    QTest::addColumn<QJsonObject>("source"); // the device the backup is taken from
    QTest::addColumn<QJsonObject>("target"); // the device it is restored onto

    const QJsonObject modem{{"deviceMode", "modem"}};
    // Values the device stores (set on its own pages or by the carrier) and the profile command
    // carries: all but a comma, a double quote, a line end and blanks around the value.
    QTest::newRow("password with + and &, 40 characters")
        << merged(modem, {{"apn.password", "p+q&r" + QString(35, 'x')}, {"apn.auth", 1}})
        << QJsonObject();
    QTest::newRow("APN with _ and a blank")
        << merged(modem, {{"apn.apn", "corp_net example.jp"}, {"apn.user", "bob"}})
        << QJsonObject();
    QTest::newRow("user name with ; ' and \\, a Japanese profile name")
        << merged(modem, {{"apn.user", "ta;ro'\\x"},
                          {"apn.name", QString::fromUtf8("会社の回線")},
                          {"apn.password", "pw;1"}})
        << QJsonObject();
    QTest::newRow("user name and password of 127 characters, SIM2, IPv6")
        << merged(modem, {{"apn.user", QString(127, 'u')},
                          {"apn.password", QString(127, 'p')},
                          {"apn.sim", 2},
                          {"apn.ipType", 1}})
        << QJsonObject();
    // The dual-SIM policy belongs to the router with two SIMs.
    QTest::newRow("router: SIM policy at its limits, static mask, 4G only")
        << merged(QJsonObject{{"deviceMode", "router"}},
                  {{"sim2.present", true},
                   {"simmgt.autoSwitch", "enable"},
                   {"simmgt.registry", 10},
                   {"simmgt.signalJudgement", "enable"},
                   {"simmgt.signalThreshold", -130},
                   {"simmgt.checkIp", "192.168.10.1"},
                   {"simmgt.pingCount", 20},
                   {"simmgt.monitoringCycle", 5},
                   {"simmgt.connectTimeMonitoring", "enable"},
                   {"simmgt.connectTime", 120},
                   {"subnetMode", 3},
                   {"subnetMask", "255.255.255.252"},
                   {"networkMode", 2}})
        << QJsonObject{{"sim2.present", true}, {"deviceMode", "modem"}};
    QTest::newRow("router: bridge on, class B, auto update off, dynamic with ABC")
        << QJsonObject{{"deviceMode", "router"},
                       {"bridgeMode", true},
                       {"tempClass", "b"},
                       {"autoUpdate", false},
                       {"subnetMode", 2}}
        << QJsonObject{{"deviceMode", "modem"}};
}

// For every field, with the values the device can hold at the edges of what the command
// carries: the backup succeeds, and a restore of that very file onto another device leaves the
// same values on it. The user name and password reach no log.
void TestBackupRestore::everyValueRestored()
{
    QFETCH(QJsonObject, source);
    QFETCH(QJsonObject, target);
    for (QJsonObject *state : {&source, &target}) {
        state->insert("networkModeDelayMs", 50);
        state->insert("resetDelayMs", 300);
    }
    sim = std::make_unique<SimulatorProcess>();
    QVERIFY2(sim->start(source), qPrintable(sim->errorString()));
    QVERIFY(arrive());
    QMap<QString, QString> expected;
    for (const QString &key : source.keys()) {
        if (!isTimingKey(key))
            expected.insert(key, sim->control("get " + key));
    }

    const QString folder = env.path(QString("every-value-%1").arg(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    prompt->fileAnswers << folder;
    prompt->shown.clear();
    systemButton("pushButtonBackup")->click();
    QCOMPARE(prompt->shown.size(), 1);
    QCOMPARE(prompt->shown.first().text, QString("Backup Success."));
    const QStringList files = QDir(folder).entryList({"backupSettings_*.ini"}, QDir::Files);
    QCOMPARE(files.size(), 1);

    window.reset();
    sim.reset();
    sim = std::make_unique<SimulatorProcess>();
    QVERIFY2(sim->start(target), qPrintable(sim->errorString()));
    QVERIFY(arrive());
    prompt->fileAnswers << folder + "/" + files.first();
    prompt->shown.clear();
    QVERIFY(clickRestore(window->system()));
    QCOMPARE(prompt->tables.size(), 1);
    QCOMPARE(prompt->shown.size(), 1);
    QVERIFY2(prompt->shown.first().text.startsWith("Restore finished."),
             qPrintable(prompt->shown.first().text));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(sim->control("get " + it.key()), it.value());

    const QString log = env.runLog().text();
    for (const char *key : {"apn.user", "apn.password"}) {
        const QString secret = source.value(key).toString();
        if (!secret.isEmpty())
            QVERIFY2(!log.contains(secret), key);
    }
}

void TestBackupRestore::refusedAtBackup_data()
{
    QTest::addColumn<QJsonObject>("state"); // the device, in USB-modem mode
    QTest::addColumn<QString>("halfKey");   // a value the Network or Security page hands over
    QTest::addColumn<QString>("halfValue");
    QTest::addColumn<QString>("setting"); // as the failure names it

    QTest::newRow("password with a double quote")
        << QJsonObject{{"apn.password", "pa\"ss"}} << QString() << QString()
        << "Profile Setting - Password";
    QTest::newRow("password with a blank in front")
        << QJsonObject{{"apn.password", " pass"}} << QString() << QString()
        << "Profile Setting - Password";
    QTest::newRow("password of 128 characters")
        << QJsonObject{{"apn.password", QString(128, 'p')}} << QString() << QString()
        << "Profile Setting - Password";
    QTest::newRow("profile name with a tab") << QJsonObject{{"apn.name", "a\tb"}} << QString()
                                             << QString() << "Profile Setting - Profile name";
    QTest::newRow("APN with a blank at its end")
        << QJsonObject{{"apn.apn", "apn.example "}} << QString() << QString()
        << "Profile Setting - APN";
    QTest::newRow("SIM policy: registry time 15 minutes")
        << QJsonObject() << "Network/SimRegistry"
        << "15"
        << "SIM Management - Registry, Monitoring Time(minute)";
    QTest::newRow("static subnet without its mask") << QJsonObject() << "Network/SubnetMask"
                                                    << "2"
                                                    << "Subnet Mask";
    QTest::newRow("ME-PIN of 5 digits") << QJsonObject() << "Security/strMEMessage"
                                        << "12345"
                                        << "ME-PIN code";
}

// A value that a restore could not send back: the backup fails, names the setting, and leaves
// no file behind.
void TestBackupRestore::refusedAtBackup()
{
    QFETCH(QJsonObject, state);
    QFETCH(QString, halfKey);
    QFETCH(QString, halfValue);
    QFETCH(QString, setting);
    state.insert("deviceMode", "modem");
    QVERIFY(startPageOnDevice(state, nullptr, sim, pageHost, systemPage));
    QVERIFY(runSystemRead(*systemPage));
    if (halfKey == "Network/SimRegistry") {
        pageHost->networkHalf.SimAutoSwitch = "enable";
        pageHost->networkHalf.SimRegistry = halfValue;
    } else if (halfKey == "Network/SubnetMask") {
        pageHost->networkHalf.SubnetMask = halfValue;
        pageHost->networkHalf.SubnetMaskIP.clear();
    } else if (halfKey == "Security/strMEMessage") {
        pageHost->securityHalf.isMePinEnable = true;
        pageHost->securityHalf.strMEMessage = halfValue;
    }

    const QString folder = env.path(QString("refused-at-backup-%1").arg(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    prompt->fileAnswers << folder;
    systemPage->findChild<QPushButton *>("pushButtonBackup")->click();
    QCOMPARE(prompt->shown.size(), 1);
    QCOMPARE(prompt->shown.first().icon, Prompt::Icon::Critical);
    QCOMPARE(prompt->shown.first().text,
             QString("Backup Failed.\n\"%1\" holds a value that a restore cannot send back to "
                     "the device.")
                 .arg(setting));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestBackupRestore::failedRestoreShowsTheDevice_data()
{
    QTest::addColumn<QJsonObject>("device");
    QTest::addColumn<QJsonObject>("record"); // the stored System values that differ
    QTest::addColumn<QString>("refuse");     // the command the device refuses
    QTest::addColumn<QString>("click");      // then the user clicks this button
    QTest::addColumn<QString>("sent");       // and this command goes out

    const QJsonObject router{
        {"deviceMode", "router"}, {"autoUpdate", true}, {"tempClass", "a"}, {"bridgeMode", false}};
    const QJsonObject toRouter{{"TerminalMode", true},
                               {"FWAutoUpdate", false},
                               {"TemperatureLimit", false},
                               {"Bridge", true}};
    QTest::newRow("router: temperature class refused")
        << router << toRouter << "at+mgop=dbset,device_temp_class"
        << "radioButtonClassB"
        << "AT+MGOP=tempclass,b";
    QTest::newRow("router: bridge mode refused")
        << router << toRouter << "at+mgop=dbset,rt_ip_passthrough_switch"
        << "radioButtonBridgeModeEnable"
        << "AT+MGOP=bridgemod,1";
    QTest::newRow("USB modem to router: the mode refused")
        << QJsonObject{{"deviceMode", "modem"}, {"autoUpdate", true}, {"tempClass", "a"}}
        << QJsonObject{{"TerminalMode", true}, {"FWAutoUpdate", true}, {"TemperatureLimit", true}}
        << "at+mgop=usbnetmod,"
        << "radioButtonRouter"
        << "AT+MGOP=usbnetmod,0";
    QTest::newRow("router to USB modem: auto install refused")
        << router << QJsonObject{{"TerminalMode", false}, {"AutoInstall", false}}
        << "AT+MGOP=autoins,"
        << "radioButtonUSBModem"
        << "AT+MGOP=usbnetmod,1";
    QTest::newRow("USB modem: auto update refused after auto install")
        << QJsonObject{{"deviceMode", "modem"}, {"autoUpdate", true}, {"autoInstall", true}}
        << QJsonObject{{"TerminalMode", false}, {"AutoInstall", false}, {"FWAutoUpdate", false}}
        << "AT+MGOP=autoupd,"
        << "radioButtonAutoUpdateDisable"
        << "AT+MGOP=autoupd,0";
}

// A restore that stops at a refused command leaves the page showing what the device holds:
// the values it took, and its own for the rest. A click on the other value sends it, and the
// next backup stores the device's values.
void TestBackupRestore::failedRestoreShowsTheDevice()
{
    QFETCH(QJsonObject, device);
    QFETCH(QJsonObject, record);
    QFETCH(QString, refuse);
    QFETCH(QString, click);
    QFETCH(QString, sent);
    device.insert("rebootOnSettings", false);
    QVERIFY(startPageOnDevice(device, nullptr, sim, pageHost, systemPage));
    QVERIFY(runSystemRead(*systemPage));

    SystemBackup stored = systemPage->collectSystemBackup();
    const QMap<QString, bool *> flags{{"TerminalMode", &stored.TerminalMode},
                                      {"AutoInstall", &stored.AutoInstall},
                                      {"TemperatureLimit", &stored.TemperatureLimit},
                                      {"FWAutoUpdate", &stored.FWAutoUpdate},
                                      {"Bridge", &stored.Bridge}};
    for (auto it = record.begin(); it != record.end(); ++it)
        *flags.value(it.key()) = it.value().toBool();
    const QString path = env.path(QString("failed-restore-%1.ini").arg(QTest::currentDataTag()));
    QFile::remove(path);
    QVERIFY(BackupFile::write(path, SecurityBackup(), stored, NetworkBackup()));

    QCOMPARE(sim->control("set refuse " + refuse), QString("ok"));
    prompt->fileAnswers << path;
    QVERIFY(clickRestore(systemPage.get()));
    QCOMPARE(prompt->shown.last().icon, Prompt::Icon::Critical);
    QCOMPARE(prompt->shown.last().text, kRestoreFailed);

    // The page shows the device.
    const auto radio = [this](const char *name) {
        return systemPage->findChild<QRadioButton *>(QLatin1String(name));
    };
    const auto deviceSays = [this](const char *key, const char *value) {
        return sim->control(QString("get ") + key) == QString("ok ") + value;
    };
    const bool router = deviceSays("deviceMode", "router");
    QCOMPARE(radio("radioButtonRouter")->isChecked(), router);
    QCOMPARE(radio("radioButtonUSBModem")->isChecked(), !router);
    QCOMPARE(radio("radioButtonAutoUpdateEnable")->isChecked(), deviceSays("autoUpdate", "true"));
    QCOMPARE(radio("radioButtonAutoUpdateDisable")->isChecked(), deviceSays("autoUpdate", "false"));
    QCOMPARE(radio("radioButtonClassA")->isChecked(), deviceSays("tempClass", "a"));
    QCOMPARE(radio("radioButtonClassB")->isChecked(), deviceSays("tempClass", "b"));
    if (router)
        QCOMPARE(radio("radioButtonBridgeModeEnable")->isChecked(),
                 deviceSays("bridgeMode", "true"));
    else
        QCOMPARE(radio("radioButtonAutoInstallEnable")->isChecked(),
                 deviceSays("autoInstall", "true"));

    // The next backup stores the device's values.
    const QString folder = env.path(QString("after-failed-%1").arg(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    prompt->fileAnswers << folder;
    systemPage->findChild<QPushButton *>("pushButtonBackup")->click();
    QCOMPARE(prompt->shown.last().text, QString("Backup Success."));
    const QStringList files = QDir(folder).entryList({"backupSettings_*.ini"}, QDir::Files);
    QCOMPARE(files.size(), 1);
    const auto next = BackupFile::read(folder + "/" + files.first(), nullptr);
    QVERIFY(next);
    QCOMPARE(next->system.TerminalMode, router);
    QCOMPARE(next->system.FWAutoUpdate, deviceSays("autoUpdate", "true"));
    QCOMPARE(next->system.TemperatureLimit, deviceSays("tempClass", "a"));
    if (router)
        QCOMPARE(next->system.Bridge, deviceSays("bridgeMode", "true"));
    else
        QCOMPARE(next->system.AutoInstall, deviceSays("autoInstall", "true"));

    // A click on the value the device does not hold asks for it.
    const int mark = sim->received().size();
    radio(click.toLatin1().constData())->click();
    QVERIFY2(sim->received().mid(mark).contains(sent), qPrintable(sim->received().join('\n')));
}

// A backup is a few kilobytes: a bigger file is refused before it is read, with the restore's
// failure box, and nothing reaches the device or the other pages.
void TestBackupRestore::restoreFileOverOneMiB()
{
    QVERIFY(startPageOnDevice(QJsonObject(), nullptr, sim, pageHost, systemPage));
    QVERIFY(runSystemRead(*systemPage));
    const QString path = env.path("big-backup.ini");
    QFile::remove(path);
    SystemBackup system = systemPage->collectSystemBackup();
    system.Bridge = !system.Bridge; // a valid file that would change the device
    QVERIFY(BackupFile::write(path, SecurityBackup(), system, NetworkBackup()));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        const QByteArray comment = "; " + QByteArray(1000, 'x') + "\n";
        while (file.size() < 8 * 1024 * 1024)
            QVERIFY(file.write(comment) == comment.size());
    }
    prompt->fileAnswers << path;
    const int mark = sim->received().size();
    systemPage->findChild<QPushButton *>("pushButtonRestore")->click();
    QCOMPARE(prompt->shown.last().icon, Prompt::Icon::Critical);
    QCOMPARE(prompt->shown.last().text, kRestoreFailed);
    QCOMPARE(sim->received().mid(mark), QStringList());
    QVERIFY(pageHost->appliedNetwork.isEmpty());
    QVERIFY(pageHost->appliedSecurity.isEmpty());
}

void TestBackupRestore::restoreAsksForAFile_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QString>("backupCaption");
    QTest::addColumn<QString>("restoreCaption");

    QTest::newRow("English") << false << "Please select the backup file path"
                             << "Please select the backup file to restore";
    QTest::newRow("Japanese") << true
                              << QString::fromUtf8("バックアップファイルの保存先を選択してください")
                              << QString::fromUtf8(
                                     "復元するバックアップファイルを選択してください");
}

// The backup asks where to save, the restore which file to open, in both languages.
void TestBackupRestore::restoreAsksForAFile()
{
    QFETCH(bool, japanese);
    QFETCH(QString, backupCaption);
    QFETCH(QString, restoreCaption);
    QVERIFY(startPageOnDevice(QJsonObject(), japanese ? &japaneseTranslator : nullptr, sim,
                              pageHost, systemPage));
    systemPage->findChild<QPushButton *>("pushButtonBackup")->click();  // no folder chosen
    systemPage->findChild<QPushButton *>("pushButtonRestore")->click(); // no file chosen
    QCOMPARE(prompt->fileCaptions, (QStringList{backupCaption, restoreCaption}));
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
    QVERIFY(BackupFile::write(path, security, window->system()->collectSystemBackup(),
                              NetworkBackup()));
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
                 QString("Restore finished.\n\nSkipped:\nME-PIN lock (the device has 1 "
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
    QTest::addColumn<QString>("box");             // after the preview

    const QStringList skipped = {"ME-PIN lock (the device has 1 attempt left)",
                                 "SIM2-PIN settings (SIM2 is not the SIM in use)"};
    const QString restored =
        "Restored:\nHigh Temperature Threshold\nDevice restart (applies the system settings)";
    QTest::newRow("everything restored: named")
        << QStringList() << false << "I:Restore finished.\n\n" + restored;
    QTest::newRow("parts skipped: named at the end")
        << skipped << false
        << "W:Restore finished.\n\n" + restored
               + "\n\nSkipped:\nME-PIN lock (the device has 1 attempt left)\n"
                 "SIM2-PIN settings (SIM2 is not the SIM in use)";
    QTest::newRow("a command refused: the failure names them too")
        << skipped << true
        << "C:" + kRestoreFailed
               + "\n\nSkipped:\nME-PIN lock (the device has 1 attempt left)\nSIM2-PIN "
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
    QVERIFY(runSystemRead(page));

    const QString path = env.path(QString("final-%1.ini").arg(QTest::currentDataTag()));
    QFile::remove(path);
    // One System value differs: its command and the reboot go out.
    SystemBackup system = page.collectSystemBackup();
    system.TemperatureLimit = !system.TemperatureLimit;
    QVERIFY(BackupFile::write(path, SecurityBackup(), system, NetworkBackup()));
    prompt->fileAnswers << path;
    QVERIFY(clickRestore(&page));

    QCOMPARE(prompt->tables.size(), 1);
    QCOMPARE(host.appliedSecurity.size(), 1);
    // The System half's commands ran as one operation of the host, over by the final box.
    QCOMPARE(host.operationsBegun, 1);
    QCOMPARE(host.operationsRunning, 0);
    QStringList after;
    for (const ScriptedPrompt::Shown &shown : prompt->shown) {
        const char *kind = shown.icon == Prompt::Icon::Warning       ? "W:"
                           : shown.icon == Prompt::Icon::Critical    ? "C:"
                           : shown.icon == Prompt::Icon::Information ? "I:"
                                                                     : "?:";
        after << kind + shown.text;
    }
    QCOMPARE(after, box.isEmpty() ? QStringList() : QStringList{box});
}

void TestBackupRestore::previewSendsOnlyDifferences_data()
{
    QTest::addColumn<QStringList>("changes");  // set on the device after the backup
    QTest::addColumn<bool>("restore");         // the answer to the preview
    QTest::addColumn<QStringList>("changing"); // the preview's rows marked "yes"
    QTest::addColumn<QStringList>("writes");   // what the restore sends beyond the reads

    QTest::newRow("file equal to the device: nothing sent, no reboot")
        << QStringList() << true << QStringList() << QStringList();
    const QStringList two{"set autoUpdate true", "set tempClass a"};
    const QStringList rows{"High Temperature Threshold", "Auto Update",
                           "Device restart (applies the system settings)"};
    QTest::newRow("two differences: those two, then one reboot")
        << two << true << rows
        << QStringList{"at+mgop=dbset,device_temp_class,class b,1", "AT+MGOP=autoupd,0",
                       "AT+RESET"};
    QTest::newRow("two differences, Cancel at the preview: nothing sent")
        << two << false << rows << QStringList();
}

// The restore reads the device as a backup does, shows what differs and sends only that. A
// command that is not one of the reads the device saw before the restore (in either case) is a
// write.
void TestBackupRestore::previewSendsOnlyDifferences()
{
    QFETCH(QStringList, changes);
    QFETCH(bool, restore);
    QFETCH(QStringList, changing);
    QFETCH(QStringList, writes);
    QVERIFY(PasswordIni().writeValue("Security", "isAutoEntryMePinStat", "true"));
    QVERIFY(PasswordIni().writeValue("Security", "PassWord", "480912"));
    sim = std::make_unique<SimulatorProcess>();
    QVERIFY2(sim->start(kSource), qPrintable(sim->errorString()));
    QVERIFY(arrive());
    const QString folder = env.path(QString("preview-%1").arg(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    prompt->fileAnswers << folder;
    systemButton("pushButtonBackup")->click();
    const QStringList files = QDir(folder).entryList({"backupSettings_*.ini"}, QDir::Files);
    QCOMPARE(files.size(), 1);

    // The window starts afresh on the device as it is now.
    window.reset();
    for (const QString &change : changes)
        QCOMPARE(sim->control(change), QString("ok"));
    QVERIFY(arrive());
    const QStringList reads = sim->received();
    QSet<QString> known; // the reads, as the device takes them: in either case
    for (const QString &command : reads)
        known << command.toLower();
    prompt->shown.clear();
    prompt->tableAnswers << restore;
    prompt->fileAnswers << folder + "/" + files.first();
    QVERIFY(clickRestore(window->system(), restore && !changing.isEmpty()));

    QStringList written;
    for (const QString &command : sim->received().mid(reads.size())) {
        if (!known.contains(command.toLower()))
            written << command;
    }
    QVERIFY2(written == writes, qPrintable(written.join('\n')));
    if (changing.isEmpty()) {
        QCOMPARE(prompt->tables.size(), 0);
        QCOMPARE(prompt->shown.size(), 1);
        QCOMPARE(prompt->shown.first().text,
                 QString("The device already has the settings of this backup file.\nNothing was "
                         "sent to the device."));
        return;
    }
    QCOMPARE(prompt->tables.size(), 1);
    const Prompt::Table &table = prompt->tables.first();
    QCOMPARE(table.headers,
             (QStringList{"Setting", "On the device now", "In the file", "Will change"}));
    QCOMPARE(table.acceptText, QString("Restore"));
    QCOMPARE(table.rejectText, QString("Cancel"));
    QStringList marked;
    for (const QStringList &row : table.rows) {
        if (row.value(3) == "yes")
            marked << row.first();
        // Codes and the APN password: only whether they are set.
        if (row.first() == "ME-PIN code" || row.first() == "Profile Setting - Password") {
            for (const QString &cell : row.mid(1, 2))
                QVERIFY2(QStringList({"set", "not set", "differs"}).contains(cell),
                         qPrintable(row.join('|')));
        }
        QVERIFY(!row.join('|').contains("480912") && !row.join('|').contains("s3cr#t"));
    }
    QCOMPARE(marked, changing);
    QVERIFY(table.rows.contains(
        QStringList{"High Temperature Threshold", "Class A", "Class B", "yes"}));
    if (!restore) {
        QCOMPARE(prompt->shown.size(), 0);
        return;
    }
    QCOMPARE(prompt->shown.size(), 1);
    QCOMPARE(prompt->shown.first().text,
             QString("Restore finished.\n\nRestored:\nHigh Temperature Threshold\nAuto Update\n"
                     "Device restart (applies the system settings)"));
    QVERIFY(sim->waitForPortsContaining(Command::kAtPortText));
    QCOMPARE(sim->control("get tempClass"), QString("ok b"));
    QCOMPARE(sim->control("get autoUpdate"), QString("ok false"));
}

void TestBackupRestore::previewDialog_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QString>("notRestored"); // the reason the SIM2 row gives
    QTest::newRow("English") << false << "will not be restored: SIM2 is not the SIM in use";
    QTest::newRow("Japanese") << true
                              << QString::fromUtf8(
                                     "復元しません: SIM2 は使用中の SIM ではありません");
}

// The program's own preview dialog: it opens without waiting in an event loop of its own (the
// click returns while it shows), lists differences and the settings left out with their
// reason in the window's language, and its Cancel sends nothing. Its picture goes to the
// artefacts (the manual's copy: docs/manual/images/restore-preview-*.png).
void TestBackupRestore::previewDialog()
{
    QFETCH(bool, japanese);
    QFETCH(QString, notRestored);
    prompt.reset(); // the real prompt
    QVERIFY(startPageOnDevice(QJsonObject{{"deviceMode", "router"}},
                              japanese ? &japaneseTranslator : nullptr, sim, pageHost, systemPage));
    QVERIFY(runSystemRead(*systemPage));
    pageHost->securityHalf.checkSIM = 1; // SIM1 in use
    pageHost->securityHalf.isSim1PinEnable = true;
    SecurityBackup security = pageHost->securityHalf;
    security.checkSIM = 2; // saved with SIM2 in use
    security.isSim2PinEnable = true;
    security.isMePinEnable = true; // the lock on, but no code to set it with
    NetworkBackup network;
    network.NetworkMode = "1";
    SystemBackup system = systemPage->collectSystemBackup();
    system.TemperatureLimit = !system.TemperatureLimit;
    system.FWAutoUpdate = !system.FWAutoUpdate;
    const QString path = env.path("preview-dialog.ini");
    QFile::remove(path);
    QVERIFY(BackupFile::write(path, security, system, network));

    // Answers the file dialog, then hands the table to the real prompt.
    struct RealTable : ScriptedPrompt
    {
        void showTable(const Table &table, std::function<void(bool)> answered) override
        {
            Prompt::install(nullptr);
            Prompt::current().showTable(table, std::move(answered));
            Prompt::install(this);
        }
    } real;
    real.fileAnswers << path;
    const int mark = sim->received().size();
    systemPage->findChild<QPushButton *>("pushButtonRestore")->click();
    auto *dialog = systemPage->findChild<QDialog *>("promptTable");
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible()); // the click came back while the dialog shows
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto *table = dialog->findChild<QTableWidget *>();
    QVERIFY(table);
    QStringList lastColumn;
    for (int row = 0; row < table->rowCount(); ++row)
        lastColumn << table->item(row, 3)->text();
    QVERIFY2(lastColumn.contains(notRestored), qPrintable(lastColumn.join('\n')));

    // The picture shows every row: the test's screen is smaller than a user's.
    int rowsHeight = table->horizontalHeader()->height() + 2 * table->frameWidth();
    for (int row = 0; row < table->rowCount(); ++row)
        rowsHeight += table->rowHeight(row);
    int columnsWidth = 2 * table->frameWidth();
    for (int column = 0; column < table->columnCount(); ++column)
        columnsWidth += table->columnWidth(column);
    table->setMinimumSize(columnsWidth, rowsHeight);
    dialog->resize(dialog->layout()->sizeHint().expandedTo(dialog->layout()->minimumSize()));
    QVERIFY(QDir().mkpath(LINKPANEL_ARTIFACTS_DIR));
    const QString picture =
        QDir(LINKPANEL_ARTIFACTS_DIR)
            .filePath(QString("restore-preview-%1.png").arg(japanese ? "ja" : "en"));
    QVERIFY(dialog->grab().save(picture));

    // Cancel: the dialog closes and nothing further goes to the device.
    const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), 2);
    QPushButton *cancel =
        buttons.at(0)->text() == (japanese ? QString::fromUtf8("キャンセル") : "Cancel")
            ? buttons.at(0)
            : buttons.at(1);
    const QStringList beforeAnswer = sim->received();
    cancel->click();
    QTRY_VERIFY(!systemPage->findChild<QDialog *>("promptTable"));
    QCOMPARE(sim->received().mid(beforeAnswer.size()), QStringList());
    QVERIFY(pageHost->appliedNetwork.isEmpty());
    QVERIFY(pageHost->appliedSecurity.isEmpty());
    QVERIFY(sim->received().size() >= mark);
}

void TestBackupRestore::compareSendsOnlyReads_data()
{
    QTest::addColumn<QStringList>("changes");  // set on the device after the backup
    QTest::addColumn<bool>("damaged");         // a quote in the file's APN password
    QTest::addColumn<QStringList>("changing"); // the table's rows marked "yes"

    QTest::newRow("file equal to the device: the table, no row marked")
        << QStringList() << false << QStringList();
    QTest::newRow("two differences: those rows and the restart marked")
        << QStringList{"set autoUpdate true", "set tempClass a"} << false
        << QStringList{"High Temperature Threshold", "Auto Update",
                       "Device restart (applies the system settings)"};
    QTest::newRow("damaged file: says why, no table") << QStringList() << true << QStringList();
}

// "Compare…" reads the device as the restore's preview does and sends nothing else: no write
// and no reboot, whatever the file holds. The table has only a Close button.
void TestBackupRestore::compareSendsOnlyReads()
{
    QFETCH(QStringList, changes);
    QFETCH(bool, damaged);
    QFETCH(QStringList, changing);
    sim = std::make_unique<SimulatorProcess>();
    QVERIFY2(sim->start(kSource), qPrintable(sim->errorString()));
    QVERIFY(arrive());
    const QString folder = env.path(QString("compare-%1").arg(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    prompt->fileAnswers << folder;
    systemButton("pushButtonBackup")->click();
    const QStringList files = QDir(folder).entryList({"backupSettings_*.ini"}, QDir::Files);
    QCOMPARE(files.size(), 1);
    const QString path = folder + "/" + files.first();
    if (damaged) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        const QRegularExpression password("^Password=.*$", QRegularExpression::MultilineOption);
        QVERIFY2(text.contains(password), qPrintable(text));
        text.replace(password, "Password=\"a\\\"b\"");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();
    }

    window.reset();
    for (const QString &change : changes)
        QCOMPARE(sim->control(change), QString("ok"));
    QVERIFY(arrive());
    const QStringList reads = sim->received();
    QSet<QString> known;
    for (const QString &command : reads)
        known << command.toLower();
    prompt->shown.clear();
    prompt->fileAnswers << path;
    systemButton("pushButtonCompare")->click();

    QStringList written;
    for (const QString &command : sim->received().mid(reads.size())) {
        if (!known.contains(command.toLower()))
            written << command;
    }
    QVERIFY2(written.isEmpty(), qPrintable(written.join('\n')));
    QVERIFY(!sim->received().mid(reads.size()).contains("AT+RESET"));
    if (damaged) {
        QCOMPARE(prompt->tables.size(), 0);
        QCOMPARE(prompt->shown.size(), 1);
        QCOMPARE(prompt->shown.first().icon, Prompt::Icon::Critical);
        QCOMPARE(prompt->shown.first().text,
                 QString("Compare Failed.\nThe file is not a backup file that can be restored. "
                         "Please check the backup file and try again."));
        QVERIFY(env.runLog().text().contains("backup file refused at System/Password"));
        return;
    }
    QCOMPARE(prompt->shown.size(), 0);
    QCOMPARE(prompt->tables.size(), 1);
    const Prompt::Table &table = prompt->tables.first();
    QCOMPARE(table.title, QString("Compare with Backup"));
    QCOMPARE(table.acceptText, QString("Close"));
    QCOMPARE(table.rejectText, QString());
    QCOMPARE(table.text.startsWith("The device has the settings of"), changing.isEmpty());
    QVERIFY(table.text.contains(files.first()));
    QStringList marked;
    for (const QStringList &row : table.rows) {
        if (row.value(3) == "yes")
            marked << row.first();
    }
    QCOMPARE(marked, changing);
}

namespace {

// Writes a copy of the backup at from to to, with one text replaced, dated when.
bool copyBackup(const QString &from, const QString &to, const QRegularExpression &pattern,
                const QString &replacement, const QDateTime &when)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(in.readAll());
    in.close();
    if (!text.contains(pattern))
        return false;
    text.replace(pattern, replacement);
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    out.write(text.toUtf8());
    out.close();
    return out.open(QIODevice::ReadWrite)
           && out.setFileTime(when, QFileDevice::FileModificationTime);
}

} // namespace

// The history lists the backups folder's files newest first with the masked IMEI and the
// firmware ("unknown" for a file without the Device group); its Compare and Restore reach the
// same table as the page's buttons and send nothing but reads until the preview is accepted;
// Show in folder hands the folder to the desktop.
void TestBackupRestore::backupHistory()
{
    QVERIFY(env.useInstalledLayout());
    const QString folder = env.stateDir() + "/backups";
    sim = std::make_unique<SimulatorProcess>();
    QVERIFY2(sim->start(kSource), qPrintable(sim->errorString()));
    QVERIFY(arrive());
    prompt->fileAnswers << folder;
    systemButton("pushButtonBackup")->click();
    const QStringList taken = QDir(folder).entryList({"backupSettings_*.ini"}, QDir::Files);
    QCOMPARE(taken.size(), 1);
    const QString newest = folder + "/" + taken.first();
    const BackupFile::DeviceInfo device = BackupFile::readDevice(newest);
    QCOMPARE(device.imei, QString("356789012345675"));
    QVERIFY(!device.firmware.isEmpty());
    // An older file without the Device group, and one between them whose class differs; their
    // names run against their dates, which set the order.
    const QString oldest = folder + "/backupSettings_20990101000000.ini";
    QVERIFY(copyBackup(
        newest, oldest,
        QRegularExpression("\\[Device\\][^\\[]*", QRegularExpression::DotMatchesEverythingOption),
        QString(), QDateTime(QDate(2024, 1, 1), QTime(0, 0))));
    const QString between = folder + "/backupSettings_20000101000000.ini";
    const bool classA = window->system()->collectSystemBackup().TemperatureLimit;
    QVERIFY(
        copyBackup(newest, between,
                   QRegularExpression(classA ? "TemperatureLimit=true" : "TemperatureLimit=false"),
                   classA ? "TemperatureLimit=false" : "TemperatureLimit=true",
                   QDateTime(QDate(2025, 1, 1), QTime(0, 0))));
    QCOMPARE(BackupFile::readDevice(oldest).imei, QString());

    const auto openHistory = [&]() -> QDialog * {
        systemButton("pushButtonHistory")->click();
        return window->system()->findChild<QDialog *>("backupHistory");
    };
    QDialog *dialog = openHistory();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible()); // the click came back while it shows
    auto *table = dialog->findChild<QTableWidget *>("tableBackups");
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 3);
    QList<QStringList> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << table->item(row, column)->text();
        rows << cells;
    }
    QCOMPARE(rows.at(0).at(0), taken.first());
    QCOMPARE(rows.at(1).at(0), QFileInfo(between).fileName());
    QCOMPARE(rows.at(2).at(0), QFileInfo(oldest).fileName());
    QCOMPARE(rows.at(0).at(2), QString("***********5675"));
    QCOMPARE(rows.at(0).at(3), device.firmware);
    QCOMPARE(rows.at(2).mid(2), (QStringList{"unknown", "unknown"}));
    for (const QStringList &row : rows)
        QVERIFY2(!row.join('|').contains("3567890123"), qPrintable(row.join('|')));

    // Show in folder: the desktop gets the folder.
    QStringList opened;
    platform::desktop::setHandlerForTests([&](const QString &path) {
        opened << path;
        return true;
    });
    dialog->findChild<QPushButton *>("historyShowInFolder")->click();
    platform::desktop::setHandlerForTests({});
    QCOMPARE(opened, QStringList{QDir(folder).absolutePath()});

    const QStringList reads = sim->received();
    QSet<QString> known;
    for (const QString &command : reads)
        known << command.toLower();
    const auto written = [&] {
        QStringList commands;
        for (const QString &command : sim->received().mid(reads.size())) {
            if (!known.contains(command.toLower()))
                commands << command;
        }
        return commands;
    };

    // Compare on the older file: the device's table, nothing marked, a Close button only.
    table->selectRow(2);
    dialog->findChild<QPushButton *>("historyCompare")->click();
    QTRY_VERIFY(!window->system()->findChild<QDialog *>("backupHistory"));
    QCOMPARE(prompt->tables.size(), 1);
    QCOMPARE(prompt->tables.at(0).title, QString("Compare with Backup"));
    QCOMPARE(prompt->tables.at(0).rejectText, QString());
    QVERIFY(prompt->tables.at(0).text.contains(QFileInfo(oldest).fileName()));
    for (const QStringList &row : prompt->tables.at(0).rows)
        QVERIFY2(row.value(3) != "yes", qPrintable(row.join('|')));

    // Restore on the file between, cancelled at its preview: the class differs, nothing sent.
    dialog = openHistory();
    QVERIFY(dialog);
    dialog->findChild<QTableWidget *>("tableBackups")->selectRow(1);
    prompt->tableAnswers << false;
    dialog->findChild<QPushButton *>("historyRestore")->click();
    QTRY_VERIFY(!window->system()->findChild<QDialog *>("backupHistory"));
    QCOMPARE(prompt->tables.size(), 2);
    QCOMPARE(prompt->tables.at(1).title, QString("Restore Preview"));
    QCOMPARE(prompt->tables.at(1).rejectText, QString("Cancel"));
    QStringList marked;
    for (const QStringList &row : prompt->tables.at(1).rows) {
        if (row.value(3) == "yes")
            marked << row.first();
    }
    QCOMPARE(marked, (QStringList{"High Temperature Threshold",
                                  "Device restart (applies the system settings)"}));
    QCOMPARE(written(), QStringList());
}

QTEST_MAIN(TestBackupRestore)
#include "tst_backuprestore.moc"
