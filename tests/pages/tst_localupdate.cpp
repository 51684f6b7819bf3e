// The local firmware update in the whole window against the simulated device, with the build's
// stand-in flashing tool (UT/QuickFlash.exe) in the program's folder: from the System page's
// button to "Firmware update completed." and the device back with its new firmware; a tool
// that reports failure, a tool that is missing, one that never ends (the time limit, on the
// protocol clock); a second click; refused packages with their boxes and the device left as it
// was. Screenshots of the overlay and of the final boxes go to the artefacts folder. The whole
// update also runs in the installed layout: the tool from the shipped folder, its images and
// progress file in the state folder, nothing written beside the tool.
#include "app/startupcheck.h"
#include "app/widget.h"
#include "device/command.h"
#include "firmware/flasher.h"
#include "pages/home/home.h"
#include "pages/network/network.h"
#include "pages/security/security.h"
#include "pages/system/system.h"
#include "platform/clock.h"
#include "tests/support/filesbelow.h"
#include "tests/support/heartbeatdriver.h"
#include "tests/support/packagemaker.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/simulator.h"
#include "tests/support/testenv.h"
#include "widgets/waitprogresswidget.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <utility>

namespace {

constexpr const char *kCompleted =
    "Firmware update completed.\nPlease wait while the device restarts.";
constexpr const char *kFailed = "Firmware update failed.";
constexpr const char *kTimedOut =
    "The firmware update process has timed out.\nPlease check the device status and try again.";
constexpr const char *kQuestion = "FW update takes about 5~15 minutes.\nAre you sure you want to "
                                  "start?";

// A prompt whose file dialog is where a second update handler starts (the local button is
// disabled meanwhile; the over-the-air button is not).
class ClickingPrompt : public ScriptedPrompt
{
public:
    std::function<void()> secondHandler;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        if (secondHandler)
            std::exchange(secondHandler, nullptr)();
        return ScriptedPrompt::openFileName(parent, caption, dir, filter);
    }
};

} // namespace

class TestLocalUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void updateCompletes_data();
    void updateCompletes();
    void toolReportsFailure();
    void toolMissing();
    void timeLimitEndsTheTool();
    void secondClickRefused();
    void keyboardBlockedUnderOverlay_data();
    void keyboardBlockedUnderOverlay();
    void closeWaitsForTheEnd();
    void packageAccepted_data();
    void packageAccepted();
    void packageRefused_data();
    void packageRefused();

private:
    // Starts the device (with these state keys) and the window on its System page and runs the
    // arrival; true when the device is ready and polled.
    bool arrive(SimulatorProcess &sim, const QJsonObject &state = QJsonObject());
    // Clicks "FW Update (Local)" and picks the package in the file dialog.
    void clickUpdate(const QString &package);
    // One heartbeat tick, the heartbeat's own timer left to the test.
    void tick();
    // The device came back: a tick and the initial read; true when it is ready and the pages
    // poll again.
    bool arriveAgain();
    // Ticks once a second of the event loop until a box with text has been shown.
    // A deadline, not a speed goal: on a busy machine the stand-in tool and the simulator
    // may take a good part of a minute.
    bool tickUntilBox(const QString &text, int timeoutMs = 120000);
    QStringList shownTexts() const;
    void installFlasher();
    void screenshot(QWidget *widget, const QString &file);
    void screenshotBox(const ScriptedPrompt::Shown &box, const QString &file);
    // The folder the program writes the images and the progress file to, and the one the tool
    // is shipped in: the scratch folder in the portable layout, the state and share folders in
    // the installed one.
    QString writtenDir() const { return installed ? env.stateDir() : env.dir(); }
    QString toolDir() const { return installed ? env.dataDir() : env.dir(); }
    QString imageFolder() const { return writtenDir() + "/UT/images"; }

    TestEnvironment env;
    PackageMaker maker;
    QString validPackage;
    ClickingPrompt *prompt = nullptr;
    Widget *window = nullptr;
    bool installed = false;
};

