// The Network page on its own in real widgets, against the simulated device: its start-up
// read and poll, the network-mode change, the subnet mask, the dual-SIM policy, its backup
// half, and the status strip's radio pictures. Both languages: choices are found by index,
// so a Japanese window sends what an English one sends.
#include "app/widget.h"
#include "pages/network/network.h"
#include "tests/support/pageondevice.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/simulator.h"
#include "tests/support/testenv.h"
#include "tests/support/testhost.h"
#include "widgets/statusstrip.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

// Commands that change the device; none may go out unless the user asked for it.
const QStringList kChanging{"AT+CFUN=",        "AT+MGOP=MODODR,", "AT^MAPCFG=WWAN_SUBNET_MASK,",
                            "AT+MGOP=SIMMGT,", "AT+RESET",        "AT+MGOP=USBNETMOD,"};

QStringList changingCommands(const QStringList &received)
{
    QStringList found;
    for (const QString &command : received) {
        for (const QString &prefix : kChanging) {
            if (command.toUpper().startsWith(prefix))
                found << command;
        }
    }
    return found;
}

QImage expectedPicture(const QLabel *label, const QString &name)
{
    const QPixmap picture(QStringLiteral(":/icon/%1.png").arg(name));
    if (picture.isNull())
        return QImage();
    return picture.scaled(label->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation).toImage();
}

// The label shows the named picture; every picture but the blank one must exist, so that two
// missing pictures never compare equal.
bool shows(const QLabel *label, const QString &name)
{
    const QImage expected = expectedPicture(label, name);
    if (expected.isNull() && name != QLatin1String("kongbai"))
        return false;
    return label->pixmap(Qt::ReturnByValue).toImage() == expected;
}

} // namespace

class TestNetworkPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startupRead_data();
    void startupRead();
    void stripPictures_data();
    void stripPictures();
    void networkMode_data();
    void networkMode();
    void subnetMask_data();
    void subnetMask();
    void simManagement_data();
    void simManagement();
    void backupRoundTrip();
    void restoreRefusesBadValues();
    void screenshots();

private:
    // Starts the device with these keys, builds the page in the language and opens the port.
    bool start(const QJsonObject &state, bool japanese = false);
    template <typename T> T *child(const char *name) const
    {
        return page->findChild<T *>(QLatin1String(name));
    }
    QStringList receivedSince(int mark) const { return sim->received().mid(mark); }
    void choose(const char *combo, int index) { child<QComboBox>(combo)->setCurrentIndex(index); }

    TestEnvironment env;
    std::unique_ptr<SimulatorProcess> sim;
    std::unique_ptr<TestHost> host;
    std::unique_ptr<Network> page;
    std::unique_ptr<ScriptedPrompt> prompt;
    QTranslator japaneseTranslator;
};

void TestNetworkPage::initTestCase()
{
    QVERIFY(env.isValid());
    env.setClockScale(0.1); // exchanges keep 300 ms to answer, also under the sanitizers
    QVERIFY(japaneseTranslator.load(QStringLiteral(LINKPANEL_BIN_DIR "/Japanese.qm")));
    // The status pictures live in a static library.
    Q_INIT_RESOURCE(icons);
}

void TestNetworkPage::init()
{
    env.clearRunLog();
    prompt = std::make_unique<ScriptedPrompt>();
}

void TestNetworkPage::cleanup()
{
    page.reset();
    host.reset();
    sim.reset();
    prompt.reset();
    qApp->removeTranslator(&japaneseTranslator);
}

bool TestNetworkPage::start(const QJsonObject &state, bool japanese)
{
    QJsonObject keys = state;
    if (!keys.contains("networkModeDelayMs"))
        keys.insert("networkModeDelayMs", 50);
    return startPageOnDevice(keys, japanese ? &japaneseTranslator : nullptr, sim, host, page);
}

