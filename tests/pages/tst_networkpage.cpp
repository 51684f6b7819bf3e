// The Network page on its own in real widgets, against the simulated device: its start-up
// read and poll, the network-mode change, the subnet mask, the dual-SIM policy, its backup
// half, and the status strip's radio pictures. Both languages: choices are found by index,
// so a Japanese window sends what an English one sends.
#include "app/widget.h"
#include "device/signalcsv.h"
#include "pages/common/signalhistory.h"
#include "pages/network/network.h"
#include "tests/support/heartbeatdriver.h"
#include "tests/support/pageondevice.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/simulator.h"
#include "tests/support/testenv.h"
#include "tests/support/testhost.h"
#include "widgets/statusstrip.h"

#include <QAccessible>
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

// What the user is told when the device keeps its radio off after a mode change.
const QString kRadioStaysOff =
    "The device did not switch its radio back on: it has no mobile connection until it is "
    "unplugged and plugged in again.";

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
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

// What one ^HCSQ answer of the device says, read here by the reporting-range tables on their
// own: the mode's CSV name and the seven values as CSV cells (empty where the mode has none).
struct ExpectedReading
{
    QString mode;
    QStringList cells; // rssi, rsrp, rsrq, sinr, nr rsrp, nr rsrq, nr sinr
};

ExpectedReading expectedFromAnswer(const QByteArray &answer)
{
    const QByteArray line = answer.mid(answer.indexOf("^HCSQ:") + 6).trimmed();
    const QList<QByteArray> f = line.left(line.indexOf('\r')).split(',');
    const auto at = [&f](int i, double first, double step) {
        return QString::number(first + f.value(i).toInt() * step);
    };
    if (f.value(2) == "\"NOSERVICE\"")
        return {"no service", QVector<QString>(7).toList()};
    ExpectedReading e;
    e.mode = f.size() > 7 ? "NR5G NSA" : "LTE";
    e.cells = QStringList{at(3, -121, 1), at(5, -141, 1), at(6, -20, 0.5), at(4, -23.5, 0.5)};
    if (f.size() > 7)
        e.cells << at(7, -157, 1) << at(9, -43.5, 0.5) << at(8, -23.5, 0.5);
    else
        e.cells << QString() << QString() << QString();
    return e;
}

QString cellOf(const std::optional<double> &value)
{
    return value ? QString::number(*value) : QString();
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
    void pollQueued();
    void pollAfterFailure_data();
    void pollAfterFailure();
    void readsDropped_data();
    void readsDropped();
    void loadStartedAnew();
    void loadAfterTimeout();
    void networkMode_data();
    void networkMode();
    void subnetMask_data();
    void subnetMask();
    void deviceModeUnreadable_data();
    void deviceModeUnreadable();
    void typedAddresses_data();
    void typedAddresses();
    void simManagement_data();
    void simManagement();
    void backupRoundTrip();
    void restoreRefusesBadValues();
    void signalHistory();
    void screenshots();

private:
    // Starts the device with these keys, builds the page in the language and opens the port.
    bool start(const QJsonObject &state, bool japanese = false);
    template <typename T> T *child(const char *name) const
    {
        return page->findChild<T *>(QLatin1String(name));
    }
    QStringList receivedSince(int mark) const { return sim->received().mid(mark); }
    // Two exchanges on the page's channel, the second queued from the first's answer: whatever
    // a chain queued from an answer before them has been sent before the second. True once
    // the second has ended.
    bool twoMarkers()
    {
        const auto ended = std::make_shared<bool>(false);
        Command &channel = host->command;
        channel.request("AT\r\n", 3000, "OK", "ERROR", this,
                        [this, ended, &channel](const Command::Reply &) {
                            channel.request("AT\r\n", 3000, "OK", "ERROR", this,
                                            [ended](const Command::Reply &) { *ended = true; });
                        });
        return QTest::qWaitFor([ended] { return *ended; }, 30000);
    }
    // The values the page holds as the device's: its backup half from what it read last.
    NetworkBackup shownBackup() const
    {
        NetworkBackup record;
        page->currentNetworkBackup(record);
        return record;
    }
    void choose(const char *combo, int index) { child<QComboBox>(combo)->setCurrentIndex(index); }
    // Replays a backup half and waits for its end (its network mode runs its steps).
    bool applyBackup(const NetworkBackup &record)
    {
        bool ended = false;
        page->ApplyNetworkBackup(record, [&ended] { ended = true; });
        return QTest::qWaitFor([&ended] { return ended; }, 30000);
    }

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
    QVERIFY(runNetworkLoad(*page));

    QCOMPARE(commandOrderProblem(sim->received(), expected, absent), QString());
    QCOMPARE(progress, 3);
    QVERIFY(finished >= 1);
    QCOMPARE(int(page->isRouterMode()), router);
    QVERIFY(page->isFollowingSimSettings());

    // A minute of polling changes nothing on the device either.
    for (int tick = 0; tick < 12; ++tick)
        QVERIFY(runNetworkPoll(*page));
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
                                 << "44010";
    QTest::newRow("5G standalone, roaming")
        << QJsonObject{{"networkType", "NR5G"}, {"roaming", true}, {"signal.nrRsrp", 66}}
        << "Only_SIM1_roaming"
        << "5G_communication"
        << "Lenel5"
        << "44010";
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
        << "44010";
    // A name from the network is shown as it stands, never read as markup.
    QTest::newRow("operator name with markup")
        << QJsonObject{{"operator.format", 0}, {"operator.name", "<img src=x.png><b>Net</b>"}}
        << "Only_SIM1_detection"
        << "4G_communication"
        << "Lenel5"
        << "<img src=x.png><b>Net</b>";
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
    QCOMPARE(strip.operatorNameLabel()->textFormat(), Qt::PlainText);
    // A screen reader reads what is shown, without the quotes' stray carriage returns.
    QCOMPARE(accessibleName(strip.operatorNameLabel()), operatorName);
}

