// The System page in real widgets: its form and texts, and against the simulated device its
// start-up read in both device modes, the device-mode retry, the refresh, every setting change
// (taken, refused by the device, cancelled, asked for again) and the reboot, in both
// languages; screenshots of the page in Japanese.
#include "pages/system/system.h"
#include "tests/support/pageondevice.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/simulator.h"
#include "tests/support/systemchains.h"
#include "tests/support/testenv.h"
#include "tests/support/testhost.h"

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <memory>

// Each device test goes through start(), which launches the simulator from a JSON object of state
// keys, builds the page on a TestHost and fills the simulator, host and page members that
// cleanup() destroys again. A ScriptedPrompt made fresh in init() stands between the page and its
// message boxes: a test fills its answers before the step that asks and reads its shown list
// afterwards. Tests record sim->received().size() as a mark before acting and compare only what
// was sent after it, filtering with changingCommands() where reads may interleave. StandardButton
// is registered with the meta-type system so data rows can carry the answer given to a prompt.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

// The controls that follow the device's presence, in no particular order.
const QStringList deviceControls = {
    QStringLiteral("radioButtonClassA"),
    QStringLiteral("radioButtonClassB"),
    QStringLiteral("radioButtonUSBModem"),
    QStringLiteral("radioButtonRouter"),
    QStringLiteral("radioButtonAutoInstallEnable"),
    QStringLiteral("radioButtonAutoInstallDisable"),
    QStringLiteral("radioButtonAutoUpdateEnable"),
    QStringLiteral("radioButtonAutoUpdateDisable"),
    QStringLiteral("pushButtonFWUpdate_Local"),
    QStringLiteral("pushButtonFWUpdate"),
    QStringLiteral("pushButtonReset"),
    QStringLiteral("pushButtonRestore"),
    QStringLiteral("pushButtonCompare"),
    QStringLiteral("pushButtonHistory"),
    QStringLiteral("pushButtonBackup"),
    QStringLiteral("pushButtonProfileSetting"),
    QStringLiteral("radioButtonBridgeModeEnable"),
    QStringLiteral("radioButtonBridgeDisable"),
};

// The text a button shows or a group box carries as its title.
QString shownText(const QWidget *widget)
{
    // A button's label is taken first; only widgets that are not buttons are tried as group boxes,
    // and any other kind yields an empty string, so a formTexts row naming a widget of the wrong
    // kind cannot match its non-empty text.
    if (auto button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (auto box = qobject_cast<const QGroupBox *>(widget))
        return box->title();
    return QString();
}

// The title of the nearest group box around widget, or "" when there is none.
QString groupTitle(const QWidget *widget)
{
    // The walk starts at the parent, not the widget itself, so asking about a group box gives the
    // title of an outer box; the group box rows pass "" as their group and skip this check.
    for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (auto box = qobject_cast<QGroupBox *>(w))
            return box->title();
    }
    // Reached when the walk climbs past the top-level widget without meeting any group box.
    return QString();
}

// Marks every text of the "System" context so that a test can see it went through it.
class MarkingTranslator : public QTranslator
{
public:
    // Only the "System" context is answered, by wrapping the source in brackets: "Reset" comes
    // back as "[Reset]". The empty result for every other context means no translation here, so
    // texts looked up under other contexts keep their source text.
    QString translate(const char *context, const char *sourceText, const char * = nullptr,
                      int = -1) const override
    {
        if (qstrcmp(context, "System") != 0)
            return QString();
        return QStringLiteral("[%1]").arg(QString::fromUtf8(sourceText));
    }
    // Without a loaded file a translator counts as empty by default; overriding this keeps the
    // marking translator counted as holding texts once it is installed.
    bool isEmpty() const override { return false; }
};

// Commands that change the device; none may go out unless the user asked for it.
const QStringList kChanging{"AT+MGOP=AUTOINS,",
                            "AT+MGOP=AUTOUPD,",
                            "AT+MGOP=TEMPCLASS,",
                            "AT+MGOP=BRIDGEMOD,",
                            "AT+MGOP=USBNETMOD,",
                            "AT+MGOP=PROFILE,",
                            "AT+RESET"};

// Matching is case-insensitive by upper-casing each command against the upper-case prefixes, so
// "at+mgop=autoupd,0" counts while the bare read "at+mgop=autoupd" does not, as it lacks the
// comma. No prefix in kChanging starts another, so each command is added at most once, in the
// order it was received.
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

// A text of the page as the window's language shows it.
QString shown(const char *source)
{
    // The lookup runs through every installed translator, so with the Japanese catalogue installed
    // it yields the Japanese text and with none it gives back the source itself; the tests compare
    // boxes and reports against this rather than fixed strings, which lets one row serve both
    // languages.
    return QCoreApplication::translate("System", source);
}

// Used twice: passed through shown() to get the expected box text, and compared raw against a
// row's box sources to tell the reboot question from the result boxes.
const char *const kRebootQuestion =
    "The device will reboot to apply the setting changes.\nAre you sure to change the setting?";

} // namespace

// A Qt Test object whose private slots QTEST_MAIN runs in declaration order, each _data slot
// feeding rows to the test of the same name; init and cleanup wrap every row, so each row starts
// with a fresh prompt and leaves no page, host or simulator behind, while initTestCase runs once
// before all of them.
class TestSystemPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formTexts_data();
    void formTexts();
    void textsFollowLanguage_data();
    void textsFollowLanguage();
    void enableControls_data();
    void enableControls();
    void localUpdateOnlyAfterDisable();

    // From here on the tests run against the simulated device that start() launches; the tests
    // above build the page on a bare TestHost only.
    void startupRead_data();
    void startupRead();
    void versionRead_data();
    void versionRead();
    void deviceModeRetryGivesUp();
    void deviceModeRetryFindsTheDevice();
    void refresh_data();
    void refresh();
    void silentDevice_data();
    void silentDevice();
    void droppedRead_data();
    void droppedRead();
    void changeDuringRefresh();
    void settingChange_data();
    void settingChange();
    void checkedButtonSendsNothing_data();
    void checkedButtonSendsNothing();
    void reset_data();
    void reset();
    void screenshots();

private:
    // Starts the device with these keys (settings that reboot it do not, unless the keys say
    // so), builds the page in the language and opens the port.
    bool start(const QJsonObject &state, bool japanese = false);
    // Finds a named descendant of the page built by start(); the result is null when no page is
    // built or when no child of type T carries that name, and the tests that must guard against
    // that wrap it in QVERIFY2 with the name as message.
    template <typename T> T *child(const QString &name) const
    {
        return systemPage->findChild<T *>(name);
    }
    QString checkedOf(const char *first, const char *second) const;
    // Commands the simulator received after the first mark of them; mark is taken as
    // sim->received().size() just before the step under test, so everything the start-up read sent
    // drops out of the comparison.
    QStringList sentSince(int mark) const { return sim->received().mid(mark); }

    // Shared by all rows: initTestCase checks it and sets its clock scale once, and init clears
    // its run log before each row.
    TestEnvironment env;
    // Built by start() and reset in cleanup() after the page and host that talk to it.
    std::unique_ptr<SimulatorProcess> sim;
    // The host the page is built on; tests read its logged info messages and the state of its
    // command port.
    std::unique_ptr<TestHost> deviceHost;
    std::unique_ptr<System> systemPage;
    // Recreated in init() for every row, so answers queued by one row never reach the next.
    std::unique_ptr<ScriptedPrompt> prompt;
    // Loaded once in initTestCase and handed to start() for the Japanese rows; cleanup() removes
    // it from the application after every row, which simply returns false when it was never
    // installed.
    QTranslator japaneseTranslator;
};