void TestLocalUpdate::initTestCase()
{
    QVERIFY(env.isValid());
    QVERIFY(maker.isValid());
    env.setClockScale(0.01);
    validPackage = maker.build(
        "valid", {"boot.img=boot.img", "system.img=system.img", "version.txt=version.txt"});
    QVERIFY2(!validPackage.isEmpty(), qPrintable(maker.errorString()));
    QVERIFY(QDir().mkpath(LINKPANEL_ARTIFACTS_DIR));
    // Each of the stand-in's steps takes a second, not its default 1.5 s: long enough that a
    // case sees the download mode and its first tick comes before the end, also under the
    // sanitizers on a busy machine (200 ms was not).
    qputenv("LINKPANEL_FLASH_STEP_MS", "1000");
}

void TestLocalUpdate::init()
{
    env.clearRunLog();
    QDir(env.path("UT")).removeRecursively();
    QFile::remove(env.path("progressdata.ini"));
    qunsetenv("LINKPANEL_FLASH_RESULT");
    prompt = new ClickingPrompt;
}

void TestLocalUpdate::cleanup()
{
    // A tool a failed case left behind must not report into the next one.
    firmware::endFlasher();
    delete window;
    window = nullptr;
    delete prompt;
    prompt = nullptr;
    if (installed) {
        QDir(env.dataDir()).removeRecursively();
        QDir(env.stateDir()).removeRecursively();
        env.usePortableLayout();
        installed = false;
    }
}

bool TestLocalUpdate::arrive(SimulatorProcess &sim, const QJsonObject &state)
{
    if (!sim.start(state))
        return false;
    window = new Widget;
    window->heartbeat().stop();
    window->resize(900, 640);
    window->show();
    window->setPage(3);
    tick();
    runInitialRead(*window);
    window->heartbeat().stop();
    // The System page is shown: the Home page does not poll.
    return window->heartbeat().isReady() && window->network()->isPolling()
           && window->heartbeat().powerIconRunning();
}

void TestLocalUpdate::installFlasher()
{
    QVERIFY(QDir().mkpath(toolDir() + "/UT"));
    QVERIFY(QFile::copy(PackageMaker::flasherStandIn(), toolDir() + "/UT/QuickFlash.exe"));
}

void TestLocalUpdate::clickUpdate(const QString &package)
{
    prompt->fileAnswers << package;
    auto *button = window->system()->findChild<QPushButton *>("pushButtonFWUpdate_Local");
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestLocalUpdate::tick()
{
    runHeartbeatTick(*window);
    window->heartbeat().stop();
}

bool TestLocalUpdate::arriveAgain()
{
    return runArrival(*window) && window->network()->isPolling()
           && window->heartbeat().powerIconRunning();
}

bool TestLocalUpdate::tickUntilBox(const QString &text, int timeoutMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!shownTexts().contains(text)) {
        if (elapsed.elapsed() > timeoutMs)
            return false;
        QTest::qWait(250);
        tick();
    }
    return true;
}

QStringList TestLocalUpdate::shownTexts() const
{
    QStringList texts;
    for (const auto &box : prompt->shown)
        texts << box.text;
    return texts;
}

void TestLocalUpdate::screenshot(QWidget *widget, const QString &file)
{
    const QString path = QDir(LINKPANEL_ARTIFACTS_DIR).filePath(file);
    QVERIFY(widget->grab().save(path));
    QVERIFY(!QImage(path).isNull());
}

// The box as the user sees it: the recorded icon, title, text and buttons in a real box.
void TestLocalUpdate::screenshotBox(const ScriptedPrompt::Shown &box, const QString &file)
{
    QMessageBox shown(box.icon == Prompt::Icon::Critical ? QMessageBox::Critical
                                                         : QMessageBox::Information,
                      box.title, box.text, box.buttons, window);
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    screenshot(&shown, file);
}

void TestLocalUpdate::updateCompletes_data()
{
    QTest::addColumn<bool>("installedLayout");
    QTest::newRow("portable: the tool and its files beside the program") << false;
    QTest::newRow("installed: the shipped tool, its files in the state folder") << true;
}