void TestNetworkPage::startupRead_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QStringList>("expected"); // in this order, among the commands sent
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<int>("router");

    const QStringList routerRead{
        "AT^SIMSLOT?",    "AT^CPIN?",      "AT+MGOP=usbnetmod", "AT^MAPCFG=wwan_subnet_mask",
        "at+mgop=simmgt", "AT^SYSINFOEX",  "at+cpin?",          "AT^HCSQ?",
        "AT+COPS?",       "at+mgop=mododr"};
    QTest::newRow("router, one SIM") << QJsonObject() << false << routerRead << QStringList() << 1;
    QTest::newRow("router, one SIM, Japanese")
        << QJsonObject() << true << routerRead << QStringList() << 1;
    QTest::newRow("router, two SIMs")
        << QJsonObject{{"sim2.present", true}} << false << routerRead << QStringList() << 1;
    QTest::newRow("USB modem: no SIM-management read")
        << QJsonObject{{"deviceMode", "modem"}} << false
        << QStringList{"AT^SIMSLOT?", "AT+MGOP=usbnetmod", "AT^SYSINFOEX", "AT+COPS?",
                       "at+mgop=mododr"}
        << QStringList{"at+mgop=simmgt"} << 0;
    // Two SIMs, the one in use waiting for its PIN: the SIM error, no operator.
    QTest::newRow("two SIMs, SIM PIN")
        << QJsonObject{{"sim2.present", true}, {"sim1.pinEnabled", true}} << true
        << QStringList{"AT^SIMSLOT?", "AT^CPIN?", "AT^SYSINFOEX", "at+mgop=mododr"}
        << QStringList{"AT+COPS?"} << 1;
}

void TestNetworkPage::startupRead()
{
    QFETCH(QJsonObject, state);
    QFETCH(bool, japanese);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    QFETCH(int, router);
    QVERIFY(start(state, japanese));

    int progress = 0;
    int finished = 0;
    connect(page.get(), &Network::SetProgressSignal, this, [&] { ++progress; });
    connect(page.get(), &Network::ReadSIMFinished, this, [&] { ++finished; });
    page->loadNetworkData();

    QCOMPARE(commandOrderProblem(sim->received(), expected, absent), QString());
    QCOMPARE(progress, 3);
    QVERIFY(finished >= 1);
    QCOMPARE(page->routerMode, router);
    QVERIFY(page->simRefreshTimer.isActive());

    // A minute of polling changes nothing on the device either.
    for (int tick = 0; tick < 12; ++tick)
        page->pollTick();
    QCOMPARE(changingCommands(sim->received()), QStringList());
    QVERIFY(prompt->shown.isEmpty());
}

void TestNetworkPage::stripPictures_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QString>("simPicture");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("operatorName");

    QTest::newRow("4G, one SIM") << QJsonObject{{"signal.rsrp", 35}} << "Only_SIM1_detection"
                                 << "4G_communication"
                                 << "Lenel4"
                                 << "\r44010\r";
    QTest::newRow("5G standalone, roaming")
        << QJsonObject{{"networkType", "NR5G"}, {"roaming", true}, {"signal.nrRsrp", 66}}
        << "Only_SIM1_roaming"
        << "5G_communication"
        << "Lenel5"
        << "\r44010\r";
    QTest::newRow("5G non-standalone, KDDI")
        << QJsonObject{{"networkType", "NR5G-NSA"}, {"signal.rsrp", 24}, {"operator.plmn", "44050"}}
        << "Only_SIM1_detection"
        << "5G_communication"
        << "Lenel1"
        << "KDDI";
    QTest::newRow("two SIMs, slot 2")
        << QJsonObject{{"sim2.present", true}, {"sim.activeSlot", 2}} << "Both_SIM2_selected"
        << "4G_communication"
        << "Lenel5"
        << "\r44010\r";
    QTest::newRow("no service") << QJsonObject{{"networkType", "NOSERVICE"}}
                                << "Only_SIM1_detection"
                                << "kongbai"
                                << "out_of_range"
                                << "";
    QTest::newRow("SIM PIN") << QJsonObject{{"sim1.pinEnabled", true}} << "SIM_error"
                             << "kongbai"
                             << "out_of_range"
                             << "";
}