void TestSystemPage::initTestCase()
{
    // Every later test depends on the environment, and a failure in initTestCase stops Qt Test
    // from running any test function.
    QVERIFY(env.isValid());
    env.setClockScale(0.1); // exchanges keep 300 ms to answer, also under the sanitizers
    // LINKPANEL_BIN_DIR is pasted into the literal at build time; the Japanese rows and the
    // screenshots need this catalogue, so a failed load stops the whole run here.
    QVERIFY(japaneseTranslator.load(QStringLiteral(LINKPANEL_BIN_DIR "/Japanese.qm")));
}

void TestSystemPage::init()
{
    // Each row's run log starts empty, so startupRead's check that the password stays out of the
    // log looks only at that row's own exchanges.
    env.clearRunLog();
    prompt = std::make_unique<ScriptedPrompt>();
}

void TestSystemPage::cleanup()
{
    // Torn down page first, then host, then simulator, so the page never outlives the host it was
    // built on; resetting empty pointers after a test that built its page on a local host does
    // nothing.
    systemPage.reset();
    deviceHost.reset();
    sim.reset();
    prompt.reset();
    qApp->removeTranslator(&japaneseTranslator);
}

bool TestSystemPage::start(const QJsonObject &state, bool japanese)
{
    // The rows' objects are copied, not changed. A row that sets rebootOnSettings keeps its own
    // value and every other gets false: for example {"tempClass":"b"} becomes
    // {"tempClass":"b","rebootOnSettings":false}, which keeps the port up for the checks made
    // after a setting change.
    QJsonObject keys = state;
    if (!keys.contains("rebootOnSettings"))
        keys.insert("rebootOnSettings", false);
    // The translator pointer is null for English; the three unique_ptr members are passed as
    // lvalues, so the helper fills them in place for the test and for cleanup().
    return startPageOnDevice(keys, japanese ? &japaneseTranslator : nullptr, sim, deviceHost,
                             systemPage);
}

// The object name of the checked one of two radio buttons, "" when neither or both are.
QString TestSystemPage::checkedOf(const char *first, const char *second) const
{
    const bool a = child<QRadioButton>(QLatin1String(first))->isChecked();
    const bool b = child<QRadioButton>(QLatin1String(second))->isChecked();
    // Equal flags cover both neither checked, as for the bridge pair in the USB modem rows whose
    // expected entry is "", and both checked.
    if (a == b)
        return QString();
    // Example: with radioButtonClassB checked and radioButtonClassA not,
    // checkedOf("radioButtonClassA", "radioButtonClassB") returns "radioButtonClassB".
    return QLatin1String(a ? first : second);
}

void TestSystemPage::formTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("group"); // title of the group it sits in; "" for the groups

    // Each row carries the object name, the English text the widget must show with no translator
    // installed, and the title of the box it sits in.
    const auto row = [](const char *tag, const char *name, const char *text, const char *group) {
        QTest::newRow(tag) << QString::fromUtf8(name) << QString::fromUtf8(text)
                           << QString::fromUtf8(group);
    };
    // The temperature group's title ends in a blank that the form keeps, so the Class rows must
    // name their group with that same trailing blank to match groupTitle().
    const char *temperature = "High Temperature Threshold ";

    row("group Auto Install", "groupBoxAutoInstall", "Auto Install", "");
    row("auto install Enable", "radioButtonAutoInstallEnable", "Enable", "Auto Install");
    row("auto install Disable", "radioButtonAutoInstallDisable", "Disable", "Auto Install");

    row("group Device Mode", "groupBoxDeviceMode", "Device Mode", "");
    row("USB Modem", "radioButtonUSBModem", "USB Modem", "Device Mode");
    row("Router", "radioButtonRouter", "Router", "Device Mode");

    row("temperature title keeps its trailing blank", "groupBoxTempThreshold", temperature, "");
    // The parentheses and the degree sign are the full-width characters the form holds, and
    // QCOMPARE checks them code point for code point.
    row("Class A with full-width parentheses", "radioButtonClassA", "Class A（75℃）", temperature);
    row("Class B with full-width parentheses", "radioButtonClassB", "Class B（60℃）", temperature);

    row("group Bridge Mode", "groupBoxBridgeMode", "Bridge Mode", "");
    row("bridge Enable", "radioButtonBridgeModeEnable", "Enable", "Bridge Mode");
    row("bridge Disable", "radioButtonBridgeDisable", "Disable", "Bridge Mode");

    row("group FW Update", "groupBoxFWUpdate", "FW Update", "");
    row("auto update Enable", "radioButtonAutoUpdateEnable", "Auto Update Enable", "FW Update");
    row("auto update Disable", "radioButtonAutoUpdateDisable", "Auto Update Disable", "FW Update");
    row("FOTA update", "pushButtonFWUpdate", "FW Update (FOTA)", "FW Update");
    row("local update", "pushButtonFWUpdate_Local", "FW Update (Local)", "FW Update");
    row("profile", "pushButtonProfileSetting", "Profile Setting", "FW Update");

    row("settings title keeps its trailing blank", "groupBoxDeviceSettings", "Device Settings ",
        "");
    row("Backup", "pushButtonBackup", "Backup", "Device Settings ");
    row("Restore", "pushButtonRestore", "Restore", "Device Settings ");
    // Compare and Backup History end in the single ellipsis character, while the support bundle
    // text below ends in three full stops; each must match exactly.
    row("Compare", "pushButtonCompare", "Compare…", "Device Settings ");
    row("History", "pushButtonHistory", "Backup History…", "Device Settings ");
    // This button sits in Device Settings but is not among deviceControls, so enableControls and
    // localUpdateOnlyAfterDisable leave its state unchecked.
    row("support bundle", "pushButtonSupportBundle", "Save Support Bundle...", "Device Settings ");

    row("group Device Control", "groupBoxDeviceControl", "Device Control", "");
    row("Reset", "pushButtonReset", "Reset", "Device Control");
}

void TestSystemPage::formTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, group);

    // Built with no device and no start(): only the form's own texts are read, and cleanup() has
    // removed the Japanese catalogue after any earlier row, so the English sources show.
    TestHost host;
    System page(host);
    auto widget = page.findChild<QWidget *>(name);
    // A missing object name fails with that name as the message rather than crashing on a null
    // widget.
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(shownText(widget), text);
    // The group box rows carry an empty group, so the enclosing title is checked only for the
    // controls inside them.
    if (!group.isEmpty())
        QCOMPARE(groupTitle(widget), group);
}

void TestSystemPage::textsFollowLanguage_data()
{
    // Reuses the formTexts rows; only the name and text columns are fetched below, and the group
    // column goes unread.
    formTexts_data();
}

// A language switch re-applies every text, looked up in the page's own context.
void TestSystemPage::textsFollowLanguage()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    TestHost host;
    System page(host);
    MarkingTranslator translator;
    // Installed before updateUiLanguage so that the re-applied texts pass through it; the text is
    // captured before removal, and removal comes before the comparison, so a failing QCOMPARE,
    // which returns from the function at once, cannot leave the translator installed for later
    // rows.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    page.updateUiLanguage();
    const QString shown = shownText(page.findChild<QWidget *>(name));
    QCoreApplication::removeTranslator(&translator);

    // Example: the Reset button must read "[Reset]"; a text still reading "Reset" was not looked
    // up again, and one looked up under another context would come back without the brackets.
    QCOMPARE(shown, QStringLiteral("[%1]").arg(text));
}

void TestSystemPage::enableControls_data()
{
    QTest::addColumn<bool>("on");

    // The row tags state the count of deviceControls, which holds eighteen names.
    QTest::newRow("device gone disables all eighteen") << false;
    QTest::newRow("device read enables all eighteen") << true;
}