void TestLocalUpdate::updateCompletes()
{
    QFETCH(bool, installedLayout);
    if (installedLayout) {
        QVERIFY(env.useInstalledLayout());
        installed = true;
    }
    SimulatorProcess sim;
    QVERIFY2(arrive(sim), qPrintable(sim.errorString()));
    installFlasher();
    QCOMPARE(sim.control("get firmware"), QString("ok v1.1.0"));
    // A progress file of an earlier run must not end this one.
    QVERIFY(maker.writeFile("stale.ini", "[INFO]\nstate=0\n"));
    QVERIFY(QFile::copy(maker.path("stale.ini"), writtenDir() + "/progressdata.ini"));

    clickUpdate(validPackage);
    QCOMPARE(prompt->shown.size(), 1);
    QCOMPARE(prompt->shown[0].icon, Prompt::Icon::Question);
    QCOMPARE(prompt->shown[0].text, QString(kQuestion));
    QCOMPARE(prompt->shown[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(prompt->fileCaptions, QStringList{"Open Update File"});

    // Unpacked, the device handed over: nothing of the program talks to it any more.
    QCOMPARE(filesBelow(imageFolder()), (QStringList{"boot.img", "system.img", "version.txt"}));
    QFile boot(imageFolder() + "/boot.img"); // the image entry 0 carried
    QVERIFY(boot.open(QIODevice::ReadOnly));
    QCOMPARE(boot.readAll(), maker.contents("boot.img"));
    QVERIFY(window->system()->isUpdating(System::Update::Local));
    QVERIFY(!window->channel().IsOpen());
    QVERIFY(!window->heartbeat().isReady());
    QVERIFY(!window->home()->isPolling());
    QVERIFY(!window->network()->isPolling());
    QVERIFY(!window->heartbeat().powerIconRunning());
    QVERIFY(!window->startupCheck().isRetryingSim());
    QVERIFY(!window->security()->isCheckingLocks());
    QVERIFY(!window->network()->isFollowingSimSettings());
    QVERIFY(!window->system()->isRefreshing());
    QVERIFY(window->busyOverlay()->isVisible());
    QVERIFY(firmware::IsProcessRunning("QuickFlash.exe"));
    QTest::qWait(100);
    screenshot(window, "local-update-overlay.png");

    // The stale "0" was removed before the start: the first tick waits.
    tick();
    QVERIFY(!shownTexts().contains(kCompleted));
    QVERIFY(sim.waitForPortsContaining(Command::kDownloadPortText, 10000));

    QVERIFY2(tickUntilBox(kCompleted), qPrintable(shownTexts().join(" | ")));
    QCOMPARE(prompt->shown.last().icon, Prompt::Icon::Information);
    QCOMPARE(prompt->shown.last().title, QString(" "));
    QVERIFY(!window->system()->isUpdating(System::Update::Local));
    QVERIFY(!window->busyOverlay()->isVisible());
    QVERIFY(!window->heartbeat().isReady());
    QTRY_VERIFY(!firmware::IsProcessRunning("QuickFlash.exe"));
    screenshotBox(prompt->shown.last(), "local-update-completed.png");

    // The device is back with its new firmware, and so are the pages.
    QVERIFY(sim.waitForPortsContaining(Command::kAtPortText, 10000));
    QVERIFY(arriveAgain());
    QCOMPARE(sim.control("get firmware"), QString("ok v1.2.0"));
    QCOMPARE(window->system()->identity().revision, QString("v1.2.0"));
    QCOMPARE(window->system()->findChild<QLabel *>("labelVersion")->text(), QString("v1.2.0"));
    QVERIFY(window->system()->findChild<QPushButton *>("pushButtonFWUpdate_Local")->isEnabled());
    // The tool reported where the program read, and wrote nothing beside itself.
    QCOMPARE(firmware::readFlasherState(writtenDir() + "/progressdata.ini"),
             firmware::FlasherState::Done);
    QVERIFY(QFileInfo::exists(writtenDir() + "/UT/quickflash.log"));
    if (installed)
        QCOMPARE(filesBelow(toolDir()), QStringList{"UT/QuickFlash.exe"});
}

void TestLocalUpdate::toolReportsFailure()
{
    SimulatorProcess sim;
    QVERIFY2(arrive(sim), qPrintable(sim.errorString()));
    installFlasher();
    qputenv("LINKPANEL_FLASH_RESULT", "fail");
    clickUpdate(validPackage);
    QVERIFY(window->busyOverlay()->isVisible());

    QVERIFY2(tickUntilBox(kFailed), qPrintable(shownTexts().join(" | ")));
    QCOMPARE(prompt->shown.last().icon, Prompt::Icon::Critical);
    QVERIFY(!shownTexts().contains(kCompleted));
    QVERIFY(!window->system()->isUpdating(System::Update::Local));
    QVERIFY(!window->busyOverlay()->isVisible());
    QVERIFY(!window->heartbeat().isReady());
    screenshotBox(prompt->shown.last(), "local-update-failed.png");

    // The device stays in its download mode: the heartbeat offers the local update again.
    tick();
    auto *info = window->home()->findChild<QLabel *>("labelInfor");
    QCOMPARE(info->text(), QString("Click the \"FW Update(Local)\" button on the System tab and "
                                   "execute the update again."));
    QVERIFY(window->system()->findChild<QPushButton *>("pushButtonFWUpdate_Local")->isEnabled());
    QVERIFY(!window->system()->findChild<QPushButton *>("pushButtonReset")->isEnabled());
}

// Without the tool the failure is told at once; the overlay never shows and the device, left
// where it was, comes back on the next tick.
void TestLocalUpdate::toolMissing()
{
    SimulatorProcess sim;
    QVERIFY2(arrive(sim), qPrintable(sim.errorString()));
    clickUpdate(validPackage);
    QCOMPARE(shownTexts(), (QStringList{kQuestion, kFailed}));
    QCOMPARE(prompt->shown.last().icon, Prompt::Icon::Critical);
    QVERIFY(!window->system()->isUpdating(System::Update::Local));
    QVERIFY(!window->busyOverlay()->isVisible());
    QVERIFY(!window->heartbeat().isReady());
    QVERIFY(window->system()->findChild<QPushButton *>("pushButtonFWUpdate_Local")->isEnabled());

    QVERIFY(arriveAgain());
}

// A tool that never reports: the wait ends at the limit on the protocol clock, the tool is
// ended and the device is looked for again.
void TestLocalUpdate::timeLimitEndsTheTool()
{
    SimulatorProcess sim;
    QVERIFY2(arrive(sim), qPrintable(sim.errorString()));
    installFlasher();
    qputenv("LINKPANEL_FLASH_RESULT", "hang");
    clickUpdate(validPackage);
    QVERIFY(window->busyOverlay()->isVisible());
    QVERIFY(sim.waitForPortsContaining(Command::kDownloadPortText, 10000));
    QTRY_COMPARE(firmware::readFlasherState(env.path("progressdata.ini")),
                 firmware::FlasherState::Running);
    tick();
    QCOMPARE(shownTexts(), QStringList{kQuestion});

    platform::clock::advanceForTests(firmware::kLocalUpdateLimitMs - 60000);
    tick();
    QCOMPARE(shownTexts(), QStringList{kQuestion}); // a minute before the limit
    QVERIFY(firmware::IsProcessRunning("QuickFlash.exe"));

    platform::clock::advanceForTests(60000);
    tick();
    QCOMPARE(shownTexts(), (QStringList{kQuestion, kTimedOut}));
    QCOMPARE(prompt->shown.last().icon, Prompt::Icon::Critical);
    QVERIFY(!firmware::IsProcessRunning("QuickFlash.exe"));
    QVERIFY(!window->system()->isUpdating(System::Update::Local));
    QVERIFY(!window->system()->isUpdating(System::Update::OverTheAir));
    QVERIFY(!window->busyOverlay()->isVisible());
    QVERIFY(!window->heartbeat().isReady());
    screenshotBox(prompt->shown.last(), "local-update-timed-out.png");
    tick(); // the heartbeat looks for the device again
    QCOMPARE(window->home()->findChild<QLabel *>("labelInfor")->text(),
             QString("Click the \"FW Update(Local)\" button on the System tab and execute the "
                     "update again."));
}

void TestLocalUpdate::secondClickRefused()
{
    SimulatorProcess sim;
    QVERIFY2(arrive(sim), qPrintable(sim.errorString()));
    installFlasher();
    auto *button = window->system()->findChild<QPushButton *>("pushButtonFWUpdate_Local");
    // A second handler starts while the first one's file dialog is open; then the user cancels
    // the dialog.
    prompt->secondHandler = [&] {
        QVERIFY(!button->isEnabled());
        window->system()->on_pushButtonFWUpdate_Local_clicked();
        QVERIFY(!button->isEnabled()); // the refused one leaves the first one's button alone
    };
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(shownTexts(), (QStringList{kQuestion, kQuestion, "Update in progress"}));
    QCOMPARE(prompt->shown.last().icon, Prompt::Icon::Critical);
    QCOMPARE(prompt->fileCaptions.size(), 1);
    QVERIFY(button->isEnabled());
    QVERIFY(window->heartbeat().isReady());
    QVERIFY(window->channel().IsOpen());

    // While the tool runs the button refuses as well.
    qputenv("LINKPANEL_FLASH_RESULT", "hang");
    clickUpdate(validPackage);
    QVERIFY(window->system()->isUpdating(System::Update::Local));
    prompt->shown.clear();
    button->click();
    QCOMPARE(shownTexts(), (QStringList{kQuestion, "Update in progress"}));
    QVERIFY(window->system()->isUpdating(System::Update::Local));
}

void TestLocalUpdate::keyboardBlockedUnderOverlay_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Reset") << "pushButtonReset";
    QTest::newRow("Restore") << "pushButtonRestore";
    QTest::newRow("FW Update (FOTA)") << "pushButtonFWUpdate";
    QTest::newRow("FW Update (Local) again") << "pushButtonFWUpdate_Local";
}

// While the tool holds the device, a button under the overlay that has the keyboard focus
// starts nothing: not by Space, not after Tab.
void TestLocalUpdate::keyboardBlockedUnderOverlay()
{
    QFETCH(QString, button);
    SimulatorProcess sim;
    // USB-modem mode: the over-the-air button is enabled too.
    QVERIFY2(arrive(sim, {{"deviceMode", "modem"}}), qPrintable(sim.errorString()));
    installFlasher();
    qputenv("LINKPANEL_FLASH_RESULT", "hang");
    clickUpdate(validPackage);
    QVERIFY(window->system()->isUpdating(System::Update::Local));
    QVERIFY(window->busyOverlay()->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(window));
    prompt->shown.clear();
    const int dialogs = prompt->fileCaptions.size();

    auto *target = window->system()->findChild<QPushButton *>(button);
    QVERIFY(target && target->isEnabled());
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Space);
    QTest::keyClick(target, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(prompt->fileCaptions.size(), dialogs);
    QVERIFY(window->system()->isUpdating(System::Update::Local));
    QVERIFY(window->busyOverlay()->isVisible());
}

// Closing the window while the tool flashes: the user is told that the program closes when the
// update has ended, and it does, after the outcome.
void TestLocalUpdate::closeWaitsForTheEnd()
{
    SimulatorProcess sim;
    QVERIFY2(arrive(sim), qPrintable(sim.errorString()));
    installFlasher();
    clickUpdate(validPackage);
    QVERIFY(window->system()->isUpdating(System::Update::Local));
    QVERIFY(!window->close());
    QCOMPARE(prompt->shown.size(), 2);
    QCOMPARE(prompt->shown.last().icon, Prompt::Icon::Information);
    QCOMPARE(prompt->shown.last().text, QString("A firmware update is running.\nLink Panel "
                                                "closes when the update has ended."));
    QVERIFY(window->isVisible());
    QVERIFY(window->system()->isUpdating(System::Update::Local));

    QVERIFY2(tickUntilBox(kCompleted), qPrintable(shownTexts().join(" | ")));
    QCOMPARE(shownTexts().count("Are you sure to close?"), 0);
    QTRY_VERIFY(!window->isVisible());
    QVERIFY(!window->heartbeat().isRunning());
    QVERIFY(!window->channel().IsOpen());
}

void TestLocalUpdate::packageAccepted_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("unpacked");
    QTest::addColumn<QString>("toolSaw"); // the stand-in's log
    QTest::newRow("upper-case MD5 text")
        << QStringList{"boot.img=boot.img", "system.img=system.img", "--upper-md5"}
        << QStringList{"boot.img", "system.img"} << "images: boot.img, system.img";
    QTest::newRow("no entries, valid signature") << QStringList() << QStringList() << "no images";
}