// A poll tick returns with its reads under way: what they find lands in the strip once the
// event loop has run, and a tick meanwhile asks nothing more.
void TestNetworkPage::pollQueued()
{
    QVERIFY(start(QJsonObject()));
    QVERIFY(runNetworkLoad(*page));
    QLabel *operatorName = host->strip.operatorNameLabel();
    QCOMPARE(operatorName->text(), QString("44010"));
    QVERIFY(sim->control("set operator.plmn 44050").startsWith("ok"));

    const int mark = sim->received().size();
    QSignalSpy read(page.get(), &Network::pollRead);
    page->pollTick();
    QVERIFY(page->isPollReading());
    QCOMPARE(operatorName->text(), QString("44010"));
    page->pollTick(); // the last tick's reads are under way: nothing more
    QVERIFY(read.wait(30000));
    QVERIFY(!page->isPollReading());
    QCOMPARE(read.size(), 1);
    QCOMPARE(operatorName->text(), QString("KDDI"));
    const QStringList pollRead{"AT^SIMSLOT?",  "AT^CPIN?", "AT+MGOP=usbnetmod", "at+mgop=simmgt",
                               "AT^SYSINFOEX", "at+cpin?", "AT^HCSQ?",          "AT+COPS?",
                               "AT^SYSINFOEX", "at+cpin?", "AT^HCSQ?",          "at+mgop=mododr"};
    QCOMPARE(receivedSince(mark), pollRead);
}

void TestNetworkPage::pollAfterFailure_data()
{
    QTest::addColumn<QString>("fault"); // control command that makes the first read fail
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("level"); // the strip's signal picture after the tick
    QTest::addColumn<QString>("operatorName");

    // A time-out ends the asking: the rest of the tick's readers see their failure without a
    // further wait.
    QTest::newRow("no answer") << "fault silent" << QStringList{"AT^SIMSLOT?"} << "out_of_range"
                               << "";
    // A refusal is an answer: the readers after it still ask.
    QTest::newRow("refused") << "set refuse AT^SIMSLOT?"
                             << QStringList{"AT^SIMSLOT?", "AT+COPS?", "AT^SYSINFOEX",
                                            "at+cpin?",    "AT^HCSQ?", "at+mgop=mododr"}
                             << "Lenel5"
                             << "44010";
}

void TestNetworkPage::pollAfterFailure()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, sent);
    QFETCH(QString, level);
    QFETCH(QString, operatorName);
    QVERIFY(start(QJsonObject()));
    QVERIFY(runNetworkLoad(*page));

    QVERIFY(sim->control(fault).startsWith("ok"));
    const int mark = sim->received().size();
    QSignalSpy finished(page.get(), &Network::ReadSIMFinished);
    QVERIFY(runNetworkPoll(*page));
    QCOMPARE(receivedSince(mark), sent);
    const StatusStrip &strip = host->strip;
    QVERIFY(shows(strip.simStatusLabel(), QStringLiteral("SIM_error")));
    QVERIFY2(shows(strip.levelLabel(), level), qPrintable(level));
    QCOMPARE(strip.operatorNameLabel()->text(), operatorName);
    QCOMPARE(finished.size(), 1);

    // The next tick asks again.
    QCOMPARE(sim->control("set refuse "), QString("ok"));
    QVERIFY(runNetworkPoll(*page));
    QVERIFY(shows(strip.simStatusLabel(), QStringLiteral("Only_SIM1_detection")));
    QCOMPARE(strip.operatorNameLabel()->text(), QString("44010"));
}

// The device goes away (stopPoll) or is handed to a flashing tool (stopTimers): the reads under
// way are dropped, their exchange in flight ends and nothing after it is sent.
void TestNetworkPage::readsDropped_data()
{
    QTest::addColumn<bool>("retry"); // the device-mode retry's reads, else a poll tick's
    QTest::addColumn<bool>("allTimers");
    QTest::addColumn<QString>("first"); // the exchange in flight when they are dropped

    QTest::newRow("poll, device gone") << false << false << "AT^SIMSLOT?";
    QTest::newRow("poll, flashing tool") << false << true << "AT^SIMSLOT?";
    QTest::newRow("device-mode retry, flashing tool") << true << true << "AT+MGOP=usbnetmod";
}