void TestSystemPage::enableControls()
{
    QFETCH(bool, on);

    TestHost host;
    System page(host);
    // Every control is first put in the opposite state, so the call under test has to change each
    // of them for the loop to pass.
    page.EnableControls(!on);
    auto version = page.findChild<QLabel *>(QStringLiteral("labelVersion"));
    QVERIFY(version);
    // A version text is planted so the call can be seen to clear it; both rows expect the label
    // blank afterwards, so enabling clears it as well as disabling.
    version->setText(QStringLiteral("v1.2.3"));

    page.EnableControls(on);

    for (const QString &name : deviceControls) {
        auto widget = page.findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        QVERIFY2(widget->isEnabled() == on, qPrintable(name));
    }
    QCOMPARE(version->text(), QString());
}

// The recovery case: only the download port is listed, so a local update is all there is.
void TestSystemPage::localUpdateOnlyAfterDisable()
{
    TestHost host;
    System page(host);
    // Starts from everything disabled, the state with no device, so the call has to enable the one
    // button itself.
    page.EnableControls(false);
    page.enableLocalUpdateOnly();

    for (const QString &name : deviceControls) {
        auto widget = page.findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        // Exactly one name, pushButtonFWUpdate_Local, must come out enabled; the other seventeen
        // stay disabled.
        QVERIFY2(widget->isEnabled() == (name == QLatin1String("pushButtonFWUpdate_Local")),
                 qPrintable(name));
    }
}

void TestSystemPage::startupRead_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<bool>("japanese");
    // commandOrderProblem is given the expected order and the absent list and yields an empty
    // string on success.
    QTest::addColumn<QStringList>("expected"); // in this order, among the commands sent
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<bool>("modem");
    // The checked button of each pair: auto install, auto update, class, bridge, mode.
    QTest::addColumn<QStringList>("checked");

    // The router read never asks autoins or profile, so those two form the absent list of the
    // router rows.
    const QStringList routerRead{"ati", "AT+MGOP=usbnetmod", "at+mgop=autoupd", "at+mgop=tempclass",
                                 "at+mgop=bridgemod"};
    // The USB modem read adds autoins and profile between the mode read and autoupd and never asks
    // bridgemod, which is the modem rows' absent list.
    const QStringList modemRead{"ati",
                                "AT+MGOP=usbnetmod",
                                "at+mgop=autoins",
                                "at+mgop=profile",
                                "at+mgop=autoupd",
                                "at+mgop=tempclass"};
    // The two base rows run in English and in Japanese, with tags such as "ja: router"; the last
    // two rows run in English only.
    for (bool japanese : {false, true}) {
        const char *lang = japanese ? "ja" : "en";
        // An empty state uses the simulator's own defaults, and the checked column gives what the
        // page shows for them; auto install shows Disable in router mode whatever the device
        // holds.
        QTest::addRow("%s: router", lang)
            << QJsonObject() << japanese << routerRead
            << QStringList{"at+mgop=autoins", "at+mgop=profile"} << false
            << QStringList{"radioButtonAutoInstallDisable", "radioButtonAutoUpdateEnable",
                           "radioButtonClassA", "radioButtonBridgeDisable", "radioButtonRouter"};
        // The password of the profile is read in the clear but logged masked (checked below).
        QTest::addRow("%s: USB modem", lang)
            << QJsonObject{{"deviceMode", "modem"},
                           {"autoInstall", false},
                           {"autoUpdate", false},
                           {"tempClass", "b"},
                           {"apn.password", "Pw0rd-Secret"}}
            << japanese << modemRead << QStringList{"at+mgop=bridgemod"} << true
            << QStringList{"radioButtonAutoInstallDisable", "radioButtonAutoUpdateDisable",
                           "radioButtonClassB", "", "radioButtonUSBModem"};
    }
    // Nothing is required absent here; the lock on the mode pair shows in the enabled checks
    // further down, not in the commands.
    QTest::newRow("router bridging: the mode is locked")
        << QJsonObject{{"bridgeMode", true}} << false << routerRead << QStringList() << false
        << QStringList{"radioButtonAutoInstallDisable", "radioButtonAutoUpdateEnable",
                       "radioButtonClassA", "radioButtonBridgeModeEnable", "radioButtonRouter"};
    QTest::newRow("USB modem installing")
        << QJsonObject{{"deviceMode", "modem"}, {"autoInstall", true}} << false << modemRead
        << QStringList() << true
        << QStringList{"radioButtonAutoInstallEnable", "radioButtonAutoUpdateEnable",
                       "radioButtonClassA", "", "radioButtonUSBModem"};
}

void TestSystemPage::startupRead()
{
    QFETCH(QJsonObject, state);
    QFETCH(bool, japanese);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    QFETCH(bool, modem);
    QFETCH(QStringList, checked);
    QVERIFY(start(state, japanese));
    int progress = 0;
    // The progress signal is counted without looking at its arguments; a full start-up read emits
    // three and none before the event loop runs.
    connect(systemPage.get(), &System::SetProgressSignal, this, [&] { ++progress; });
    QSignalSpy ended(systemPage.get(), &System::readEnded);
    // The counter lives in a shared pointer captured by value, so it stays valid however long the
    // page keeps the callback.
    auto done = std::make_shared<int>(0);

    // The call returns with its reads queued: the answers land as the event loop runs.
    systemPage->InitSystemPara([done] { ++*done; });
    // Right after the call nothing is answered yet: no progress, no revision, and the page reports
    // a read in progress.
    QVERIFY(systemPage->isReading());
    QCOMPARE(progress, 0);
    QCOMPARE(systemPage->identity().revision, QString());
    // QSignalSpy::wait runs the event loop until readEnded arrives or its default limit of five
    // seconds passes.
    QVERIFY(ended.wait());
    QCOMPARE(*done, 1);
    QCOMPARE(ended.size(), 1);
    QVERIFY(!systemPage->isReading());

    // An empty result is the pass; any other text describes the order problem and QCOMPARE prints
    // it on failure.
    QCOMPARE(commandOrderProblem(sim->received(), expected, absent), QString());
    // Three progress steps for a complete read, against the single step when the mode read fails
    // in deviceModeRetryGivesUp and silentDevice.
    QCOMPARE(progress, 3);
    QCOMPARE(systemPage->isModemMode(), modem);
    QCOMPARE(systemPage->isRouterMode(), !modem);
    // A finished start-up read leaves the periodic refresh running and no mode retry pending.
    QVERIFY(systemPage->isRefreshing());
    QVERIFY(!systemPage->isRetryingDeviceMode());
    // The version is the revision's three parts written with two digits each, so v1.1.0 gives
    // 01.01.00.
    QCOMPARE(systemPage->identity().revision, QStringLiteral("v1.1.0"));
    QCOMPARE(systemPage->identity().version, QStringLiteral("01.01.00"));
    QCOMPARE(systemPage->identity().imei, QStringLiteral("356789012345675"));

    const QStringList shownChecked{
        checkedOf("radioButtonAutoInstallEnable", "radioButtonAutoInstallDisable"),
        checkedOf("radioButtonAutoUpdateEnable", "radioButtonAutoUpdateDisable"),
        checkedOf("radioButtonClassA", "radioButtonClassB"),
        checkedOf("radioButtonBridgeModeEnable", "radioButtonBridgeDisable"),
        checkedOf("radioButtonRouter", "radioButtonUSBModem")};
    QCOMPARE(shownChecked, checked);

    // The controls that belong to one mode only.
    const bool bridging = state.value("bridgeMode").toBool();
    QCOMPARE(child<QWidget>("radioButtonAutoInstallEnable")->isEnabled(), modem);
    QCOMPARE(child<QWidget>("radioButtonAutoInstallDisable")->isEnabled(), modem);
    QCOMPARE(child<QWidget>("pushButtonFWUpdate")->isEnabled(), modem);
    QCOMPARE(child<QWidget>("pushButtonProfileSetting")->isEnabled(), modem);
    QCOMPARE(child<QWidget>("radioButtonBridgeModeEnable")->isEnabled(), !modem);
    QCOMPARE(child<QWidget>("radioButtonBridgeDisable")->isEnabled(), !modem);
    // Bridging disables both mode buttons; in every other row they stay enabled whichever mode is
    // active.
    QCOMPARE(child<QWidget>("radioButtonRouter")->isEnabled(), !bridging);
    QCOMPARE(child<QWidget>("radioButtonUSBModem")->isEnabled(), !bridging);
    QVERIFY(child<QWidget>("radioButtonAutoUpdateEnable")->isEnabled());
    QVERIFY(child<QWidget>("pushButtonReset")->isEnabled());

    if (modem) {
        // The profile keeps the device's raw answer text, leading CR LF included; a router read
        // never asks it, so it stays empty.
        QVERIFY2(systemPage->profile().startsWith("\r\n+MGOP: profile,1,internet,"),
                 qPrintable(systemPage->profile()));
    } else {
        QCOMPARE(systemPage->profile(), QString());
    }
    const QString secret = state.value("apn.password").toString();
    // Only the row that sets apn.password checks this: the raw profile must hold the secret, while
    // the run log must hold the masked answer and never the secret itself.
    if (!secret.isEmpty()) {
        QVERIFY(systemPage->profile().contains(secret));
        QVERIFY(env.runLog().text().contains(
            "+MGOP: profile,1,internet,internet.example.jp,****,****,"));
        QVERIFY(!env.runLog().text().contains(secret));
    }

    // A minute of refreshes changes nothing on the device either.
    for (int tick = 0; tick < 12; ++tick)
        QVERIFY(runSystemRefresh(*systemPage));
    // Reads alone may go out during start-up and refresh; any command with a changing prefix fails
    // here.
    QCOMPARE(changingCommands(sim->received()), QStringList());
    QVERIFY(prompt->shown.isEmpty());
}