void TestNetworkPage::stripPictures()
{
    QFETCH(QJsonObject, state);
    QFETCH(QString, simPicture);
    QFETCH(QString, type);
    QFETCH(QString, level);
    QFETCH(QString, operatorName);
    QVERIFY(start(state));
    page->refreshSimStatus();
    const StatusStrip &strip = host->strip;
    QVERIFY2(shows(strip.simStatusLabel(), simPicture), qPrintable(simPicture));
    QVERIFY2(shows(strip.connectModeLabel(), type), qPrintable(type));
    QVERIFY2(shows(strip.levelLabel(), level), qPrintable(level));
    QCOMPARE(strip.operatorNameLabel()->text(), operatorName);
}

void TestNetworkPage::networkMode_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QString>("refuse");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("shownIndex");
    QTest::addColumn<QString>("deviceMode");

    for (bool japanese : {false, true}) {
        const char *lang = japanese ? "ja" : "en";
        QTest::addRow("%s: 5G only", lang)
            << japanese << QString() << 1
            << QStringList{"AT+CFUN=4", "AT+MGOP=mododr,3", "AT+CFUN=1"}
            << "Network Setting Success" << 1 << "3";
        QTest::addRow("%s: 4G only", lang)
            << japanese << QString() << 2
            << QStringList{"AT+CFUN=4", "AT+MGOP=mododr,2", "AT+CFUN=1"}
            << "Network Setting Success" << 2 << "2";
        // The device refuses the mode: the radio comes back on, the combo shows its mode.
        QTest::addRow("%s: mode refused", lang)
            << japanese << "AT+MGOP=mododr," << 1
            << QStringList{"AT+CFUN=4", "AT+MGOP=mododr,3", "AT+CFUN=1", "at+mgop=mododr"}
            << "NetWork Setting Failed" << 0 << "0";
        // The radio cannot be switched off: nothing else is sent, nothing is said.
        QTest::addRow("%s: radio-off refused", lang)
            << japanese << "AT+CFUN=4" << 1 << QStringList{"AT+CFUN=4"} << QString() << 1 << "0";
    }
}

void TestNetworkPage::networkMode()
{
    QFETCH(bool, japanese);
    QFETCH(QString, refuse);
    QFETCH(int, choice);
    QFETCH(QStringList, sent);
    QFETCH(QString, box);
    QFETCH(int, shownIndex);
    QFETCH(QString, deviceMode);
    QVERIFY(start({{"refuse", refuse}}, japanese));
    page->loadNetworkData();
    QCOMPARE(page->modeIndex, 0);
    const int mark = sim->received().size();
    prompt->shown.clear();

    choose("networkModecomBox", choice);

    const QStringList after = receivedSince(mark);
    QCOMPARE(after.mid(0, sent.size()), sent);
    if (box.isEmpty()) {
        QVERIFY(prompt->shown.isEmpty());
    } else {
        QCOMPARE(prompt->shown.size(), 1);
        // Shown in the window's language: the English text only when English is loaded.
        QCOMPARE(prompt->shown.first().text == box, !japanese);
    }
    QCOMPARE(child<QComboBox>("networkModecomBox")->currentIndex(), shownIndex);
    QCOMPARE(sim->control("get networkMode"), "ok " + deviceMode);
    if (box == QLatin1String("Network Setting Success")) {
        QCOMPARE(host->infoMessages.size(), 1);
        QCOMPARE(page->modeIndex, choice);
        QVERIFY(after.contains("AT^SYSINFOEX")); // the strip follows the new mode
    } else {
        QVERIFY(host->infoMessages.isEmpty());
    }
}