void TestNetworkPage::readsDropped()
{
    QFETCH(bool, retry);
    QFETCH(bool, allTimers);
    QFETCH(QString, first);
    QVERIFY(start(QJsonObject()));
    QVERIFY(runNetworkLoad(*page));
    if (retry) {
        // The mode cannot be read: the retry runs (and reads the subnet setting after it).
        QVERIFY(sim->control("set refuse AT+MGOP=usbnetmod").startsWith("ok"));
        page->readDeviceMode();
        QVERIFY(page->isRetryingDeviceMode());
        QCOMPARE(sim->control("set refuse "), QString("ok"));
    }

    QSignalSpy ended(page.get(), retry ? &Network::deviceModeRead : &Network::pollRead);
    const int mark = sim->received().size();
    if (retry)
        page->slotReadDeviceMode();
    else
        page->pollTick();
    QVERIFY(retry ? page->isReadingDeviceMode() : page->isPollReading());
    if (allTimers)
        page->stopTimers();
    else
        page->stopPoll();
    QVERIFY(!page->isReadingDeviceMode());
    QVERIFY(!page->isPollReading());
    QVERIFY(!page->isPolling());

    QVERIFY(twoMarkers());
    QCOMPARE(receivedSince(mark), (QStringList{first, "AT", "AT"}));
    QCOMPARE(ended.size(), 0);
    QCOMPARE(page->isRetryingDeviceMode(), retry && !allTimers);
}

// The initial read started anew while its last run is under way (the device re-plugged at
// once): the last run is dropped after its exchange in flight and only the new one ends.
void TestNetworkPage::loadStartedAnew()
{
    QVERIFY(start(QJsonObject()));
    QSignalSpy progress(page.get(), &Network::SetProgressSignal);
    int firstEnded = 0;
    page->loadNetworkData([&firstEnded] { ++firstEnded; });
    QVERIFY(page->isLoading());
    QVERIFY(runNetworkLoad(*page));
    QVERIFY(!page->isLoading());
    QCOMPARE(firstEnded, 0);
    QCOMPARE(progress.size(), 3);
    // The dropped run's first exchange, then the whole of the new one.
    const QStringList loadRead{"AT^SIMSLOT?",
                               "AT^SIMSLOT?",
                               "AT^CPIN?",
                               "AT+MGOP=usbnetmod",
                               "AT^MAPCFG=wwan_subnet_mask",
                               "at+mgop=simmgt",
                               "AT^SYSINFOEX",
                               "at+cpin?",
                               "AT^HCSQ?",
                               "AT+COPS?",
                               "AT^SYSINFOEX",
                               "at+cpin?",
                               "AT^HCSQ?",
                               "at+mgop=mododr",
                               "AT+MGOP=usbnetmod",
                               "AT^MAPCFG=wwan_subnet_mask"};
    QCOMPARE(sim->received(), loadRead);
    QVERIFY(page->isDeviceModeKnown());
    QVERIFY(page->isFollowingSimSettings());
}

// A silent device during the initial read: one time-out, then the rest of the readers see
// their failure without asking, the progress steps all come, and the read ends (the heartbeat
// goes on from its end) with the device-mode retry running.
void TestNetworkPage::loadAfterTimeout()
{
    QVERIFY(start(QJsonObject()));
    QVERIFY(sim->control("fault silent").startsWith("ok"));
    QSignalSpy progress(page.get(), &Network::SetProgressSignal);
    QVERIFY(runNetworkLoad(*page));
    QCOMPARE(sim->received(), QStringList{"AT^SIMSLOT?"});
    QCOMPARE(progress.size(), 3);
    QVERIFY(!page->isDeviceModeKnown());
    QVERIFY(page->isRetryingDeviceMode());
    QVERIFY(shows(host->strip.simStatusLabel(), QStringLiteral("SIM_error")));

    // The retry asks again, and reads the subnet setting with the mode.
    QSignalSpy retried(page.get(), &Network::deviceModeRead);
    page->slotReadDeviceMode();
    QVERIFY(retried.wait(30000));
    QVERIFY(page->isDeviceModeKnown());
    QCOMPARE(sim->received().mid(1),
             (QStringList{"AT+MGOP=usbnetmod", "AT^MAPCFG=wwan_subnet_mask"}));
}