void TestSystemPage::versionRead_data()
{
    // The fault strings hold backslash escapes as literal text, handed unchanged to the
    // simulator's "fault raw" control.
    QTest::addColumn<QString>("fault"); // the device's answer to ati, as a raw fault; "" none
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QString>("version");

    // Example: v1.0.1 gives version 01.00.01 and v10.2.33 gives 10.02.33, each part padded to two
    // digits.
    QTest::newRow("the program's own style") << QString() << "v1.0.1" << true << "v1.0.1"
                                             << "01.00.01";
    QTest::newRow("two-digit parts") << QString() << "v10.2.33" << true << "v10.2.33"
                                     << "10.02.33";
    // Without its markers the answer is no version: the page keeps what it had.
    QTest::newRow("no markers")
        << "\\r\\nManufacturer: VARL\\r\\nModel: KTR-70HB\\r\\n\\r\\nOK\\r\\n"
        << "v1.0.1" << false << ""
        << "";
    QTest::newRow("refused") << "\\r\\n+CME ERROR: operation not allowed\\r\\n"
                             << "v1.0.1" << false << ""
                             << "";
}

void TestSystemPage::versionRead()
{
    QFETCH(QString, fault);
    QFETCH(QString, firmware);
    QFETCH(bool, read);
    QFETCH(QString, revision);
    QFETCH(QString, version);
    // With an empty fault column the simulator answers ati normally; otherwise it is told to give
    // the raw text of the row instead.
    QVERIFY(start({{"firmware", firmware}}));
    if (!fault.isEmpty())
        QCOMPARE(sim->control("fault raw " + fault), QStringLiteral("ok"));

    QVERIFY(runSystemRead(*systemPage));
    QCOMPARE(systemPage->identity().revision, revision);
    QCOMPARE(systemPage->identity().version, version);
    // The label shows the revision, which stays blank in the rows where the answer yields no
    // version, as the page starts with none.
    QCOMPARE(child<QLabel>("labelVersion")->text(), revision);
    // The IMEI is expected only in the rows where the version was read; a refused or unmarked ati
    // answer leaves it empty.
    QCOMPARE(systemPage->identity().imei, read ? QStringLiteral("356789012345675") : QString());
}

// The device cannot tell its mode: the page retries every 100 ms and gives up with a box after
// 120 failed tries, asking nothing more until the next start-up read.
void TestSystemPage::deviceModeRetryGivesUp()
{
    // The simulator refuses the mode read from the start, so the start-up read stops at the device
    // mode.
    QVERIFY(start({{"refuse", "AT+MGOP=usbnetmod"}}));
    int progress = 0;
    connect(systemPage.get(), &System::SetProgressSignal, this, [&] { ++progress; });

    // A single progress step: the read went no further than the mode, never reached tempclass, and
    // started no refresh.
    QVERIFY(runSystemRead(*systemPage));
    QCOMPARE(progress, 1);
    QVERIFY(systemPage->isRetryingDeviceMode());
    // The timer at index 1 of the page's start-up timers must have the 100 ms spacing between
    // tries.
    QCOMPARE(systemPage->initialReadTimers()[1]->interval(), 100);
    QVERIFY(!systemPage->isRefreshing());
    QCOMPARE(sim->received().filter("at+mgop=tempclass"), QStringList());

    QVERIFY(runDeviceModeRetry(*systemPage));
    QCOMPARE(systemPage->deviceModeTries(), 1);
    QVERIFY(systemPage->isRetryingDeviceMode());
    QVERIFY(prompt->shown.isEmpty());

    // Up to the 120th failed try the retry goes on without a word; the next one gives up.
    for (int i = 0; i < 200 && systemPage->deviceModeTries() < 120; ++i)
        QVERIFY(runDeviceModeRetry(*systemPage));
    QCOMPARE(systemPage->deviceModeTries(), 120);
    QVERIFY(systemPage->isRetryingDeviceMode());
    QVERIFY(prompt->shown.isEmpty());
    QVERIFY(runDeviceModeRetry(*systemPage));
    QVERIFY(!systemPage->isRetryingDeviceMode());
    QCOMPARE(prompt->shown.size(), 1);
    // The give-up box has an Information icon and an empty title, unlike the setting boxes whose
    // title is a single blank.
    QCOMPARE(prompt->shown.first().icon, Prompt::Icon::Information);
    QCOMPARE(prompt->shown.first().title, QString());
    QCOMPARE(prompt->shown.first().text,
             shown("Failed to query the DeviceMode parameter of the device. Please check the "
                   "device status."));

    // The device went away while retrying: the heartbeat stops the retry.
    QVERIFY(runSystemRead(*systemPage));
    QVERIFY(systemPage->isRetryingDeviceMode());
    QVERIFY(runDeviceModeRetry(*systemPage));
    // The call ends the retry and sets its count back to 0, so a later start-up read retries from
    // the beginning.
    systemPage->stopRetries();
    QVERIFY(!systemPage->isRetryingDeviceMode());
    QCOMPARE(systemPage->deviceModeTries(), 0);
}