void TestNetworkPage::subnetMask_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QMessageBox::StandardButton>("answer"); // to the reboot question
    QTest::addColumn<QStringList>("sent");                   // after Apply; empty: nothing sent
    QTest::addColumn<QString>("box"); // the one box shown (English source text)

    const QJsonObject dynamic;
    const QJsonObject isStatic{{"subnetMode", 3}, {"subnetMask", "255.255.255.0"}};
    const auto ok = QMessageBox::Ok;
    const QString question =
        "The device will reboot to apply the setting changes.\nAre you sure to change the "
        "setting?";
    const QString invalid = "Please enter a valid subnet mask";
    for (bool japanese : {false, true}) {
        const char *lang = japanese ? "ja" : "en";
        QTest::addRow("%s: dynamic with ABC", lang)
            << japanese << dynamic << 1 << QString() << ok
            << QStringList{"AT^MAPCFG=wwan_subnet_mask,2", "AT+RESET"} << question;
        QTest::addRow("%s: static", lang)
            << japanese << dynamic << 2 << "255.255.0.0" << ok
            << QStringList{"AT^MAPCFG=wwan_subnet_mask,3,255.255.0.0", "AT+RESET"} << question;
        QTest::addRow("%s: static to dynamic", lang)
            << japanese << isStatic << 0 << QString() << ok
            << QStringList{"AT^MAPCFG=wwan_subnet_mask,1", "AT+RESET"} << question;
        QTest::addRow("%s: static, not a mask", lang)
            << japanese << dynamic << 2 << "255.0.255.0" << ok << QStringList() << invalid;
        QTest::addRow("%s: static, half typed", lang)
            << japanese << dynamic << 2 << "255.255." << ok << QStringList() << invalid;
        QTest::addRow("%s: unchanged", lang)
            << japanese << dynamic << 0 << QString() << ok << QStringList() << QString();
        QTest::addRow("%s: static, same mask", lang)
            << japanese << isStatic << 2 << "255.255.255.0" << ok << QStringList() << QString();
        // Declined: the device's setting is read back into the controls, nothing is set.
        QTest::addRow("%s: declined", lang)
            << japanese << dynamic << 1 << QString() << QMessageBox::Cancel
            << QStringList{"AT^MAPCFG=wwan_subnet_mask"} << question;
    }
}

void TestNetworkPage::subnetMask()
{
    QFETCH(bool, japanese);
    QFETCH(QJsonObject, state);
    QFETCH(int, choice);
    QFETCH(QString, mask);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QStringList, sent);
    QFETCH(QString, box);
    state.insert("resetDelayMs", 200);
    QVERIFY(start(state, japanese));
    page->loadNetworkData();
    const int mark = sim->received().size();
    prompt->shown.clear();
    prompt->answers << answer;

    choose("subnetMaskcomBox", choice);
    child<QLineEdit>("subMaskIPlineEdit")->setText(mask);
    QVERIFY(child<QPushButton>("subMaskApplyBtn")->isEnabled());
    child<QPushButton>("subMaskApplyBtn")->click();

    QCOMPARE(receivedSince(mark), sent);
    QCOMPARE(prompt->shown.size(), box.isEmpty() ? 0 : 1);
    if (!box.isEmpty())
        QCOMPARE(prompt->shown.first().text == box, !japanese);
    const bool reset = sent.contains("AT+RESET");
    QCOMPARE(host->command.IsOpen(), !reset);
    if (answer == QMessageBox::Cancel)
        QCOMPARE(child<QComboBox>("subnetMaskcomBox")->currentIndex(), page->subnetIndex);
}