// Accepted packages reach the tool, an empty one too (the stand-in then has nothing to flash).
void TestLocalUpdate::packageAccepted()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, unpacked);
    QFETCH(QString, toolSaw);
    const QString package = maker.build(QTest::currentDataTag(), arguments);
    QVERIFY2(!package.isEmpty(), qPrintable(maker.errorString()));
    SimulatorProcess sim;
    QVERIFY2(arrive(sim), qPrintable(sim.errorString()));
    installFlasher();
    qputenv("LINKPANEL_FLASH_RESULT", "hang");
    clickUpdate(package);
    QCOMPARE(shownTexts(), QStringList{kQuestion});
    QCOMPARE(filesBelow(imageFolder()), unpacked);
    QVERIFY(window->system()->isUpdating(System::Update::Local));
    QVERIFY(window->busyOverlay()->isVisible());
    const auto toolLog = [this] {
        QFile log(env.path("UT/quickflash.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    };
    QTRY_VERIFY2(toolLog().contains(toolSaw), qPrintable(toolLog()));
}

void TestLocalUpdate::packageRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("key"); // the pair the package is signed with
    QTest::addColumn<QString>("patch");
    QTest::addColumn<QString>("text");
    const QStringList sample{"boot.img=boot.img", "system.img=system.img"};
    const QString write = "Failed to write update file";
    QTest::newRow("one byte longer") << sample << "signing"
                                     << "append"
                                     << "Failed to verify the integrity of the update package";
    QTest::newRow("wrong magic") << sample << "signing"
                                 << "magic"
                                 << "Failed to verify the validity of the update package";
    QTest::newRow("zero-length entry") << sample + QStringList{"v.txt=empty.img"} << "signing"
                                       << "" << write;
    QTest::newRow("traversal name")
        << QStringList{"boot.img=boot.img", "../../x=version.txt"} << "signing"
        << "" << write;
    QTest::newRow("absolute name")
        << QStringList{"boot.img=boot.img", "/tmp/lp-x=version.txt"} << "signing"
        << "" << write;
    QTest::newRow("entry 0 truncated") << sample + QStringList{"--cut-entry0", "7"} << "signing"
                                       << "" << write;
    QTest::newRow("signed with another key") << sample << "other"
                                             << ""
                                             << "Failed to download the update file.";
    QTest::newRow("signature over upper-case hex")
        << sample + QStringList{"--upper-signature"} << "signing"
        << ""
        << "Failed to download the update file.";
}

// Each refused package gives its own box and then "Cannot Parse Bin File"; the device keeps
// its port and its polls, no tool is started and nothing is left in (or outside) the folder.
void TestLocalUpdate::packageRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, key);
    QFETCH(QString, patch);
    QFETCH(QString, text);
    QVERIFY(maker.writeFile("empty.img", QByteArray()));
    QString package = maker.build(QTest::currentDataTag(), arguments, key);
    QVERIFY2(!package.isEmpty(), qPrintable(maker.errorString()));
    if (!patch.isEmpty()) {
        QFile file(package);
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (patch == "append") {
            file.seek(file.size());
            file.write("\0", 1);
        } else {
            file.write("\xBA", 1); // the magic's first byte
        }
    }
    SimulatorProcess sim;
    QVERIFY2(arrive(sim), qPrintable(sim.errorString()));
    installFlasher();
    const QStringList before = filesBelow(env.dir());

    clickUpdate(package);
    QCOMPARE(shownTexts(), (QStringList{kQuestion, text, "Cannot Parse Bin File"}));
    QCOMPARE(prompt->shown[1].icon, Prompt::Icon::Critical);
    QCOMPARE(prompt->shown[2].icon, Prompt::Icon::Critical);
    QCOMPARE(filesBelow(imageFolder()), QStringList());
    QCOMPARE(filesBelow(env.dir()).filter(QRegularExpression("^(?!logs/)")),
             before.filter(QRegularExpression("^(?!logs/)")));
    QVERIFY(!QFileInfo::exists("/tmp/lp-x"));
    QVERIFY(!QFileInfo::exists(env.path("x")));
    QVERIFY(!QFileInfo::exists(env.path("progressdata.ini")));
    QVERIFY(!firmware::IsProcessRunning("QuickFlash.exe"));
    QVERIFY(!window->system()->isUpdating(System::Update::Local));
    QVERIFY(window->channel().IsOpen());
    QVERIFY(window->heartbeat().isReady());
    QVERIFY(window->network()->isPolling());
    QVERIFY(window->heartbeat().powerIconRunning());
    if (QByteArray(QTest::currentDataTag()) == "traversal name")
        screenshotBox(prompt->shown[1], "local-update-refused.png");
}

QTEST_MAIN(TestLocalUpdate)
#include "tst_localupdate.moc"