void TestSystemPage::deviceModeRetryFindsTheDevice()
{
    QVERIFY(start({{"refuse", "AT+MGOP=usbnetmod"}, {"deviceMode", "modem"}}));
    // The controls start disabled, so the read that finds the mode has to enable Reset and Profile
    // Setting itself.
    systemPage->EnableControls(false);
    QVERIFY(runSystemRead(*systemPage));
    QVERIFY(systemPage->isRetryingDeviceMode());
    QVERIFY(runDeviceModeRetry(*systemPage));
    QCOMPARE(systemPage->deviceModeTries(), 1);

    // From here the mode read is answered, as the checks after the wait show.
    QCOMPARE(sim->control("set refuse "), QStringLiteral("ok"));
    const int mark = sim->received().size();
    // The try returns with its reads queued; a try or a refresh tick meanwhile does nothing.
    systemPage->retryDeviceModeRead();
    QVERIFY(systemPage->isReading());
    systemPage->retryDeviceModeRead();
    systemPage->slotRefreshPara();
    // waitForSystemReads must return true for the page's reads to count as finished.
    QVERIFY(waitForSystemReads(*systemPage));

    QVERIFY(!systemPage->isRetryingDeviceMode());
    QCOMPARE(systemPage->deviceModeTries(), 0);
    QVERIFY(systemPage->isRefreshing());
    QVERIFY(systemPage->isModemMode());
    // The mode found, the page is read again as at start-up, once.
    const QStringList modeRead{"AT+MGOP=usbnetmod", "at+mgop=autoins", "at+mgop=profile",
                               "at+mgop=autoupd"};
    // The trace: the successful retry's mode read with its follow-ups, then one full start-up read
    // with ati first and tempclass last; the second try and the refresh tick added nothing to it.
    QCOMPARE(sentSince(mark),
             modeRead + QStringList{"ati"} + modeRead + QStringList{"at+mgop=tempclass"});
    QCOMPARE(systemPage->identity().revision, QStringLiteral("v1.1.0"));
    QVERIFY(child<QWidget>("pushButtonReset")->isEnabled());
    QVERIFY(child<QWidget>("pushButtonProfileSetting")->isEnabled());
    QVERIFY(child<QRadioButton>("radioButtonUSBModem")->isChecked());
    QVERIFY(prompt->shown.isEmpty());
}

void TestSystemPage::refresh_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<bool>("installShown"); // the auto install buttons follow the device

    // A router tick asks only autoupd; a USB modem tick asks autoupd and then autoins.
    QTest::newRow("router: auto update") << "router" << QStringList{"at+mgop=autoupd"} << false;
    QTest::newRow("USB modem: auto update and auto install")
        << "modem" << QStringList{"at+mgop=autoupd", "at+mgop=autoins"} << true;
}

// The 5-second refresh shows what the device holds now, changed by other means.
void TestSystemPage::refresh()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, sent);
    QFETCH(bool, installShown);
    // Both flags start on, so the tick has two values to turn off.
    QVERIFY(start({{"deviceMode", mode}, {"autoUpdate", true}, {"autoInstall", true}}));
    QVERIFY(runSystemRead(*systemPage));
    QVERIFY(child<QRadioButton>("radioButtonAutoUpdateEnable")->isChecked());
    // Changed on the simulator alone, so the page can only learn of it by reading.
    QCOMPARE(sim->control("set autoUpdate false"), QStringLiteral("ok"));
    QCOMPARE(sim->control("set autoInstall false"), QStringLiteral("ok"));
    const int mark = sim->received().size();
    QSignalSpy ended(systemPage.get(), &System::readEnded);

    // The tick returns with its reads queued (the page still shows the last values); a tick
    // meanwhile does nothing.
    systemPage->slotRefreshPara();
    QVERIFY(systemPage->isReading());
    QVERIFY(child<QRadioButton>("radioButtonAutoUpdateEnable")->isChecked());
    systemPage->slotRefreshPara();
    QVERIFY(ended.wait());

    // Two ticks were asked for, but only one read ended.
    QCOMPARE(ended.size(), 1);
    QCOMPARE(sentSince(mark), sent);
    QVERIFY(child<QRadioButton>("radioButtonAutoUpdateDisable")->isChecked());
    QVERIFY(!systemPage->isAutoUpdateOn());
    // In router mode the auto install group shows Disable whatever the device says.
    QVERIFY(child<QRadioButton>("radioButtonAutoInstallDisable")->isChecked());
    // The Disable button is enabled only in USB modem mode; in router mode it is checked but
    // disabled.
    QCOMPARE(child<QWidget>("radioButtonAutoInstallDisable")->isEnabled(), installShown);
}

void TestSystemPage::silentDevice_data()
{
    QTest::addColumn<bool>("startupRead"); // else a refresh tick
    QTest::addColumn<QStringList>("sent");

    // The version unanswered: nothing more is asked, the device mode counts as not read.
    QTest::newRow("start-up read") << true << QStringList{"ati"};
    // A refresh sends its first question, autoupd, and nothing after it.
    QTest::newRow("refresh") << false << QStringList{"at+mgop=autoupd"};
}

// A device that leaves a question unanswered costs one time-out: the rest of that read writes
// nothing and its readers see the failure; the next read asks again.
void TestSystemPage::silentDevice()
{
    QFETCH(bool, startupRead);
    QFETCH(QStringList, sent);
    QVERIFY(start({{"deviceMode", "modem"}, {"autoUpdate", true}}));
    // The refresh row first completes a normal read, then turns auto update off on the device, so
    // a tick that got an answer would show Disable.
    if (!startupRead) {
        QVERIFY(runSystemRead(*systemPage));
        QVERIFY(child<QRadioButton>("radioButtonAutoUpdateEnable")->isChecked());
        QCOMPARE(sim->control("set autoUpdate false"), QStringLiteral("ok"));
    }
    int progress = 0;
    connect(systemPage.get(), &System::SetProgressSignal, this, [&] { ++progress; });
    auto done = std::make_shared<int>(0);
    // The silent fault is set after any earlier read, so only the read under test meets it.
    QCOMPARE(sim->control("fault silent"), QStringLiteral("ok"));
    const int mark = sim->received().size();

    if (startupRead)
        systemPage->InitSystemPara([done] { ++*done; });
    else
        systemPage->slotRefreshPara();
    // The reads end on their time-out rather than on an answer; the wait must still report
    // success.
    QVERIFY(waitForSystemReads(*systemPage));

    QCOMPARE(sentSince(mark), sent);
    // The time-out does not close the command port.
    QVERIFY(deviceHost->command.IsOpen());
    if (startupRead) {
        QCOMPARE(*done, 1);
        // One progress step, no revision and no modem mode: the start-up read stopped at its first
        // question and left the mode unread, so the retry is pending and no refresh runs.
        QCOMPARE(progress, 1);
        QVERIFY(systemPage->isRetryingDeviceMode());
        QVERIFY(!systemPage->isRefreshing());
        QCOMPARE(systemPage->identity().revision, QString());
        QVERIFY(!systemPage->isModemMode());
        // The retry asks again and finds the device.
        QVERIFY(runDeviceModeRetry(*systemPage));
        QVERIFY(!systemPage->isRetryingDeviceMode());
        QVERIFY(systemPage->isModemMode());
    } else {
        // The unanswered read left the page as it was.
        QVERIFY(child<QRadioButton>("radioButtonAutoUpdateEnable")->isChecked());
        // The next tick, in USB modem mode, asks autoupd and autoins and now shows the Disable the
        // device holds.
        const int again = sim->received().size();
        QVERIFY(runSystemRefresh(*systemPage));
        QCOMPARE(sentSince(again), (QStringList{"at+mgop=autoupd", "at+mgop=autoins"}));
        QVERIFY(child<QRadioButton>("radioButtonAutoUpdateDisable")->isChecked());
    }
    QVERIFY(prompt->shown.isEmpty());
}

void TestSystemPage::droppedRead_data()
{
    QTest::addColumn<bool>("readAgain"); // the device came back at once; else it went away

    QTest::newRow("device gone") << false;
    QTest::newRow("read again at once") << true;
}