void TestNetworkPage::simManagement_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<int>("primary");    // primarySIMCB index to choose
    QTest::addColumn<int>("autoSwitch"); // autoSwitchCB index to choose
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("command"); // the set command sent, empty: none
    QTest::addColumn<QStringList>("boxes");

    const QJsonObject two{{"sim2.present", true}, {"dialup.sim2", true}};
    const QString confirm = "Are you sure you want to change the SIM management settings?";
    for (bool japanese : {false, true}) {
        const char *lang = japanese ? "ja" : "en";
        QTest::addRow("%s: unchanged", lang)
            << japanese << two << 0 << 1 << "8.8.8.8" << QString() << QStringList();
        QTest::addRow("%s: switching on", lang)
            << japanese << two << 0 << 0 << "1.1.1.1"
            << "at+mgop=simmgt,1,enable,3,disable,-100,1.1.1.1,3,1,disable,1"
            << QStringList{confirm, "SIM Management Settings Success"};
        QTest::addRow("%s: primary to SIM2", lang)
            << japanese << two << 1 << 1 << "8.8.8.8"
            << "at+mgop=simmgt,2,disable"
            << QStringList{confirm, "SIM Management Settings Success"};
        QTest::addRow("%s: SIM2 without profile", lang)
            << japanese << QJsonObject{{"sim2.present", true}, {"dialup.sim2", false}} << 1 << 1
            << "8.8.8.8" << QString()
            << QStringList{"The SIM card to be switched currently does not have a profile "
                           "configured. Please ensure that the SIM card slot to be switched has "
                           "a SIM card inserted, then go to the Profile Management page to set "
                           "the profile information for this slot."};
        QTest::addRow("%s: half-typed check address", lang)
            << japanese << two << 0 << 0 << "8.8." << QString()
            << QStringList{"Please enter a valid ip"};
        QJsonObject refusing = two;
        refusing.insert("refuse", "at+mgop=simmgt,");
        QTest::addRow("%s: refused", lang)
            << japanese << refusing << 1 << 1 << "8.8.8.8"
            << "at+mgop=simmgt,2,disable" << QStringList{confirm, "SIM Management Settings Failed"};
    }
}

void TestNetworkPage::simManagement()
{
    QFETCH(bool, japanese);
    QFETCH(QJsonObject, state);
    QFETCH(int, primary);
    QFETCH(int, autoSwitch);
    QFETCH(QString, address);
    QFETCH(QString, command);
    QFETCH(QStringList, boxes);
    QVERIFY(start(state, japanese));
    page->loadNetworkData();
    page->startPoll();
    QCOMPARE(page->simFields.size(), 11);
    prompt->shown.clear();
    const int mark = sim->received().size();

    choose("primarySIMCB", primary);
    choose("autoSwitchCB", autoSwitch);
    child<QLineEdit>("checkIPAddressEdit")->setText(address);
    child<QPushButton>("SIMApplyBtn")->click();

    const QStringList sets = changingCommands(receivedSince(mark));
    QCOMPARE(sets, command.isEmpty() ? QStringList() : QStringList{command});
    QCOMPARE(prompt->shown.size(), boxes.size());
    if (!japanese) {
        for (int i = 0; i < boxes.size(); ++i)
            QCOMPARE(prompt->shown.at(i).text, boxes.at(i));
    }
    QVERIFY(page->isPolling()); // the apply holds the poll only while it runs
    if (boxes.size() == 1 && boxes.first().startsWith("The SIM card"))
        QCOMPARE(child<QComboBox>("primarySIMCB")->currentIndex(), 0); // back to SIM1
}