void TestNetworkPage::networkMode_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QString>("refuse");
    QTest::addColumn<int>("startMode"); // the device's mode (mododr value) at start
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("box"); // English source text; empty: no box
    QTest::addColumn<int>("shownIndex");
    QTest::addColumn<QString>("deviceMode");
    QTest::addColumn<QString>("info"); // the information line, in the window's language

    const QString failed = "NetWork Setting Failed";
    for (bool japanese : {false, true}) {
        const char *lang = japanese ? "ja" : "en";
        QTest::addRow("%s: 5G only", lang)
            << japanese << QString() << 0 << 1
            << QStringList{"AT+CFUN=4", "AT+MGOP=mododr,3", "AT+CFUN=1"}
            << "Network Setting Success" << 1 << "3"
            << (japanese ? "ネットワーク設定を 5G に変更しました。" : "Network Settings Are 5G.");
        QTest::addRow("%s: 4G only", lang)
            << japanese << QString() << 0 << 2
            << QStringList{"AT+CFUN=4", "AT+MGOP=mododr,2", "AT+CFUN=1"}
            << "Network Setting Success" << 2 << "2"
            << (japanese ? "ネットワーク設定を 4G に変更しました。" : "Network Settings Are 4G.");
        // The mode's name is a word of the window's language.
        QTest::addRow("%s: auto", lang)
            << japanese << QString() << 3 << 0
            << QStringList{"AT+CFUN=4", "AT+MGOP=mododr,0", "AT+CFUN=1"}
            << "Network Setting Success" << 0 << "0"
            << (japanese ? "ネットワーク設定を自動に変更しました。" : "Network Settings Are auto.");
        // The device refuses the mode: the radio comes back on, the combo shows its mode.
        QTest::addRow("%s: mode refused", lang)
            << japanese << "AT+MGOP=mododr," << 0 << 1
            << QStringList{"AT+CFUN=4", "AT+MGOP=mododr,3", "AT+CFUN=1", "at+mgop=mododr"} << failed
            << 0 << "0" << QString();
        // The mode is set but the radio stays off: the user is told, the combo shows the mode
        // the device now has.
        QTest::addRow("%s: radio-on refused", lang)
            << japanese << "AT+CFUN=1" << 0 << 1
            << QStringList{"AT+CFUN=4", "AT+MGOP=mododr,3", "AT+CFUN=1"}
            << "The network mode was changed.\n" + kRadioStaysOff << 1 << "3"
            << (japanese ? "ネットワーク設定を 5G に変更しました。" : "Network Settings Are 5G.");
        QTest::addRow("%s: mode and radio-on refused", lang)
            << japanese << "AT+MGOP=mododr,|AT+CFUN=1" << 0 << 1
            << QStringList{"AT+CFUN=4", "AT+MGOP=mododr,3", "AT+CFUN=1", "at+mgop=mododr"}
            << failed + "\n" + kRadioStaysOff << 0 << "0" << QString();
        // The radio cannot be switched off: nothing else is sent, the combo shows the mode the
        // device kept.
        QTest::addRow("%s: radio-off refused", lang)
            << japanese << "AT+CFUN=4" << 0 << 1 << QStringList{"AT+CFUN=4"} << failed << 0 << "0"
            << QString();
    }
}

void TestNetworkPage::networkMode()
{
    QFETCH(bool, japanese);
    QFETCH(QString, refuse);
    QFETCH(int, startMode);
    QFETCH(int, choice);
    QFETCH(QStringList, sent);
    QFETCH(QString, box);
    QFETCH(int, shownIndex);
    QFETCH(QString, deviceMode);
    QFETCH(QString, info);
    QVERIFY(start({{"refuse", refuse}, {"networkMode", startMode}}, japanese));
    QVERIFY(runNetworkLoad(*page));
    const int startIndex = startMode == 3 ? 1 : startMode == 2 ? 2 : 0;
    QCOMPARE(shownBackup().NetworkMode, QString::number(startIndex));
    const int mark = sim->received().size();
    prompt->shown.clear();

    QSignalSpy ended(page.get(), &Network::networkModeChangeEnded);
    choose("networkModecomBox", choice);
    // The change runs its steps while the event loop runs, as one operation of the host.
    QVERIFY(page->isChangingMode());
    QCOMPARE(host->operationsRunning, 1);
    QVERIFY(ended.wait(30000));
    QCOMPARE(host->operationsRunning, 0);
    QCOMPARE(host->operationsBegun, 1);

    const QStringList after = receivedSince(mark);
    QCOMPARE(after.mid(0, sent.size()), sent);
    if (box.isEmpty()) {
        QVERIFY(prompt->shown.isEmpty());
    } else {
        QCOMPARE(prompt->shown.size(), 1);
        // Shown in the window's language: the English text only when English is loaded.
        QCOMPARE(prompt->shown.first().text == box, !japanese);
        const bool success = box == QLatin1String("Network Setting Success");
        QCOMPARE(prompt->shown.first().icon,
                 success ? Prompt::Icon::Information : Prompt::Icon::Critical);
    }
    QCOMPARE(child<QComboBox>("networkModecomBox")->currentIndex(), shownIndex);
    QCOMPARE(shownBackup().NetworkMode, QString::number(shownIndex));
    QCOMPARE(sim->control("get networkMode"), "ok " + deviceMode);
    QCOMPARE(host->infoMessages, info.isEmpty() ? QStringList() : QStringList{info});
    if (!info.isEmpty())
        QVERIFY(after.contains("AT^SYSINFOEX")); // the strip follows the new mode
}