// A start-up read under way is dropped when the device goes away (stopRetries) or when a new
// start-up read begins: its questions still waiting are not sent and its done is not called.
void TestSystemPage::droppedRead()
{
    QFETCH(bool, readAgain);
    // An empty state keeps router mode, so the second read in the readAgain row asks the router
    // list.
    QVERIFY(start(QJsonObject()));
    QSignalSpy ended(systemPage.get(), &System::readEnded);
    auto firstDone = std::make_shared<int>(0);
    auto secondDone = std::make_shared<int>(0);
    // Marked before the first read, so its ati, if written, is part of what is compared.
    const int mark = sim->received().size();

    // The call returns at once with the read queued, so the drop below meets it still under way.
    systemPage->InitSystemPara([firstDone] { ++*firstDone; });
    QStringList expected;
    if (readAgain) {
        // A second start-up read begun at once replaces the first; only the second's callback may
        // run.
        systemPage->InitSystemPara([secondDone] { ++*secondDone; });
        QVERIFY(waitForSystemReads(*systemPage));
        expected = QStringList{"ati", "AT+MGOP=usbnetmod", "at+mgop=autoupd", "at+mgop=tempclass",
                               "at+mgop=bridgemod"};
    } else {
        systemPage->stopRetries();
        QVERIFY(!systemPage->isReading());
        // The APN dialog's read, then a refresh tick (which a read still under way would
        // turn away): nothing of the dropped read goes to the device before, between or after.
        QVERIFY(systemPage->readProfile());
        QVERIFY(runSystemRefresh(*systemPage));
        expected = QStringList{"at+mgop=profile", "at+mgop=autoupd"};
    }

    // Of the dropped read, at most its first question went out (it may have been written).
    QStringList sent = sentSince(mark);
    // If the dropped read's ati went out, it comes first and is removed. Example: readAgain sends
    // ati, ati, AT+MGOP=usbnetmod… and loses the first ati; the gone row sends ati,
    // at+mgop=profile… and loses the ati; with nothing written, the first entry already equals
    // expected.first() and nothing is removed.
    if (sent.value(0) == QLatin1String("ati") && sent.value(1) == expected.first())
        sent.removeFirst();
    QCOMPARE(sent, expected);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(*firstDone, 0);
    QCOMPARE(*secondDone, readAgain ? 1 : 0);
    // Refreshing starts only after a completed start-up read, which the gone row never has.
    QCOMPARE(systemPage->isRefreshing(), readAgain);
    QVERIFY(!systemPage->isRetryingDeviceMode());
}

// The user changes a setting while a refresh is under way: its answer, read before the
// change, never shows the value the device no longer holds.
void TestSystemPage::changeDuringRefresh()
{
    QVERIFY(start({{"deviceMode", "modem"}, {"autoUpdate", true}}));
    QVERIFY(runSystemRead(*systemPage));
    // One Ok is queued before the change is made; auto update asks no question.
    prompt->answers = {QMessageBox::Ok};

    // The click lands while the tick's autoupd answer, asked before the change, is still pending.
    systemPage->slotRefreshPara();
    QVERIFY(systemPage->isReading());
    child<QRadioButton>("radioButtonAutoUpdateDisable")->click();
    QVERIFY(waitForSystemReads(*systemPage));

    // The device holds false: the change went out although a read was under way.
    QCOMPARE(sim->control("get autoUpdate"), QStringLiteral("ok false"));
    QVERIFY(child<QRadioButton>("radioButtonAutoUpdateDisable")->isChecked());
    QVERIFY(!systemPage->isAutoUpdateOn());
    // The next tick reads what the device holds.
    QVERIFY(runSystemRefresh(*systemPage));
    QVERIFY(child<QRadioButton>("radioButtonAutoUpdateDisable")->isChecked());
}