void TestNetworkPage::backupRoundTrip()
{
    QVERIFY(start({{"sim2.present", true},
                   {"networkMode", 3},
                   {"subnetMode", 3},
                   {"subnetMask", "255.255.0.0"},
                   {"simmgt.autoSwitch", "enable"},
                   {"simmgt.checkIp", "1.1.1.1"}}));
    page->loadNetworkData();
    NetworkBackup record;
    page->GetNetworkBackup(record);
    QCOMPARE(record.NetworkMode, QString("1"));
    QCOMPARE(record.SubnetMask, QString("2"));
    QCOMPARE(record.SubnetMaskIP, QString("255.255.0.0"));
    QCOMPARE(record.SimSelect, QString("1"));
    QCOMPARE(record.SimAutoSwitch, QString("enable"));
    QCOMPARE(record.CheckIPAddress, QString("1.1.1.1"));
    QCOMPARE(changingCommands(sim->received()), QStringList());

    // Replayed on a device with other settings: the device ends up as saved, quietly.
    QCOMPARE(sim->control("set networkMode 0"), QString("ok"));
    QCOMPARE(sim->control("set subnetMode 1"), QString("ok"));
    QCOMPARE(sim->control("set simmgt.autoSwitch disable"), QString("ok"));
    page->ApplyNetworkBackup(record);
    QCOMPARE(changingCommands(sim->received()),
             (QStringList{"AT+CFUN=4", "AT+MGOP=mododr,3", "AT+CFUN=1",
                          "AT^MAPCFG=wwan_subnet_mask,3,255.255.0.0",
                          "at+mgop=simmgt,1,enable,3,disable,-100,1.1.1.1,3,1,disable,1"}));
    QCOMPARE(sim->control("get networkMode"), QString("ok 3"));
    QCOMPARE(sim->control("get subnetMask"), QString("ok 255.255.0.0"));
    QCOMPARE(sim->control("get simmgt.checkIp"), QString("ok 1.1.1.1"));
    QVERIFY(prompt->shown.isEmpty());
    QVERIFY(!page->quiet);
}

// A damaged or hostile file: values outside their rule send nothing for their setting.
void TestNetworkPage::restoreRefusesBadValues()
{
    QVERIFY(start({{"sim2.present", true}}));
    page->loadNetworkData();
    NetworkBackup record;
    page->GetNetworkBackup(record);
    record.NetworkMode = "7";
    record.SubnetMask = "2";
    record.SubnetMaskIP = "255.255.255.0\r\nAT+RESET";
    record.SimAutoSwitch = "enable";
    record.CheckIPAddress = "8.8.8.8\r\nAT+CFUN=0";
    page->ApplyNetworkBackup(record);
    QCOMPARE(changingCommands(sim->received()), QStringList());
    QCOMPARE(sim->control("get subnetMode"), QString("ok 1"));
    QVERIFY(prompt->shown.isEmpty());
}

// The window in Japanese after the initial read: the whole status strip for five radio
// states, and the Network page.
void TestNetworkPage::screenshots()
{
    QVERIFY(QDir().mkpath(LINKPANEL_ARTIFACTS_DIR));
    for (const char *file : {"English.qm", "Japanese.qm"}) {
        QFile::remove(env.path(file));
        QVERIFY(QFile::copy(QString(LINKPANEL_BIN_DIR "/") + file, env.path(file)));
    }
    const struct
    {
        const char *name;
        QJsonObject state;
    } strips[] = {
        {"strip-5g", {{"networkType", "NR5G"}}},
        {"strip-4g", {{"networkType", "LTE"}, {"signal.rsrp", 32}}},
        {"strip-roaming", {{"roaming", true}, {"sim2.present", true}}},
        {"strip-noservice", {{"networkType", "NOSERVICE"}}},
        {"strip-simpin", {{"sim1.pinEnabled", true}, {"autoEntry", true}}},
        {"network-ja", {{"sim2.present", true}, {"simmgt.autoSwitch", "enable"}}},
    };
    for (const auto &shot : strips) {
        SimulatorProcess device;
        QVERIFY2(device.start(shot.state), qPrintable(device.errorString()));
        std::unique_ptr<Widget> window(new Widget);
        window->heartTimer.stop();
        window->show();
        window->updateHeartData();
        window->updateInitData();
        QVERIFY(window->deviceReady);
        const QString path = QString(LINKPANEL_ARTIFACTS_DIR "/%1.png").arg(shot.name);
        if (QLatin1String(shot.name) == QLatin1String("network-ja")) {
            window->setPage(2);
            window->network->slotRefreshSimSettings();
            QVERIFY(window->grab().save(path));
        } else {
            QVERIFY(window->statusStrip().grab().save(path));
        }
    }
}

QTEST_MAIN(TestNetworkPage)
#include "tst_networkpage.moc"