void TestNetworkPage::subnetMask_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QMessageBox::StandardButton>("answer"); // to the reboot question
    QTest::addColumn<QStringList>("sent");                   // after Apply; empty: nothing sent
    QTest::addColumn<QStringList>("boxes"); // the boxes shown (English source texts)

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
            << QStringList{"AT^MAPCFG=wwan_subnet_mask,2", "AT+RESET"} << QStringList{question};
        QTest::addRow("%s: static", lang)
            << japanese << dynamic << 2 << "255.255.0.0" << ok
            << QStringList{"AT^MAPCFG=wwan_subnet_mask,3,255.255.0.0", "AT+RESET"}
            << QStringList{question};
        QTest::addRow("%s: static to dynamic", lang)
            << japanese << isStatic << 0 << QString() << ok
            << QStringList{"AT^MAPCFG=wwan_subnet_mask,1", "AT+RESET"} << QStringList{question};
        QTest::addRow("%s: static, not a mask", lang)
            << japanese << dynamic << 2 << "255.0.255.0" << ok << QStringList()
            << QStringList{invalid};
        QTest::addRow("%s: static, half typed", lang)
            << japanese << dynamic << 2 << "255.255." << ok << QStringList()
            << QStringList{invalid};
        QTest::addRow("%s: unchanged", lang)
            << japanese << dynamic << 0 << QString() << ok << QStringList() << QStringList();
        QTest::addRow("%s: static, same mask", lang)
            << japanese << isStatic << 2 << "255.255.255.0" << ok << QStringList() << QStringList();
        // Declined: the device's setting is read back into the controls, nothing is set.
        QTest::addRow("%s: declined", lang)
            << japanese << dynamic << 1 << QString() << QMessageBox::Cancel
            << QStringList{"AT^MAPCFG=wwan_subnet_mask"} << QStringList{question};
        // Refused: no reboot for a change the device did not make; the user is told and the
        // controls show the device's setting again.
        QTest::addRow("%s: refused", lang)
            << japanese << QJsonObject{{"refuse", "AT^MAPCFG=wwan_subnet_mask,"}} << 1 << QString()
            << ok << QStringList{"AT^MAPCFG=wwan_subnet_mask,2", "AT^MAPCFG=wwan_subnet_mask"}
            << QStringList{question, "Subnet Mask Setting Failed"};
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
    QFETCH(QStringList, boxes);
    state.insert("resetDelayMs", 200);
    QVERIFY(start(state, japanese));
    QVERIFY(runNetworkLoad(*page));
    const int mark = sim->received().size();
    prompt->shown.clear();
    prompt->answers << answer;

    choose("subnetMaskcomBox", choice);
    child<QLineEdit>("subMaskIPlineEdit")->setText(mask);
    QVERIFY(child<QPushButton>("subMaskApplyBtn")->isEnabled());
    child<QPushButton>("subMaskApplyBtn")->click();

    QCOMPARE(receivedSince(mark), sent);
    QCOMPARE(prompt->shown.size(), boxes.size());
    for (int i = 0; i < boxes.size(); ++i)
        QCOMPARE(prompt->shown.at(i).text == boxes.at(i), !japanese);
    const bool reset = sent.contains("AT+RESET");
    QCOMPARE(host->command.IsOpen(), !reset);
    if (!reset && !sent.isEmpty()) {
        // The controls show the device's setting again.
        QCOMPARE(child<QComboBox>("subnetMaskcomBox")->currentIndex(), 0);
        QCOMPARE(shownBackup().SubnetMask, QString("0"));
    }
}

// A device-mode read that fails (refused, unanswered, unreadable) says nothing about the subnet
// setting: the controls keep showing the device's setting, Apply waits until both are known
// again, and no reboot is offered for a change the user never made.
void TestNetworkPage::deviceModeUnreadable_data()
{
    QTest::addColumn<QString>("fault"); // control command that makes the next read fail

    QTest::newRow("refused") << "set refuse AT+MGOP=usbnetmod";
    QTest::newRow("no answer") << "fault silent";
    QTest::newRow("garbage") << "fault garbage";
}