void TestSystemPage::settingChange_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QString>("click");
    QTest::addColumn<QString>("refuse");
    QTest::addColumn<QMessageBox::StandardButton>("answer"); // to the reboot question
    QTest::addColumn<QStringList>("sent");                   // changing commands
    QTest::addColumn<QStringList>("boxes");                  // English sources, in order
    QTest::addColumn<QString>("checked"); // the button checked after, of the clicked pair
    QTest::addColumn<QString>("key");     // the device's state key and its value after
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("report");   // English report text, "" none
    QTest::addColumn<QString>("reportJa"); // built-in Japanese text, "" when translated

    // The USB modem base state; the auto install rows extend it, since those buttons work only in
    // that mode, and the to-router rows use it as it is.
    const QJsonObject modem{{"deviceMode", "modem"}};
    // The base is taken by value, so each row gets its own copy with one key added.
    const auto with = [](QJsonObject base, const char *key, const QJsonValue &value) {
        base.insert(QLatin1String(key), value);
        return base;
    };
    // On the reboot question Ok goes ahead; each row that is not cancelled answers Ok.
    const auto ok = QMessageBox::Ok;
    // Cancel on the question sends no command and leaves the pair on the device's value, with no
    // info message.
    const auto cancel = QMessageBox::Cancel;
    // Rows that reboot list the question first among their boxes; successful class changes add a
    // success box after it, successful bridge and mode changes show the question alone, and a
    // failure adds its failure box.
    const QString question = QString::fromUtf8(kRebootQuestion);

    // Each row runs in both languages. A refused row's refuse value is the set command's prefix
    // with its trailing comma, so the page's read of the same setting, which has no comma, is
    // still answered while the change itself is refused and its command is still recorded as sent.
    for (bool ja : {false, true}) {
        const auto row = [ja](const char *tag) {
            // The helper returns the new row's stream with the language already added, so each row
            // goes on from the state column; tags read like "ja: class A". Only the auto update
            // rows carry a built-in Japanese report; every other row leaves reportJa empty and its
            // report goes through the translator.
            return &(QTest::addRow("%s: %s", ja ? "ja" : "en", tag) << ja);
        };
        // Auto install (USB modem) and auto update: no question, a box either way.
        *row("auto install on") << with(modem, "autoInstall", false)
                                << "radioButtonAutoInstallEnable"
                                << "" << ok << QStringList{"AT+MGOP=autoins,1"}
                                << QStringList{"Auto Install Setting Success."}
                                << "radioButtonAutoInstallEnable"
                                << "autoInstall"
                                << "true"
                                << "Enable Auto Install Setting"
                                << "";
        *row("auto install on, refused")
            << with(modem, "autoInstall", false) << "radioButtonAutoInstallEnable"
            << "AT+MGOP=autoins," << ok << QStringList{"AT+MGOP=autoins,1"}
            << QStringList{"Auto Install Setting Failed."} << "radioButtonAutoInstallDisable"
            << "autoInstall"
            << "false"
            << ""
            << "";
        *row("auto install off") << with(modem, "autoInstall", true)
                                 << "radioButtonAutoInstallDisable"
                                 << "" << ok << QStringList{"AT+MGOP=autoins,0"}
                                 << QStringList{"Auto Install Setting Success."}
                                 << "radioButtonAutoInstallDisable"
                                 << "autoInstall"
                                 << "false"
                                 << "Disable Auto Install Setting"
                                 << "";
        *row("auto install off, refused")
            << with(modem, "autoInstall", true) << "radioButtonAutoInstallDisable"
            << "AT+MGOP=autoins," << ok << QStringList{"AT+MGOP=autoins,0"}
            << QStringList{"Auto Install Setting Failed."} << "radioButtonAutoInstallEnable"
            << "autoInstall"
            << "true"
            << ""
            << "";
        *row("auto update on") << QJsonObject{{"autoUpdate", false}}
                               << "radioButtonAutoUpdateEnable"
                               << "" << ok << QStringList{"AT+MGOP=autoupd,1"}
                               << QStringList{"Auto Update Setting Success."}
                               << "radioButtonAutoUpdateEnable"
                               << "autoUpdate"
                               << "true"
                               << "AutoUpdate Setting Enable."
                               << "自動更新設定起動";
        *row("auto update on, refused")
            << QJsonObject{{"autoUpdate", false}} << "radioButtonAutoUpdateEnable"
            << "AT+MGOP=autoupd," << ok << QStringList{"AT+MGOP=autoupd,1"}
            << QStringList{"FW Auto Update Setting Failed."} << "radioButtonAutoUpdateDisable"
            << "autoUpdate"
            << "false"
            << ""
            << "";
        *row("auto update off") << QJsonObject{{"autoUpdate", true}}
                                << "radioButtonAutoUpdateDisable"
                                << "" << ok << QStringList{"AT+MGOP=autoupd,0"}
                                << QStringList{"Auto Update Setting Success."}
                                << "radioButtonAutoUpdateDisable"
                                << "autoUpdate"
                                << "false"
                                << "AutoUpdate Setting Disable."
                                << "自動更新設定を無効にする";
        *row("auto update off, refused")
            << QJsonObject{{"autoUpdate", true}} << "radioButtonAutoUpdateDisable"
            << "AT+MGOP=autoupd," << ok << QStringList{"AT+MGOP=autoupd,0"}
            << QStringList{"FW Auto Update Setting Failed."} << "radioButtonAutoUpdateEnable"
            << "autoUpdate"
            << "true"
            << ""
            << "";

        // The settings that reboot the device ask first.
        *row("class A") << QJsonObject{{"tempClass", "b"}} << "radioButtonClassA"
                        << "" << ok << QStringList{"AT+MGOP=tempclass,a"}
                        << QStringList{question, "Temperature Limit Setting Success."}
                        << "radioButtonClassA"
                        << "tempClass"
                        << "a"
                        << "Temperature Alarm limit Level Class A."
                        << "";
        *row("class A, cancelled")
            << QJsonObject{{"tempClass", "b"}} << "radioButtonClassA"
            << "" << cancel << QStringList() << QStringList{question} << "radioButtonClassB"
            << "tempClass"
            << "b"
            << ""
            << "";
        *row("class A, refused") << QJsonObject{{"tempClass", "b"}} << "radioButtonClassA"
                                 << "AT+MGOP=tempclass," << ok << QStringList{"AT+MGOP=tempclass,a"}
                                 << QStringList{question, "Temperature Limit Setting Failed."}
                                 << "radioButtonClassB"
                                 << "tempClass"
                                 << "b"
                                 << ""
                                 << "";
        *row("class B") << QJsonObject{{"tempClass", "a"}} << "radioButtonClassB"
                        << "" << ok << QStringList{"AT+MGOP=tempclass,b"}
                        << QStringList{question, "Temperature Limit Setting Success."}
                        << "radioButtonClassB"
                        << "tempClass"
                        << "b"
                        << "Temperature Alarm limit Level Class B."
                        << "";
        *row("class B, cancelled")
            << QJsonObject{{"tempClass", "a"}} << "radioButtonClassB"
            << "" << cancel << QStringList() << QStringList{question} << "radioButtonClassA"
            << "tempClass"
            << "a"
            << ""
            << "";
        // The device keeps class A: Class A stays checked.
        *row("class B, refused") << QJsonObject{{"tempClass", "a"}} << "radioButtonClassB"
                                 << "AT+MGOP=tempclass," << ok << QStringList{"AT+MGOP=tempclass,b"}
                                 << QStringList{question, "Temperature Limit Setting Failed."}
                                 << "radioButtonClassA"
                                 << "tempClass"
                                 << "a"
                                 << ""
                                 << "";
        *row("bridge on") << QJsonObject{{"bridgeMode", false}} << "radioButtonBridgeModeEnable"
                          << "" << ok << QStringList{"AT+MGOP=bridgemod,1"} << QStringList{question}
                          << "radioButtonBridgeModeEnable"
                          << "bridgeMode"
                          << "true"
                          << "Bridge mode selected"
                          << "";
        *row("bridge on, cancelled")
            << QJsonObject{{"bridgeMode", false}} << "radioButtonBridgeModeEnable"
            << "" << cancel << QStringList() << QStringList{question} << "radioButtonBridgeDisable"
            << "bridgeMode"
            << "false"
            << ""
            << "";
        *row("bridge on, refused")
            << QJsonObject{{"bridgeMode", false}} << "radioButtonBridgeModeEnable"
            << "AT+MGOP=bridgemod," << ok << QStringList{"AT+MGOP=bridgemod,1"}
            << QStringList{question, "Bridge Mode Setting Failed."} << "radioButtonBridgeDisable"
            << "bridgeMode"
            << "false"
            << ""
            << "";
        *row("bridge off") << QJsonObject{{"bridgeMode", true}} << "radioButtonBridgeDisable"
                           << "" << ok << QStringList{"AT+MGOP=bridgemod,0"}
                           << QStringList{question} << "radioButtonBridgeDisable"
                           << "bridgeMode"
                           << "false"
                           << "Bridge mode not selected"
                           << "";
        *row("bridge off, cancelled")
            << QJsonObject{{"bridgeMode", true}} << "radioButtonBridgeDisable"
            << "" << cancel << QStringList() << QStringList{question}
            << "radioButtonBridgeModeEnable"
            << "bridgeMode"
            << "true"
            << ""
            << "";
        // The device keeps bridging: Enable stays checked.
        *row("bridge off, refused")
            << QJsonObject{{"bridgeMode", true}} << "radioButtonBridgeDisable"
            << "AT+MGOP=bridgemod," << ok << QStringList{"AT+MGOP=bridgemod,0"}
            << QStringList{question, "Bridge Mode Setting Failed."} << "radioButtonBridgeModeEnable"
            << "bridgeMode"
            << "true"
            << ""
            << "";
        *row("to router") << modem << "radioButtonRouter"
                          << "" << ok << QStringList{"AT+MGOP=usbnetmod,0"} << QStringList{question}
                          << "radioButtonRouter"
                          << "deviceMode"
                          << "router"
                          << "Select Router."
                          << "";
        *row("to router, cancelled")
            << modem << "radioButtonRouter"
            << "" << cancel << QStringList() << QStringList{question} << "radioButtonUSBModem"
            << "deviceMode"
            << "modem"
            << ""
            << "";
        *row("to router, refused")
            << modem << "radioButtonRouter"
            << "AT+MGOP=usbnetmod," << ok << QStringList{"AT+MGOP=usbnetmod,0"}
            << QStringList{question, "Device Mode Setting Failed."} << "radioButtonUSBModem"
            << "deviceMode"
            << "modem"
            << ""
            << "";
        *row("to USB modem") << QJsonObject() << "radioButtonUSBModem"
                             << "" << ok << QStringList{"AT+MGOP=usbnetmod,1"}
                             << QStringList{question} << "radioButtonUSBModem"
                             << "deviceMode"
                             << "modem"
                             << "Select Modem."
                             << "";
        *row("to USB modem, cancelled")
            << QJsonObject() << "radioButtonUSBModem"
            << "" << cancel << QStringList() << QStringList{question} << "radioButtonRouter"
            << "deviceMode"
            << "router"
            << ""
            << "";
        // The device stays a router: Router stays checked.
        *row("to USB modem, refused")
            << QJsonObject() << "radioButtonUSBModem"
            << "AT+MGOP=usbnetmod," << ok << QStringList{"AT+MGOP=usbnetmod,1"}
            << QStringList{question, "Device Mode Setting Failed."} << "radioButtonRouter"
            << "deviceMode"
            << "router"
            << ""
            << "";
    }
}