void TestNetworkPage::deviceModeUnreadable()
{
    QFETCH(QString, fault);
    QVERIFY(start({{"subnetMode", 3}, {"subnetMask", "255.255.255.0"}}));
    QVERIFY(runNetworkLoad(*page));
    auto *combo = child<QComboBox>("subnetMaskcomBox");
    auto *mask = child<QLineEdit>("subMaskIPlineEdit");
    auto *apply = child<QPushButton>("subMaskApplyBtn");
    QCOMPARE(combo->currentIndex(), 2);
    QVERIFY(apply->isEnabled());

    QVERIFY(sim->control(fault).startsWith("ok"));
    page->readDeviceMode();
    QVERIFY(!page->isDeviceModeKnown());
    QVERIFY(page->isRetryingDeviceMode());
    QCOMPARE(combo->currentIndex(), 2);
    QCOMPARE(mask->text(), QString("255.255.255.0"));
    QVERIFY(!apply->isEnabled());
    // Even a press that reaches the slot sends nothing and asks nothing.
    prompt->answers << QMessageBox::Ok;
    page->on_subMaskApplyBtn_clicked(false);
    QCOMPARE(changingCommands(sim->received()), QStringList());
    QVERIFY(prompt->shown.isEmpty());

    // The retry reads the mode and the subnet setting again; Apply comes back.
    QCOMPARE(sim->control("set refuse "), QString("ok"));
    QCOMPARE(sim->control("fault clear"), QString("ok"));
    const int mark = sim->received().size();
    QSignalSpy retried(page.get(), &Network::deviceModeRead);
    page->slotReadDeviceMode();
    // The retry's reads are queued: the answer lands once the event loop has run.
    QVERIFY(page->isReadingDeviceMode());
    QVERIFY(!page->isDeviceModeKnown());
    QVERIFY(retried.wait(30000));
    QVERIFY(page->isDeviceModeKnown());
    QVERIFY(!page->isRetryingDeviceMode());
    QVERIFY(receivedSince(mark).contains("AT^MAPCFG=wwan_subnet_mask"));
    QCOMPARE(combo->currentIndex(), 2);
    QVERIFY(apply->isEnabled());
    page->on_subMaskApplyBtn_clicked(false);
    QCOMPARE(changingCommands(sim->received()), QStringList());
    QVERIFY(prompt->shown.isEmpty());
}

// What the user types into an address field stays as typed: a value that is no address is
// refused with the field's message, never cut to one that is and then sent.
void TestNetworkPage::typedAddresses_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("command"); // the set command sent, empty: none
    QTest::addColumn<QStringList>("boxes");

    const QString confirm = "Are you sure you want to change the SIM management settings?";
    const QString question =
        "The device will reboot to apply the setting changes.\nAre you sure to change the "
        "setting?";
    QTest::newRow("check address over 255")
        << "checkIPAddressEdit"
        << "300.1.1.1" << QString() << QStringList{"Please enter a valid ip"};
    QTest::newRow("check address with a letter")
        << "checkIPAddressEdit"
        << "8.8.8.8x" << QString() << QStringList{"Please enter a valid ip"};
    QTest::newRow("check address") << "checkIPAddressEdit"
                                   << "1.1.1.1"
                                   << "at+mgop=simmgt,1,enable,3,disable,-100,1.1.1.1,3,1,disable,1"
                                   << QStringList{confirm, "SIM Management Settings Success"};
    QTest::newRow("mask over 255")
        << "subMaskIPlineEdit"
        << "255.255.255.256" << QString() << QStringList{"Please enter a valid subnet mask"};
    QTest::newRow("mask") << "subMaskIPlineEdit"
                          << "255.255.0.0"
                          << "AT^MAPCFG=wwan_subnet_mask,3,255.255.0.0" << QStringList{question};
}

void TestNetworkPage::typedAddresses()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, command);
    QFETCH(QStringList, boxes);
    QVERIFY(start({{"sim2.present", true}, {"resetDelayMs", 200}}));
    QVERIFY(runNetworkLoad(*page));
    const bool checkAddress = field == QLatin1String("checkIPAddressEdit");
    if (checkAddress)
        choose("autoSwitchCB", 0);
    else
        choose("subnetMaskcomBox", 2);
    auto *edit = child<QLineEdit>(qPrintable(field));
    QVERIFY(edit->isEnabled());
    edit->clear();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), typed);
    prompt->shown.clear();
    const int mark = sim->received().size();

    child<QPushButton>(checkAddress ? "SIMApplyBtn" : "subMaskApplyBtn")->click();

    const QStringList sets = changingCommands(receivedSince(mark));
    if (command.isEmpty()) {
        QCOMPARE(sets, QStringList());
        QCOMPARE(edit->text(), typed); // nothing the user typed is lost
    } else {
        QCOMPARE(sets.value(0), command);
    }
    QStringList shown;
    for (const auto &box : prompt->shown)
        shown << box.text;
    QCOMPARE(shown, boxes);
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
    QTest::addColumn<bool>("showsDevice"); // afterwards the controls show the device's values

    const QJsonObject two{{"sim2.present", true}, {"dialup.sim2", true}};
    const QString confirm = "Are you sure you want to change the SIM management settings?";
    for (bool japanese : {false, true}) {
        const char *lang = japanese ? "ja" : "en";
        QTest::addRow("%s: unchanged", lang)
            << japanese << two << 0 << 1 << "8.8.8.8" << QString() << QStringList() << true;
        QTest::addRow("%s: switching on", lang)
            << japanese << two << 0 << 0 << "1.1.1.1"
            << "at+mgop=simmgt,1,enable,3,disable,-100,1.1.1.1,3,1,disable,1"
            << QStringList{confirm, "SIM Management Settings Success"} << true;
        QTest::addRow("%s: primary to SIM2", lang)
            << japanese << two << 1 << 1 << "8.8.8.8"
            << "at+mgop=simmgt,2,disable" << QStringList{confirm, "SIM Management Settings Success"}
            << true;
        QTest::addRow("%s: SIM2 without profile", lang)
            << japanese << QJsonObject{{"sim2.present", true}, {"dialup.sim2", false}} << 1 << 1
            << "8.8.8.8" << QString()
            << QStringList{"The SIM card to be switched currently does not have a profile "
                           "configured. Please ensure that the SIM card slot to be switched has "
                           "a SIM card inserted, then go to the Profile Management page to set "
                           "the profile information for this slot."}
            << true;
        QTest::addRow("%s: half-typed check address", lang)
            << japanese << two << 0 << 0 << "8.8." << QString()
            << QStringList{"Please enter a valid ip"} << false; // kept for the user to correct
        QJsonObject refusing = two;
        refusing.insert("refuse", "at+mgop=simmgt,");
        // Refused: the controls show what the device kept, not the values it refused.
        QTest::addRow("%s: refused", lang)
            << japanese << refusing << 1 << 1 << "8.8.8.8"
            << "at+mgop=simmgt,2,disable" << QStringList{confirm, "SIM Management Settings Failed"}
            << true;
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
    QFETCH(bool, showsDevice);
    QVERIFY(start(state, japanese));
    QVERIFY(runNetworkLoad(*page));
    page->startPoll();
    QVERIFY(page->simSettingsKnown());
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
    QVERIFY(page->simSettingsKnown());
    QCOMPARE(page->showsDeviceSimSettings(), showsDevice);
    if (showsDevice) {
        const QString devicePrimary = sim->control("get simmgt.primary").mid(3);
        QCOMPARE(child<QComboBox>("primarySIMCB")->currentIndex() + 1, devicePrimary.toInt());
    }
}