void TestSystemPage::settingChange()
{
    QFETCH(bool, japanese);
    QFETCH(QJsonObject, state);
    QFETCH(QString, click);
    QFETCH(QString, refuse);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, boxes);
    QFETCH(QString, checked);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, report);
    QFETCH(QString, reportJa);
    // Every row sets the refuse key from its own column.
    state.insert("refuse", refuse);
    QVERIFY(start(state, japanese));
    QVERIFY(runSystemRead(*systemPage));
    // The start-up read opens no box, so every box seen below comes from the click.
    QVERIFY(prompt->shown.isEmpty());
    const int mark = sim->received().size();
    // The answer is queued before the click because the page asks while handling it.
    prompt->answers = {answer};

    auto button = child<QRadioButton>(click);
    QVERIFY2(button && button->isEnabled(), qPrintable(click));
    // click() carries the whole change through before it returns: the checks below follow with no
    // wait for question, command or report.
    button->click();

    // Only changing commands are compared, so reads that run around the change do not matter.
    QCOMPARE(changingCommands(sentSince(mark)), sent);
    QStringList texts;
    for (const auto &box : prompt->shown) {
        // Every box of a setting change, question or report, carries a title of one blank.
        QCOMPARE(box.title, QStringLiteral(" "));
        texts << box.text;
    }
    QStringList expectedTexts;
    // The expected texts go through the same translator as the page, so one list of English
    // sources serves both languages.
    for (const QString &box : boxes)
        expectedTexts << shown(box.toUtf8().constData());
    QCOMPARE(texts, expectedTexts);
    for (int i = 0; i < prompt->shown.size(); ++i) {
        const auto &box = prompt->shown.at(i);
        // Icons follow the box: Question for the reboot question, Critical for any text containing
        // "Failed", Information otherwise; only the question offers Ok and Cancel.
        const bool isQuestion = boxes.at(i) == QString::fromUtf8(kRebootQuestion);
        const bool failed = boxes.at(i).contains("Failed");
        QCOMPARE(box.icon, isQuestion ? Prompt::Icon::Question
                           : failed   ? Prompt::Icon::Critical
                                      : Prompt::Icon::Information);
        QCOMPARE(box.buttons, isQuestion ? QMessageBox::Ok | QMessageBox::Cancel
                                         : QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    // The pair shows what the device holds.
    QVERIFY2(child<QRadioButton>(checked)->isChecked(), qPrintable(checked));
    // The simulator answers "ok " followed by the value: after a successful Class A click, "get
    // tempClass" gives "ok a".
    QCOMPARE(sim->control("get " + key), "ok " + value);
    if (report.isEmpty()) {
        // Refused and cancelled rows log no info message at all.
        QCOMPARE(deviceHost->infoMessages, QStringList());
    } else {
        // Japanese rows with a built-in report expect it as written in the row; every other row
        // expects its English report as the translator shows it.
        const QString text =
            japanese && !reportJa.isEmpty() ? reportJa : shown(report.toUtf8().constData());
        QCOMPARE(deviceHost->infoMessages, QStringList{text});
    }
}

void TestSystemPage::checkedButtonSendsNothing_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QString>("click");

    // Auto install works only in USB modem mode, so this state is USB modem with install on; the
    // USB Modem row uses it too.
    const QJsonObject modem{{"deviceMode", "modem"}, {"autoInstall", true}};
    QTest::newRow("auto install Enable") << modem << "radioButtonAutoInstallEnable";
    QTest::newRow("auto update Enable")
        << QJsonObject{{"autoUpdate", true}} << "radioButtonAutoUpdateEnable";
    QTest::newRow("auto update Disable")
        << QJsonObject{{"autoUpdate", false}} << "radioButtonAutoUpdateDisable";
    QTest::newRow("Class A") << QJsonObject{{"tempClass", "a"}} << "radioButtonClassA";
    QTest::newRow("Class B") << QJsonObject{{"tempClass", "b"}} << "radioButtonClassB";
    // An empty state keeps bridging off and router mode, so Disable and Router are already
    // checked.
    QTest::newRow("bridge Disable") << QJsonObject() << "radioButtonBridgeDisable";
    QTest::newRow("bridge Enable")
        << QJsonObject{{"bridgeMode", true}} << "radioButtonBridgeModeEnable";
    QTest::newRow("Router") << QJsonObject() << "radioButtonRouter";
    QTest::newRow("USB Modem") << modem << "radioButtonUSBModem";
}

// Clicking the button of the state the device is in asks nothing and sends nothing.
void TestSystemPage::checkedButtonSendsNothing()
{
    QFETCH(QJsonObject, state);
    QFETCH(QString, click);
    QVERIFY(start(state));
    QVERIFY(runSystemRead(*systemPage));
    auto button = child<QRadioButton>(click);
    QVERIFY(button->isChecked());
    const int mark = sim->received().size();

    button->click();

    QCOMPARE(sentSince(mark), QStringList());
    QVERIFY(prompt->shown.isEmpty());
    QVERIFY(button->isChecked());
    QCOMPARE(deviceHost->infoMessages, QStringList());
}

void TestSystemPage::reset_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("refuse");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("portOpen");

    // Both texts hold a real line break, and the blank before it after "device." is part of each
    // text.
    const QString question = QStringLiteral("Do you want to reboot the device?");
    const QString rebooting =
        QStringLiteral("Rebooting device. \nPlease wait while the device is recognized.");
    // A taken reboot closes the port, so portOpen is false in this row only.
    QTest::newRow("reboot") << QMessageBox::Ok << QString() << QStringList{"AT+RESET"}
                            << QStringList{question, rebooting} << false;
    QTest::newRow("cancelled") << QMessageBox::Cancel << QString() << QStringList()
                               << QStringList{question} << true;
    // Closing the box counts as no, as Cancel does: nothing goes out and the port stays open.
    QTest::newRow("box closed") << QMessageBox::Close << QString() << QStringList()
                                << QStringList{question} << true;
    // A refused reboot still shows the rebooting box, then a failure box, and the port stays open.
    QTest::newRow("refused") << QMessageBox::Ok << "AT+RESET" << QStringList{"AT+RESET"}
                             << QStringList{question, rebooting, "Reboot Failed."} << true;
}

void TestSystemPage::reset()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, refuse);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, boxes);
    QFETCH(bool, portOpen);
    QVERIFY(start({{"refuse", refuse}}));
    QVERIFY(runSystemRead(*systemPage));
    const int mark = sim->received().size();
    prompt->answers = {answer};

    child<QAbstractButton>("pushButtonReset")->click();

    QCOMPARE(changingCommands(sentSince(mark)), sent);
    QStringList texts;
    for (const auto &box : prompt->shown)
        texts << box.text;
    QCOMPARE(texts, boxes);
    // Every row has at least the question, so its icon is checked each time.
    QCOMPARE(prompt->shown.first().icon, Prompt::Icon::Question);
    if (boxes.size() > 1)
        QCOMPARE(prompt->shown.at(1).icon, Prompt::Icon::Information);
    if (boxes.size() > 2)
        QCOMPARE(prompt->shown.at(2).icon, Prompt::Icon::Critical);
    QCOMPARE(deviceHost->command.IsOpen(), portOpen);
    // After a taken reboot the test waits until the simulator's ports are gone, so the next row
    // does not meet the old ports.
    if (!portOpen)
        QVERIFY(sim->waitForPortsGone());
}

// The page in both device modes, in the Japanese window's texts.
void TestSystemPage::screenshots()
{
    // mkpath also succeeds when the directory already exists.
    QVERIFY(QDir().mkpath(LINKPANEL_ARTIFACTS_DIR));
    // Each shot starts its own simulator and page in Japanese from its state keys.
    const struct
    {
        const char *name;
        QJsonObject state;
    } shots[] = {
        {"system-router-ja", {{"bridgeMode", false}, {"tempClass", "a"}}},
        {"system-modem-ja", {{"deviceMode", "modem"}, {"tempClass", "b"}, {"autoUpdate", false}}},
    };
    for (const auto &shot : shots) {
        QVERIFY(start(shot.state, true));
        QVERIFY(runSystemRead(*systemPage));
        // A fixed size, so every run saves pictures of the same dimensions.
        systemPage->resize(760, 520);
        const QString path = QString(LINKPANEL_ARTIFACTS_DIR "/%1.png").arg(shot.name);
        // grab() renders the page into a pixmap without showing it; save() picks PNG from the file
        // suffix.
        QVERIFY(systemPage->grab().save(path));
        // cleanup() is called by hand between shots so the second start() does not meet the first
        // page and simulator; Qt Test calls it once more after the test and finds them already
        // reset.
        cleanup();
    }
}

// QTEST_MAIN creates the application object the widgets need and runs every private slot of the
// test object.
QTEST_MAIN(TestSystemPage)
#include "tst_systempage.moc"