void TestNetworkPage::backupRoundTrip()
{
    QVERIFY(start({{"sim2.present", true},
                   {"networkMode", 3},
                   {"subnetMode", 3},
                   {"subnetMask", "255.255.0.0"},
                   {"simmgt.autoSwitch", "enable"},
                   {"simmgt.checkIp", "1.1.1.1"}}));
    QVERIFY(runNetworkLoad(*page));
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
    // The restore reads the device first, as a backup does (its preview), and sends only what
    // differs from that.
    NetworkBackup now;
    page->GetNetworkBackup(now);
    QVERIFY(applyBackup(record));
    const QStringList changes{"AT+CFUN=4", "AT+MGOP=mododr,3", "AT+CFUN=1",
                              "AT^MAPCFG=wwan_subnet_mask,3,255.255.0.0",
                              "at+mgop=simmgt,1,enable,3,disable,-100,1.1.1.1,3,1,disable,1"};
    QCOMPARE(changingCommands(sim->received()), changes);
    QCOMPARE(sim->control("get networkMode"), QString("ok 3"));
    QCOMPARE(sim->control("get subnetMask"), QString("ok 255.255.0.0"));
    QCOMPARE(sim->control("get simmgt.checkIp"), QString("ok 1.1.1.1"));
    // The same values once more: the device has them, nothing is sent.
    page->GetNetworkBackup(now);
    QVERIFY(applyBackup(record));
    QCOMPARE(changingCommands(sim->received()), changes);
    QVERIFY(prompt->shown.isEmpty());
    QVERIFY(!page->isRestoring());
}

// A damaged or hostile file: values outside their rule send nothing for their setting.
void TestNetworkPage::restoreRefusesBadValues()
{
    QVERIFY(start({{"sim2.present", true}}));
    QVERIFY(runNetworkLoad(*page));
    NetworkBackup record;
    page->GetNetworkBackup(record);
    record.NetworkMode = "7";
    record.SubnetMask = "2";
    record.SubnetMaskIP = "255.255.255.0\r\nAT+RESET";
    record.SimAutoSwitch = "enable";
    record.CheckIPAddress = "8.8.8.8\r\nAT+CFUN=0";
    QVERIFY(applyBackup(record));
    QCOMPARE(changingCommands(sim->received()), QStringList());
    QCOMPARE(sim->control("get subnetMode"), QString("ok 1"));
    QVERIFY(prompt->shown.isEmpty());
}

// The window in Japanese after the initial read: the whole status strip for five radio
// states, and the Network page.
// The history keeps every reading of the strip, value by value as the device answered it,
// through LTE, NR5G NSA, no service and LTE again while the values move; its CSV says the same.
void TestNetworkPage::signalHistory()
{
    QVERIFY(start({{"networkType", "LTE"}, {"signal.moveMs", 20}, {"signal.rsrp", 50}}));
    page->refreshOperator();
    const QString operatorName = host->strip.operatorNameLabel()->text();
    QVERIFY(!operatorName.isEmpty());
    const QDateTime first = QDateTime::currentDateTimeUtc().addSecs(-1);
    const int readsPerMode = 4;
    // Two of the device's moving values, "ok N ok M"; what the simulator said instead when it
    // did not give both.
    const auto moving = [this] {
        return sim->control("get signal.rssi") + ' ' + sim->control("get signal.sinr");
    };
    const auto given = [](const QString &values) { return values.count("ok ") == 2; };
    // Asks again (up to 30 s: a busy machine can hold the simulator's answer for seconds) until
    // the values are given and differ from `before`; the last values asked.
    const auto waitFor = [&](const QString &before) {
        QString values = moving();
        for (QDeadlineTimer deadline(30000);
             !(given(values) && values != before) && !deadline.hasExpired(); values = moving())
            QTest::qWait(50);
        return values;
    };
    for (const char *mode : {"LTE", "NR5G-NSA", "NOSERVICE", "LTE"}) {
        QCOMPARE(sim->control(QStringLiteral("set networkType %1").arg(mode)), QString("ok"));
        for (int i = 0; i < readsPerMode; ++i) {
            const QString before = waitFor(QString());
            QVERIFY2(given(before), qPrintable(before));
            page->refreshSignalLevel();
            // The next reading after the device's values moved.
            const QString after = waitFor(before);
            QVERIFY2(given(after) && after != before, qPrintable(before + " / " + after));
        }
    }
    QByteArrayList answers;
    for (const QString &line : sim->logLines()) {
        if (line.startsWith("tx\t") && line.contains("^HCSQ:"))
            answers << SimulatorProcess::unescape(line.mid(3).toUtf8());
    }
    QCOMPARE(answers.size(), 4 * readsPerMode);
    const QVector<SignalSample> samples =
        host->history.samples(first, QDateTime::currentDateTimeUtc().addSecs(1));
    QCOMPARE(samples.size(), answers.size());
    QSet<QString> rsrps;
    for (int i = 0; i < samples.size(); ++i) {
        const ExpectedReading expected = expectedFromAnswer(answers.at(i));
        const Answers::SignalReading &r = samples.at(i).reading;
        const QStringList got{cellOf(r.values.lteRssiDbm), cellOf(r.values.lteRsrpDbm),
                              cellOf(r.values.lteRsrqDb),  cellOf(r.values.lteSinrDb),
                              cellOf(r.values.nrRsrpDbm),  cellOf(r.values.nrRsrqDb),
                              cellOf(r.values.nrSinrDb)};
        const QString where =
            QStringLiteral("reading %1: %2").arg(i).arg(QString::fromUtf8(answers.at(i).trimmed()));
        QVERIFY2(QString(Answers::modeName(r.values.mode)) == expected.mode, qPrintable(where));
        QVERIFY2(got == expected.cells, qPrintable(where + " gave " + got.join(',')));
        QCOMPARE(r.level == 0, expected.mode == "no service");
        QCOMPARE(samples.at(i).operatorName, operatorName);
        rsrps << got.at(1);
    }
    QVERIFY2(rsrps.size() > 2, "the values did not move");
    // The strip shows the last reading's level.
    QVERIFY(shows(host->strip.levelLabel(),
                  QStringLiteral("Lenel%1").arg(samples.last().reading.level)));

    // The CSV of the span: the header, then one line per answer with the same values.
    const QList<QByteArray> lines = SignalCsv::document(samples).split('\n');
    QCOMPARE(lines.first(), SignalCsv::header().trimmed() + "\r");
    QCOMPARE(lines.size(), answers.size() + 2); // the last line end leaves an empty part
    for (int i = 0; i < answers.size(); ++i) {
        const QStringList cells = QString::fromUtf8(lines.at(i + 1)).chopped(1).split(',');
        const ExpectedReading expected = expectedFromAnswer(answers.at(i));
        QCOMPARE(cells.size(), 11);
        QCOMPARE(QDateTime::fromString(cells.at(0), Qt::ISODate),
                 samples.at(i).timeUtc.addMSecs(-samples.at(i).timeUtc.time().msec()));
        QVERIFY(cells.at(0).endsWith('Z'));
        QCOMPARE(cells.at(1), expected.mode);
        QCOMPARE(cells.at(2), QString::number(samples.at(i).reading.level));
        QCOMPARE(cells.mid(3, 7), expected.cells);
        QCOMPARE(cells.at(10), operatorName);
    }
}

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
        window->heartbeat().stop();
        window->show();
        runHeartbeatTick(*window);
        runInitialRead(*window);
        QVERIFY(window->heartbeat().isReady());
        const QString path = QString(LINKPANEL_ARTIFACTS_DIR "/%1.png").arg(shot.name);
        if (QLatin1String(shot.name) == QLatin1String("network-ja")) {
            window->setPage(2);
            window->network()->slotRefreshSimSettings();
            QVERIFY(window->grab().save(path));
        } else {
            QVERIFY(window->statusStrip().grab().save(path));
        }
    }
}

QTEST_MAIN(TestNetworkPage)
#include "tst_networkpage.moc"
