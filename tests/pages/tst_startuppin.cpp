// The start-up PIN check in real widgets against the simulated device: the window's ME-PIN
// check with and without auto entry, the SIM check with its retry timer, and LoginDialog
// driven as a user drives it (typing into its fields, OK, Cancel, Esc, the title-bar close).
#include "app/startupcheck.h"
#include "app/updatelog.h"
#include "app/widget.h"
#include "device/command.h"
#include "pages/home/home.h"
#include "pages/network/network.h"
#include "pages/security/logindialog.h"
#include "pages/security/passwordini.h"
#include "pages/security/security.h"
#include "pages/system/system.h"
#include "platform/clock.h"
#include "tests/support/heartbeatdriver.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/simulator.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QtTest>

#include <functional>

namespace {

// Codes of the simulated device, chosen so that none of them occurs in anything else the
// device prints (IMEI, phone number), so a code found in a log can only be a leak.
const QString kMePin = QStringLiteral("739164");
// Like kMePin, each of these codes is distinct. The cleanup slot searches both logs for all eight
// of them.
const QString kWrongMePin = QStringLiteral("502817");
const QString kSimPin = QStringLiteral("470219");
const QString kWrongSimPin = QStringLiteral("864213");
const QString kPuk = QStringLiteral("93817465");
const QString kWrongPuk = QStringLiteral("28461957");
const QString kNewPin = QStringLiteral("610358");
// This code is stored for auto entry but does not match the device's ME-PIN, so the device refuses
// it.
const QString kStaleMePin = QStringLiteral("381902");

// This must match the program's retry-limit warning exactly, including the space before the line
// break.
const QString kRetryLimit =
    QStringLiteral("The upper limit of ME-PIN code retries has been reached. \nClose Link Panel");

// The exit code of an event loop that ended without the program asking to quit.
constexpr int kNoQuit = 77;

// Kept so that captureMessage can pass messages on, and so that cleanupTestCase can reinstall it.
QtMessageHandler g_previousHandler = nullptr;

// Writes every Qt message to the update log as the program does, and hands it on to Qt Test.
void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Routing every message into the update log lets cleanup prove that no code reached that log
    // through a Qt message.
    updateLogMessageHandler(type, context, message);
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// A device with the ME-PIN lock on and still locked, whose code is kMePin. attempts sets the
// retries the device allows (5 unless given).
QJsonObject lockedDevice(int attempts = 5)
{
    return {{"mePin.enabled", true},
            {"mePin.unlocked", false},
            {"mePin.code", kMePin},
            {"mePin.attempts", attempts}};
}

// A SIM with its PIN lock on, PIN kSimPin and PUK kPuk. With pinAttempts 0 it asks for the PUK.
QJsonObject simLocked(int pinAttempts = 3)
{
    return {{"sim1.pinEnabled", true},
            {"sim1.pin", kSimPin},
            {"sim1.puk", kPuk},
            {"sim1.pinAttempts", pinAttempts}};
}

QLineEdit *field(QDialog *dialog, const char *name)
{
    // Q_ASSERT checks only in debug builds; in a release build a wrong name would return null.
    auto *edit = dialog->findChild<QLineEdit *>(QString::fromLatin1(name));
    Q_ASSERT(edit);
    return edit;
}

void type(QDialog *dialog, const char *name, const QString &text)
{
    // keyClicks sends one key event per character, so the field's input checks see each key as a
    // user's typing.
    QTest::keyClicks(field(dialog, name), text);
}

void clickOk(QDialog *dialog)
{
    // "pushButton" is OK and "pushButton_2" is Cancel, as the tab-order check in dialogForm shows.
    QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
}

void clickCancel(QDialog *dialog)
{
    QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton_2"), Qt::LeftButton);
}

// The ways a user leaves the ME-PIN dialog without a code.
enum class Leave
{
    Cancel,
    Escape,
    TitleBarClose
};

void leave(QDialog *dialog, Leave how)
{
    switch (how) {
    case Leave::Cancel:
        clickCancel(dialog);
        break;
    case Leave::Escape:
        // Escape is sent to the ME-PIN field, which has focus, so the dialog handles it as a
        // user's key press.
        QTest::keyClick(field(dialog, "lineEdit"), Qt::Key_Escape);
        break;
    case Leave::TitleBarClose:
        // close() sends the dialog the same close event a title-bar click would.
        dialog->close();
        break;
    }
}

int countStartingWith(const QStringList &list, const QString &prefix)
{
    // Counts the entries that start with prefix, such as every "AT^DEVLOCK=1,2," code entry
    // whatever code follows.
    return int(std::count_if(list.begin(), list.end(),
                             [&](const QString &s) { return s.startsWith(prefix); }));
}

bool saveScreenshot(QWidget *widget, const QString &file)
{
    if (!QDir().mkpath(LINKPANEL_ARTIFACTS_DIR))
        return false;
    const QString path = QDir(LINKPANEL_ARTIFACTS_DIR).filePath(file);
    // Reading the saved file back and decoding it checks that a real image was written, not only
    // that save returned true.
    return widget->grab().save(path) && !QImage(path).isNull();
}

// A scripted prompt that also notes whether the SIM check's retry timer ran when each box
// was shown.
class WatchingPrompt : public ScriptedPrompt
{
public:
    // Called before the scripted answer, so it sees the program's state at the moment the box
    // would be shown.
    std::function<void()> onMessage;
    QMessageBox::StandardButton message(const Message &m) override
    {
        if (onMessage)
            onMessage();
        return ScriptedPrompt::message(m);
    }
};

} // namespace

// Registering Leave as a metatype lets it be a QTest data column.
Q_DECLARE_METATYPE(Leave)

class TestStartupPin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void dialogForm();
    void notAsked_data();
    void notAsked();
    void autoEntryUnlocks();
    void autoEntryHeldBack_data();
    void autoEntryHeldBack();
    void wrongMePinShowsAttemptsLeft();
    void malformedMePinSendsNothing();
    void retryLimitQuits_data();
    void retryLimitQuits();
    void leavingMePinDialog_data();
    void leavingMePinDialog();
    void refusedMePinDisablesPages();
    void simAutoEntryAsksNothing();
    void simCodeTyped_data();
    void simCodeTyped();
    void wrongSimPinsLeadToPuk();
    void malformedSimCodeSendsNothing_data();
    void malformedSimCodeSendsNothing();
    void simReadFailureGivesOneBox();
    void simTimerStoppedWhileDialogOpen();
    void nothingSentWhileQuitIsDecided_data();
    void nothingSentWhileQuitIsDecided();
    void simDialogAsksAgainAfterReArrival();

private:
    // Starts the simulator with state, builds and shows the window, fires one heartbeat tick and,
    // if the device was found ready, runs the initial read. Returns false if either step fails.
    bool arrive(SimulatorProcess &sim, const QJsonObject &state);
    // Builds the window on the started device and runs the arrival inside the application's
    // event loop; the code it ended with (a quit gives 0).
    int arriveInEventLoop(SimulatorProcess &sim);
    // Runs step inside the application's event loop; the loop's exit code, kNoQuit when the
    // program did not ask to quit.
    int runInEventLoop(const std::function<void()> &step);
    // Writes text as the password INI and leaves it readable and writable by the owner only.
    void writeIni(const QByteArray &text);
    QByteArray iniBytes() const;
    // Reads one key of the security group through PasswordIni, so escapes in the file come back
    // decoded.
    QString ini(const char *key) const;
    // Makes the next SIM check's auto-entry read go unanswered: see the sleep observer.
    void silenceNextAutoEntryRead() { silenceAfterCpin = true; }
    // The timers of the window and its pages that talk to the device and run now, by name.
    QStringList deviceTimersRunning() const;

    TestEnvironment env;
    // Created in arrive or by a test, deleted in cleanup before the prompt.
    Widget *window = nullptr;
    // Created fresh in init and deleted in cleanup. simDialogAsksAgainAfterReArrival deletes it
    // early to run real dialogs.
    WatchingPrompt *prompt = nullptr;
    // Points at the running test's local simulator, so the sleep observer can reach it. Reset in
    // cleanup.
    SimulatorProcess *currentSim = nullptr;
    // Armed by silenceNextAutoEntryRead and read once by the sleep observer, which clears it.
    bool silenceAfterCpin = false;
};

void TestStartupPin::initTestCase()
{
    QVERIFY(env.isValid());
    // The clock runs at 0.01 of real time for the tests.
    env.setClockScale(0.01);
    // The program's dialogs and boxes come and go during the tests; without this, closing the last
    // window would make QApplication quit the running event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    // The update log goes into the test environment, so cleanup can read exactly what each test
    // produced.
    setUpdateLogPathForTests(env.path("VARL_Update.log"));
    g_previousHandler = qInstallMessageHandler(captureMessage);

    // The SIM check's first sleep follows its AT^CPIN?. Once the device has answered that,
    // the next command (the auto-entry read) is made to go unanswered. The program waits in
    // this observer, so the fault is armed before it writes the read: no race.
    platform::clock::setSleepObserverForTests([this](unsigned) {
        // Sleeps do nothing unless a test has armed the fault and a simulator is running.
        if (!silenceAfterCpin || !currentSim)
            return;
        // Disarming first makes the fault apply to a single sleep, even if it sleeps again.
        silenceAfterCpin = false;
        // Polls the simulator log for up to 400 × 5 ms = 2 s until the newest AT^CPIN? it received
        // has been followed by a line it sent.
        for (int i = 0; i < 400; ++i) {
            const QStringList lines = currentSim->logLines();
            const int asked = lines.lastIndexOf(QStringLiteral("rx\tAT^CPIN?"));
            if (asked >= 0 && countStartingWith(lines.mid(asked + 1), "tx\t") > 0)
                break;
            QThread::msleep(5);
        }
        // After the answer is seen, or the 2 s have passed, the device is told to stop answering.
        currentSim->control(QStringLiteral("fault silent"));
    });
}

void TestStartupPin::cleanupTestCase()
{
    // Clearing the observer, message handler and log path returns the program's globals to their
    // state before the tests.
    platform::clock::setSleepObserverForTests({});
    qInstallMessageHandler(g_previousHandler);
    setUpdateLogPathForTests(QString());
}

void TestStartupPin::init()
{
    // Every test starts with an empty run log, a reset update log and no password INI, so stored
    // codes and flags come only from writeIni.
    env.clearRunLog();
    // The window shows English unless a test puts the language files in place.
    QFile::remove(env.path("Japanese.qm"));
    QFile::remove(env.path("English.qm"));
    QVERIFY(resetUpdateLog());
    QFile::remove(PasswordIni().path());
    prompt = new WatchingPrompt;
    // Cleared in case a previous test armed it without a sleep that consumed it.
    silenceAfterCpin = false;
}

void TestStartupPin::cleanup()
{
    // The window goes before the prompt it may still call.
    delete window;
    window = nullptr;
    delete prompt;
    prompt = nullptr;
    currentSim = nullptr;

    // Whatever the flow, no code reached the run log or the update log.
    QFile updateLog(updateLogPath());
    QVERIFY(updateLog.open(QIODevice::ReadOnly));
    const QString updateText = QString::fromUtf8(updateLog.readAll());
    const QString runText = env.runLog().text();
    // All eight codes are checked in both logs after every test, whether it passed or not.
    for (const QString &code :
         {kMePin, kWrongMePin, kSimPin, kWrongSimPin, kPuk, kWrongPuk, kNewPin, kStaleMePin}) {
        QVERIFY2(!runText.contains(code), qPrintable("run log holds " + code));
        QVERIFY2(!updateText.contains(code), qPrintable("update log holds " + code));
    }
}

bool TestStartupPin::arrive(SimulatorProcess &sim, const QJsonObject &state)
{
    if (!sim.start(state))
        return false;
    currentSim = &sim;
    window = new Widget;
    // The heartbeat timer is stopped, so each tick happens only when the test calls
    // runHeartbeatTick.
    window->heartbeat().stop(); // ticks are fired by the tests themselves
    window->show();
    runHeartbeatTick(*window);
    // The initial read runs only when the tick found the device ready.
    if (!window->heartbeat().isReady())
        return false;
    runInitialRead(*window);
    return true;
}

int TestStartupPin::arriveInEventLoop(SimulatorProcess &sim)
{
    // Unlike arrive, this does not start the simulator; the caller starts it first. The tick and
    // initial read run inside exec, so a quit the program asks for ends the loop.
    currentSim = &sim;
    window = new Widget;
    window->heartbeat().stop();
    window->show();
    return runInEventLoop([this] {
        runHeartbeatTick(*window);
        runInitialRead(*window);
    });
}

// Runs step on the first pass of the event loop. Then it waits 200 ms more for timers the step
// started. exec returns 0 when the program quits (quit is exit(0)); otherwise the guard ends it
// with kNoQuit.
int TestStartupPin::runInEventLoop(const std::function<void()> &step)
{
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(kNoQuit); });
    QTimer::singleShot(0, &guard, [&] {
        step();
        // The guard starts only after step returns, so time spent in dialogs that step opens does
        // not count toward the 200 ms.
        guard.start(200);
    });
    return QCoreApplication::exec();
}

void TestStartupPin::writeIni(const QByteArray &text)
{
    // Truncating replaces any earlier file, so the password INI holds exactly text.
    QFile file(PasswordIni().path());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
}

QStringList TestStartupPin::deviceTimersRunning() const
{
    // Each entry pairs a timer's name with whether it runs now. The names are the ones the
    // nothingSentWhileQuitIsDecided checks use.
    const QList<QPair<QString, bool>> components = {
        {"SIM check retry", window->startupCheck().isRetryingSim()},
        {"Network poll", window->network()->isPolling()},
        {"Network device-mode retry", window->network()->isRetryingDeviceMode()},
        {"Network SIM settings", window->network()->isFollowingSimSettings()},
        {"Security lock check", window->security()->isCheckingLocks()},
        {"Security auto-entry retry", window->security()->isRetryingAutoEntryRead()},
        {"System refresh", window->system()->isRefreshing()},
        {"System device-mode retry", window->system()->isRetryingDeviceMode()},
    };
    QStringList running;
    // The list keeps a fixed order: power icon first, then the table's order, then Home poll. An
    // empty list means no device timer runs.
    if (window->heartbeat().powerIconRunning())
        running << "power icon";
    for (const auto &component : components) {
        if (component.second)
            running << component.first;
    }
    if (window->home()->isPolling())
        running << "Home poll";
    return running;
}

QByteArray TestStartupPin::iniBytes() const
{
    QFile file(PasswordIni().path());
    // Returns an empty array when there is no password INI.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString TestStartupPin::ini(const char *key) const
{
    return PasswordIni().readValue(PasswordIni::kGroup, QString::fromLatin1(key));
}

// --- ME-PIN -------------------------------------------------------------------------------

// The window's dialog as the user sees it, in Japanese as the program starts.
void TestStartupPin::dialogForm()
{
    // Copying both language files next to the program makes the window start in Japanese.
    for (const char *file : {"English.qm", "Japanese.qm"})
        QVERIFY(QFile::copy(QString(LINKPANEL_BIN_DIR "/") + file, env.path(file)));
    // No device is started: only the dialog's form is checked.
    window = new Widget;
    window->heartbeat().stop();
    window->show();
    LoginDialog *dialog = &window->startupCheck().simDialog();
    QVERIFY(dialog);
    // The dialog has no parent, so it shows as a window of its own.
    QCOMPARE(dialog->parent(), nullptr);
    QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    // The font checks compare a fixed family, weight and pixel size.
    QCOMPARE(dialog->font().family(), QString("Yu Gothic UI"));
    QCOMPARE(dialog->font().weight(), 45);
    // 14 px at 100 %; Qt scales it with the screen.
    QCOMPARE(dialog->font().pixelSize(), 14);

    // Tab order: the three fields, OK, Cancel.
    QWidget *next = field(dialog, "lineEdit");
    QStringList order{next->objectName()};
    for (int i = 0; i < 4; ++i) {
        next = next->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        order << next->objectName();
    }
    QCOMPARE(order,
             (QStringList{"lineEdit", "lineEdit_2", "lineEdit_3", "pushButton", "pushButton_2"}));

    // The ME-PIN field takes digits only, six at most, as they are typed.
    dialog->SetFieldEnabled(1, true);
    // Typing "12a34567" leaves "123456": the letter is refused, and the 7 is refused once six
    // digits are in.
    type(dialog, "lineEdit", "12a34567");
    QCOMPARE(field(dialog, "lineEdit")->text(), QString("123456"));

    // Enabling only field 2 puts the dialog in SIM-PIN mode: the ME-PIN field is emptied and the
    // PUK field stays off.
    dialog->SetFieldEnabled(1, false);
    dialog->SetFieldEnabled(2, true);
    dialog->SetFieldEnabled(3, false);
    QVERIFY(field(dialog, "lineEdit")->text().isEmpty());
    QVERIFY(dialog->inSimMode());
    QVERIFY(!dialog->asksForPuk());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The title equals the translation of its source text and differs from the source itself, so
    // the Japanese file really took effect.
    QCOMPARE(dialog->windowTitle(),
             QCoreApplication::translate("LoginDialog", "PIN\u3000Required"));
    QVERIFY(dialog->windowTitle() != QString::fromUtf8("PIN\u3000Required")); // translated
    QVERIFY(saveScreenshot(dialog, "logindialog-simpin-ja.png"));
    dialog->hide();
}

void TestStartupPin::notAsked_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QByteArray>("iniText");

    // The rows cover the cases that must neither ask nor send a code: the lock off, even with the
    // retry-limit flag or auto entry set, or the lock on but already unlocked.
    QTest::newRow("lock off") << QJsonObject{} << QByteArray();
    // The retry-limit flag is looked at only once the lock was found on.
    QTest::newRow("lock off, retry-limit flag set")
        << QJsonObject{} << QByteArray("[Security]\nLimitTimes=true\n");
    QTest::newRow("lock on, already unlocked")
        << QJsonObject{{"mePin.enabled", true}, {"mePin.unlocked", true}} << QByteArray();
    QTest::newRow("lock off, auto entry on")
        << QJsonObject{}
        << QByteArray("[Security]\nisAutoEntryMePinStat=true\nPassWord=" + kMePin.toLatin1()
                      + "\n");
}

void TestStartupPin::notAsked()
{
    QFETCH(QJsonObject, state);
    QFETCH(QByteArray, iniText);
    // An empty row leaves no password INI, because init removed it.
    if (!iniText.isEmpty())
        writeIni(iniText);
    SimulatorProcess sim;
    QVERIFY2(arrive(sim, state), qPrintable(sim.errorString()));

    QCOMPARE(prompt->dialogsRun, 0);
    QVERIFY(prompt->shown.isEmpty());
    const QStringList received = sim.received();
    // "AT^DEVLOCK=1," followed by a code is an entry; none is sent. Only the plain "AT^DEVLOCK=1"
    // query appears.
    QCOMPARE(countStartingWith(received, "AT^DEVLOCK=1,"), 0);
    // The rest of the initial read follows the lock query.
    const int lockQuery = received.indexOf("AT^DEVLOCK=1");
    QVERIFY(lockQuery >= 0);
    // Each search starts at the lock query, so a match shows the command came after it.
    QVERIFY(received.indexOf("at+mgop=usbpwrnow", lockQuery) > lockQuery);
    QVERIFY(received.indexOf("at+cfun=1", lockQuery) > lockQuery);
    QVERIFY(received.indexOf("AT^CPIN?", lockQuery) > lockQuery);
    QVERIFY(window->heartbeat().isRunning());
    QVERIFY(!window->isQuitting());
}

void TestStartupPin::autoEntryUnlocks()
{
    writeIni("[Security]\nisAutoEntryMePinStat=true\nPassWord=" + kMePin.toLatin1() + "\n");
    // Byte-for-byte equality later shows that a successful auto entry leaves the INI unchanged.
    const QByteArray before = iniBytes();
    SimulatorProcess sim;
    QVERIFY2(arrive(sim, lockedDevice()), qPrintable(sim.errorString()));

    QCOMPARE(prompt->dialogsRun, 0);
    QVERIFY(prompt->shown.isEmpty());
    const QStringList received = sim.received();
    // The stored code is sent once, with no dialog and no message box, and the device is then
    // unlocked.
    QCOMPARE(countStartingWith(received, "AT^DEVLOCK=1,2,"), 1);
    QCOMPARE(sim.control("get mePin.unlocked"), QString("ok true"));
    QCOMPARE(window->security()->acceptedMePin(), kMePin);
    QCOMPARE(iniBytes(), before);
    // The SIM state is read again after the entry, and the initial read goes on.
    const int entry = received.indexOf(QRegularExpression("^AT\\^DEVLOCK=1,2,.*"));
    QVERIFY(received.indexOf("AT+CPIN?", entry) > entry);
    QVERIFY(received.indexOf("at+cfun=1", entry) > entry);
}

void TestStartupPin::autoEntryHeldBack_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<bool>("triedFirst"); // the stored code was sent and refused

    // Rows with triedFirst false are never sent: a code of the wrong form, or any code when one
    // attempt is left. The stale code is sent once, refused, and then the dialog asks.
    QTest::newRow("five digits") << QByteArray("12345") << 5 << false;
    QTest::newRow("a letter") << QByteArray("12345a") << 5 << false;
    // The bytes hold a backslash and r, a backslash and n. The INI reader turns them into a real
    // CR LF, as checked below.
    QTest::newRow("a command after a line end")
        << QByteArray("123456\\r\\nAT+CFUN=0") << 5 << false;
    // The code is right, but with one attempt left the program asks instead of trying it.
    QTest::newRow("the last attempt") << kMePin.toLatin1() << 1 << false;
    QTest::newRow("a stale code") << kStaleMePin.toLatin1() << 5 << true;
}

void TestStartupPin::autoEntryHeldBack()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, attempts);
    QFETCH(bool, triedFirst);
    writeIni("[Security]\nisAutoEntryMePinStat=true\nPassWord=" + stored + "\n");
    // This confirms that the stored value really spans a line end before checking that no second
    // command leaks out of it.
    if (stored.contains("\\r"))
        QVERIFY(ini("PassWord").contains("\r\nAT+CFUN=0")); // the file really holds it

    bool asked = false;
    prompt->dialogHandlers << [&](QDialog *dialog) {
        asked = true;
        // ME-PIN mode: only the ME-PIN field takes input.
        [&] {
            QVERIFY(field(dialog, "lineEdit")->isEnabled());
            QVERIFY(!field(dialog, "lineEdit_2")->isEnabled());
            QVERIFY(!field(dialog, "lineEdit_3")->isEnabled());
            QCOMPARE(dialog->windowTitle(), QString::fromUtf8("PIN\u3000Required"));
        }();
        type(dialog, "lineEdit", kMePin);
        clickOk(dialog);
        // The dialog's result is what the scripted run hands back to the program.
        return dialog->result();
    };
    SimulatorProcess sim;
    QVERIFY2(arrive(sim, lockedDevice(attempts)), qPrintable(sim.errorString()));

    QVERIFY(asked);
    QCOMPARE(prompt->dialogClasses, QStringList{"LoginDialog"});
    const QStringList received = sim.received();
    // One entry for the typed code, plus one when the stale stored code was tried first.
    QCOMPARE(countStartingWith(received, "AT^DEVLOCK=1,2,"), triedFirst ? 2 : 1);
    QCOMPARE(received.filter("AT^DEVLOCK=1,2,").last(), "AT^DEVLOCK=1,2,\"" + kMePin + "\"");
    // The text after the line end never reached the device as a command of its own.
    QVERIFY(!received.contains("AT+CFUN=0"));
    QCOMPARE(sim.control("get mePin.unlocked"), QString("ok true"));

    QStringList texts;
    for (const auto &shown : prompt->shown)
        texts << shown.text;
    QStringList expected;
    if (triedFirst)
        expected << "Please enter the correct password!";
    expected << "Confirmed the ME-PIN code.";
    QCOMPARE(texts, expected);

    // After a typed code, the INI holds that code and auto entry is turned off.
    QCOMPARE(ini("PassWord"), kMePin);
    QCOMPARE(ini("isAutoEntryMePinStat"), QString("false"));
    // These are all group and other bits. The test requires every one of them to be clear on the
    // INI.
    const QFileDevice::Permissions groupOrOther = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                  | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                  | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFile(PasswordIni().path()).permissions() & groupOrOther, QFileDevice::Permissions());
    QCOMPARE(window->security()->acceptedMePin(), kMePin);
    QVERIFY(received.contains("at+cfun=1"));
}

void TestStartupPin::wrongMePinShowsAttemptsLeft()
{
    // This is true only if the wrong code left the dialog open with the ME-PIN field emptied,
    // ready for a second try.
    bool stayedOpen = false;
    prompt->dialogHandlers << [&](QDialog *dialog) {
        [&] { QVERIFY(saveScreenshot(dialog, "logindialog-mepin.png")); }();
        type(dialog, "lineEdit", kWrongMePin);
        clickOk(dialog);
        stayedOpen = dialog->isVisible() && field(dialog, "lineEdit")->text().isEmpty();
        type(dialog, "lineEdit", kMePin);
        clickOk(dialog);
        return dialog->result();
    };
    SimulatorProcess sim;
    // With 3 attempts, the wrong code leaves 2, as the first message says.
    QVERIFY2(arrive(sim, lockedDevice(3)), qPrintable(sim.errorString()));

    QVERIFY(stayedOpen);
    QVERIFY(prompt->shown.size() >= 1);
    QCOMPARE(prompt->shown[0].icon, Prompt::Icon::Warning);
    QCOMPARE(prompt->shown[0].title, QString(" "));
    QCOMPARE(prompt->shown[0].text,
             QString("Please enter the correct ME-PIN code.\nME-PIN number of remaining "
                     "attempts:2"));
    // value(1) gives an empty message when there is no second box, so the comparison fails instead
    // of indexing out of range.
    QCOMPARE(prompt->shown.value(1).text, QString("Confirmed the ME-PIN code."));
    QCOMPARE(sim.control("get mePin.unlocked"), QString("ok true"));
    // The success goes to the update log without the code.
    QFile updateLog(updateLogPath());
    QVERIFY(updateLog.open(QIODevice::ReadOnly));
    QVERIFY(updateLog.readAll().contains("MePin Enable Success"));
}

void TestStartupPin::malformedMePinSendsNothing()
{
    int sentBefore = -1;
    int sentAfter = -1;
    SimulatorProcess *device = nullptr;
    prompt->dialogHandlers << [&](QDialog *dialog) {
        // The count of received commands is taken around the five-digit OK. Equal counts show that
        // OK sent nothing.
        sentBefore = device->received().size();
        type(dialog, "lineEdit", "12345");
        clickOk(dialog);
        sentAfter = device->received().size();
        // The second OK sends the one code entry counted at the end.
        type(dialog, "lineEdit", "6");
        clickOk(dialog);
        return dialog->result();
    };
    SimulatorProcess sim;
    device = &sim;
    QVERIFY2(arrive(sim, lockedDevice()), qPrintable(sim.errorString()));

    QCOMPARE(sentAfter, sentBefore);
    QVERIFY(!prompt->shown.isEmpty());
    QCOMPARE(prompt->shown[0].text, QString("Enter any numeric 6-digit ME-PIN code."));
    QCOMPARE(prompt->shown[0].icon, Prompt::Icon::Warning);
    QCOMPARE(countStartingWith(sim.received(), "AT^DEVLOCK=1,2,"), 1);
}

void TestStartupPin::retryLimitQuits_data()
{
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QByteArray>("iniText");
    QTest::addColumn<bool>("typeWrongCode");

    // The three ways to reach the limit: the device has no attempt left, the INI flag is set, or
    // the last attempt is typed wrong.
    QTest::newRow("no attempt left") << 0 << QByteArray() << false;
    QTest::newRow("retry-limit flag") << 5 << QByteArray("[Security]\nLimitTimes=true\n") << false;
    QTest::newRow("the last attempt typed wrong") << 1 << QByteArray() << true;
}

void TestStartupPin::retryLimitQuits()
{
    QFETCH(int, attempts);
    QFETCH(QByteArray, iniText);
    QFETCH(bool, typeWrongCode);
    if (!iniText.isEmpty())
        writeIni(iniText);
    // Only the last row opens the dialog; the other two warn at once.
    if (typeWrongCode) {
        prompt->dialogHandlers << [](QDialog *dialog) {
            type(dialog, "lineEdit", kWrongMePin);
            clickOk(dialog);
            return dialog->result();
        };
    }
    SimulatorProcess sim;
    QVERIFY2(sim.start(lockedDevice(attempts)), qPrintable(sim.errorString()));
    // The quit must end a real event loop, so this runs through arriveInEventLoop. A return of 0
    // means the program asked to quit.
    const int code = arriveInEventLoop(sim);

    QCOMPARE(code, 0);
    QVERIFY(window->isQuitting());
    // The device channel is closed before the program ends.
    QVERIFY(!window->channel().IsOpen());
    QVERIFY(!prompt->shown.isEmpty());
    QCOMPARE(prompt->shown.last().icon, Prompt::Icon::Warning);
    QCOMPARE(prompt->shown.last().text, kRetryLimit);
    QCOMPARE(prompt->dialogsRun, typeWrongCode ? 1 : 0);
    // Nothing after the last lock query: no power check (the Home page read the power class
    // earlier), no radio, no SIM check.
    const QStringList received = sim.received();
    // The lock query is the device's last command; nothing follows the decision to quit.
    QCOMPARE(received.last(), QString("AT^DEVLOCK=1"));
    QVERIFY(!received.contains("at+cfun=1"));
    QVERIFY(!window->heartbeat().isRunning());
    QVERIFY(!window->heartbeat().powerIconRunning());
    QVERIFY(!window->startupCheck().isRetryingSim());
    QVERIFY(!window->network()->isPolling());
    QVERIFY(!window->home()->isPolling());
}

void TestStartupPin::leavingMePinDialog_data()
{
    QTest::addColumn<Leave>("how");
    QTest::addColumn<bool>("quit");

    // Each row combines a way of leaving with the answer given to "Are you sure to close?".
    QTest::newRow("Cancel, No") << Leave::Cancel << false;
    QTest::newRow("Cancel, Yes") << Leave::Cancel << true;
    QTest::newRow("Esc, No") << Leave::Escape << false;
    QTest::newRow("Esc, Yes") << Leave::Escape << true;
    QTest::newRow("title-bar close, No") << Leave::TitleBarClose << false;
    QTest::newRow("title-bar close, Yes") << Leave::TitleBarClose << true;
}

void TestStartupPin::leavingMePinDialog()
{
    QFETCH(Leave, how);
    QFETCH(bool, quit);
    // The queued answer goes to the close question that leaving the dialog raises.
    prompt->answers << (quit ? QMessageBox::Yes : QMessageBox::No);
    bool openAfterAnswer = false;
    int sentBeforeLeaving = -1;
    SimulatorProcess sim;
    prompt->dialogHandlers << [&](QDialog *dialog) {
        // The count is taken before leaving, so with Yes the final count shows nothing was sent
        // afterwards.
        sentBeforeLeaving = sim.received().size();
        leave(dialog, how);
        // With No the dialog stays open, and the handler then enters the right code.
        openAfterAnswer = dialog->isVisible();
        if (openAfterAnswer) {
            type(dialog, "lineEdit", kMePin);
            clickOk(dialog);
        }
        return dialog->result();
    };
    QVERIFY2(sim.start(lockedDevice()), qPrintable(sim.errorString()));
    const int code = arriveInEventLoop(sim);

    QVERIFY(!prompt->shown.isEmpty());
    QCOMPARE(prompt->shown[0].icon, Prompt::Icon::Question);
    QCOMPARE(prompt->shown[0].title, QString(" "));
    QCOMPARE(prompt->shown[0].text, QString("Are you sure to close?"));
    QCOMPARE(prompt->shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(openAfterAnswer, !quit);
    QCOMPARE(window->isQuitting(), quit);
    if (quit) {
        QCOMPARE(code, 0);
        QVERIFY(!window->channel().IsOpen());
        QCOMPARE(sim.received().size(), sentBeforeLeaving); // nothing sent after
        QCOMPARE(sim.control("get mePin.unlocked"), QString("ok false"));
    } else {
        // No quit was asked for, so the guard ended the loop.
        QCOMPARE(code, kNoQuit);
        QCOMPARE(sim.control("get mePin.unlocked"), QString("ok true"));
        QVERIFY(sim.received().contains("at+cfun=1"));
    }
}

void TestStartupPin::refusedMePinDisablesPages()
{
    SimulatorProcess sim;
    prompt->dialogHandlers << [&](QDialog *dialog) {
        // The device stops taking codes while the dialog is open.
        sim.control("set mePin.attempts 0");
        type(dialog, "lineEdit", kMePin);
        clickOk(dialog);
        return dialog->result();
    };
    QVERIFY2(arrive(sim, lockedDevice()), qPrintable(sim.errorString()));

    QCOMPARE(prompt->shown.size(), 1);
    QCOMPARE(prompt->shown[0].icon, Prompt::Icon::Warning);
    QCOMPARE(prompt->shown[0].text, QString("Please enter the correct password!"));
    QVERIFY(!window->isQuitting());
    // After the refusal, the Security page's ME-PIN button and both lock radio buttons are
    // disabled, and so is the window's reset button.
    for (const char *name : {"pushButtonMEPIN", "radioButtonMEPINEB", "radioButtonMEPINDB"}) {
        auto *control = window->security()->findChild<QWidget *>(name);
        QVERIFY(control);
        QVERIFY2(!control->isEnabled(), name);
    }
    auto *reset = window->findChild<QWidget *>("pushButtonReset");
    QVERIFY(reset && !reset->isEnabled());
    // The program keeps running: the initial read goes on.
    QVERIFY(sim.received().contains("at+cfun=1"));
    QVERIFY(window->heartbeat().isRunning());
}

// --- SIM ----------------------------------------------------------------------------------

void TestStartupPin::simAutoEntryAsksNothing()
{
    // The device's own PIN for auto entry is not the SIM's, so the SIM still waits for it.
    QJsonObject state = simLocked();
    state.insert("autoEntry", true);
    state.insert("autoEntryPin", "");
    SimulatorProcess sim;
    QVERIFY2(arrive(sim, state), qPrintable(sim.errorString()));

    // The auto-entry PIN query is sent, and the SIM check then reads the state as needing no code:
    // no dialog, no box, no retry.
    QVERIFY(sim.received().contains("at+mgop=autocpin"));
    QCOMPARE(prompt->dialogsRun, 0);
    QVERIFY(prompt->shown.isEmpty());
    QVERIFY(window->startupCheck().simStateRead());
    QVERIFY(!window->startupCheck().simNeedsCode());
    QVERIFY(!window->startupCheck().isRetryingSim());
}

void TestStartupPin::simCodeTyped_data()
{
    QTest::addColumn<int>("pinAttempts");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("newSimPin");

    // With attempts left the dialog asks for the PIN. With 0 it asks for the PUK and a new PIN,
    // which becomes the SIM's PIN.
    QTest::newRow("SIM PIN") << 3 << "PIN"
                             << "Confirmed the SIM-PIN code." << kSimPin;
    QTest::newRow("SIM PUK") << 0 << "PUK"
                             << "Unlock the SIM-PUK." << kNewPin;
}

void TestStartupPin::simCodeTyped()
{
    QFETCH(int, pinAttempts);
    QFETCH(QString, kind);
    QFETCH(QString, confirmation);
    QFETCH(QString, newSimPin);
    const bool puk = kind == "PUK";
    prompt->dialogHandlers << [&](QDialog *dialog) {
        [&] {
            // In SIM mode the ME-PIN field is off and the SIM-PIN field is on. The PUK field is on
            // only in PUK mode.
            QVERIFY(!field(dialog, "lineEdit")->isEnabled());
            QVERIFY(field(dialog, "lineEdit_2")->isEnabled());
            QCOMPARE(field(dialog, "lineEdit_3")->isEnabled(), puk);
            // The PUK dialog says that a PUK is needed.
            auto *hint = dialog->findChild<QLabel *>("labelPukHint");
            // A missing hint label counts as not visible.
            QCOMPARE(hint && hint->isVisible(), puk);
            if (puk)
                QCOMPARE(hint->text(), QString("The SIM is blocked: enter its PUK and a new "
                                               "SIM-PIN."));
            QVERIFY(saveScreenshot(dialog, QString("logindialog-sim%1.png").arg(kind.toLower())));
        }();
        type(dialog, "lineEdit_2", puk ? kPuk : kSimPin);
        if (puk)
            type(dialog, "lineEdit_3", kNewPin);
        clickOk(dialog);
        return dialog->result();
    };
    SimulatorProcess sim;
    QVERIFY2(arrive(sim, simLocked(pinAttempts)), qPrintable(sim.errorString()));

    // One dialog and one information box: the code was accepted on its first OK.
    QCOMPARE(prompt->dialogsRun, 1);
    QCOMPARE(window->startupCheck().simCodeKind(), kind);
    QCOMPARE(prompt->shown.size(), 1);
    QCOMPARE(prompt->shown[0].icon, Prompt::Icon::Information);
    QCOMPARE(prompt->shown[0].text, confirmation);
    QVERIFY(!window->startupCheck().simDialog().isVisible());
    // The Security page keeps the code now in force for SIM 1: the PIN itself, or the new PIN
    // after a PUK.
    QCOMPARE(window->security()->acceptedSimPin(1), newSimPin);
    QCOMPARE(sim.control("get sim1.verified"), QString("ok true"));
    QCOMPARE(sim.control("get sim1.pin"), "ok " + newSimPin);
    QFile updateLog(updateLogPath());
    QVERIFY(updateLog.open(QIODevice::ReadOnly));
    QVERIFY(updateLog.readAll().contains("SimPin Enable Success"));
}

void TestStartupPin::wrongSimPinsLeadToPuk()
{
    QStringList afterEach;
    bool pukFieldOpened = false;
    prompt->dialogHandlers << [&](QDialog *dialog) {
        auto *login = static_cast<LoginDialog *>(dialog);
        // Each wrong PIN leaves the dialog open. The third one switches it to PUK mode.
        for (int i = 0; i < 3; ++i) {
            type(dialog, "lineEdit_2", kWrongSimPin);
            clickOk(dialog);
            afterEach << (dialog->isVisible() ? "open" : "closed");
        }
        auto *hint = dialog->findChild<QLabel *>("labelPukHint");
        // PUK mode is checked as a whole: the PUK flag, the new-PIN field enabled, the code field
        // emptied and the hint shown.
        pukFieldOpened = login->asksForPuk() && field(dialog, "lineEdit_3")->isEnabled()
                         && field(dialog, "lineEdit_2")->text().isEmpty() && hint
                         && hint->isVisible();
        type(dialog, "lineEdit_2", kWrongPuk);
        type(dialog, "lineEdit_3", kNewPin);
        clickOk(dialog);
        // The test empties the new-PIN field so the retyped new PIN does not join older text.
        field(dialog, "lineEdit_3")->clear();
        type(dialog, "lineEdit_2", kPuk);
        type(dialog, "lineEdit_3", kNewPin);
        clickOk(dialog);
        return dialog->result();
    };
    SimulatorProcess sim;
    QVERIFY2(arrive(sim, simLocked()), qPrintable(sim.errorString()));

    QCOMPARE(afterEach, (QStringList{"open", "open", "open"}));
    QVERIFY(pukFieldOpened);
    QStringList texts;
    for (const auto &shown : prompt->shown)
        texts << shown.text;
    // The device starts with three PIN attempts, so the messages count 2, then 1, then the lock.
    // The wrong PUK leaves 9.
    QCOMPARE(texts, (QStringList{"Please enter the correct SIM-PIN.\nSIM-PIN number of remaining "
                                 "attempts:2",
                                 "Please enter the correct SIM-PIN.\nSIM-PIN number of remaining "
                                 "attempts:1",
                                 "It becomes SIM-PIN lock.\nPlease enter the SIM-PUK code.",
                                 "Please enter the correct SIM-PUK.\nSIM-PUK number of remaining "
                                 "attempts:9",
                                 "Unlock the SIM-PUK."}));
    QCOMPARE(window->security()->acceptedSimPin(1), kNewPin);
    QCOMPARE(sim.control("get sim1.pin"), "ok " + kNewPin);
}

void TestStartupPin::malformedSimCodeSendsNothing_data()
{
    QTest::addColumn<int>("pinAttempts");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("newPin");

    // A SIM PIN must be 4 to 8 ASCII digits. The rows try 3 and 9 digits, letters, a sign and
    // full-width digits, a PUK with a letter, and a new PIN that is too short or empty.
    QTest::newRow("PIN of three digits") << 3 << "123"
                                         << "";
    QTest::newRow("PIN with letters") << 3 << "12ab"
                                      << "";
    QTest::newRow("PIN of nine digits") << 3 << "123456789"
                                        << "";
    QTest::newRow("PIN with a sign") << 3 << "+1234"
                                     << "";
    QTest::newRow("PIN of full-width digits") << 3 << QString::fromUtf8("１２３４") << "";
    QTest::newRow("PUK with a letter") << 0 << "1234567a" << kNewPin;
    QTest::newRow("new PIN of two digits") << 0 << kPuk << "12";
    QTest::newRow("new PIN empty") << 0 << kPuk << "";
}

void TestStartupPin::malformedSimCodeSendsNothing()
{
    QFETCH(int, pinAttempts);
    QFETCH(QString, code);
    QFETCH(QString, newPin);
    SimulatorProcess sim;
    int sentBefore = -1;
    int sentAfter = -1;
    bool closedByCancel = false;
    prompt->dialogHandlers << [&](QDialog *dialog) {
        // Equal counts before and after OK show that no command was sent for the malformed code.
        sentBefore = sim.received().size();
        // Typed as an input method would deliver it (keyClicks knows ASCII keys only).
        field(dialog, "lineEdit_2")->insert(code);
        // The new PIN is inserted too, even in PIN mode, where the field is disabled.
        field(dialog, "lineEdit_3")->insert(newPin);
        clickOk(dialog);
        sentAfter = sim.received().size();
        // Cancel in a SIM mode closes the dialog without a question.
        clickCancel(dialog);
        closedByCancel = !dialog->isVisible();
        return dialog->result();
    };
    QVERIFY2(arrive(sim, simLocked(pinAttempts)), qPrintable(sim.errorString()));

    QCOMPARE(sentAfter, sentBefore);
    QCOMPARE(prompt->shown.size(), 1);
    QCOMPARE(prompt->shown[0].icon, Prompt::Icon::Warning);
    QCOMPARE(prompt->shown[0].text, QString("Enter any numeric 4-8 digits for SIM-PIN"));
    QVERIFY(closedByCancel);
    QVERIFY(!window->isQuitting());
    // No SIM code entry ever reaches the device.
    QCOMPARE(countStartingWith(sim.received(), "AT^CPIN="), 0);
}

void TestStartupPin::simReadFailureGivesOneBox()
{
    SimulatorProcess sim;
    // Arriving with a SIM whose lock is off lets the start-up check finish, so the later checks
    // run only through the test's own calls.
    QVERIFY2(arrive(sim, QJsonObject{}), qPrintable(sim.errorString()));
    QCOMPARE(sim.control("set sim1.pinEnabled true"), QString("ok"));
    QList<bool> timerAtBox;
    // Records whether the retry timer ran at the moment each box was shown.
    prompt->onMessage = [&] { timerAtBox << window->startupCheck().isRetryingSim(); };

    silenceNextAutoEntryRead();
    // The auto-entry read goes unanswered, so the state stays unread and the 500 ms retry timer
    // starts.
    window->startupCheck().checkSim();
    QVERIFY(!window->startupCheck().simStateRead());
    QVERIFY(window->startupCheck().isRetryingSim());
    QCOMPARE(window->startupCheck().simRetryIntervalMs(), 500);

    // The timer's ticks, fired here: each read goes unanswered.
    int ticks = 0;
    // Each manual tick silences its read again. The cap of 60 stops the loop if the timer never
    // gives up.
    while (window->startupCheck().isRetryingSim() && ticks < 60) {
        silenceNextAutoEntryRead();
        window->startupCheck().retrySim();
        ++ticks;
    }
    // The check gives up after exactly 41 unanswered retries.
    QCOMPARE(ticks, 41);
    QVERIFY(!window->startupCheck().isRetryingSim());
    QCOMPARE(prompt->shown.size(), 1);
    QCOMPARE(prompt->shown[0].icon, Prompt::Icon::Information);
    QCOMPARE(prompt->shown[0].title, QString());
    QCOMPARE(prompt->shown[0].text,
             QString("Failed to query device simpin parameters, please check device status"));
    // The timer had already stopped when the single box appeared.
    QCOMPARE(timerAtBox, QList<bool>{false});
    QCOMPARE(prompt->dialogsRun, 0);

    // Nothing more follows on its own.
    QTest::qWait(700);
    QCOMPARE(prompt->shown.size(), 1);
}

void TestStartupPin::simTimerStoppedWhileDialogOpen()
{
    SimulatorProcess sim;
    // The PIN lock is off at arrival; it is switched on afterwards, so only the test's own check
    // asks.
    QVERIFY2(arrive(sim, QJsonObject{{"sim1.pin", kSimPin}}), qPrintable(sim.errorString()));
    QCOMPARE(sim.control("set sim1.pinEnabled true"), QString("ok"));
    silenceNextAutoEntryRead();
    window->startupCheck().checkSim();
    QVERIFY(window->startupCheck().isRetryingSim());

    bool timerRanDuringDialog = true;
    prompt->dialogHandlers << [&](QDialog *dialog) {
        // Records whether the retry timer was running while the dialog was open.
        timerRanDuringDialog = window->startupCheck().isRetryingSim();
        // Longer than a tick: no second dialog is opened over this one.
        QTest::qWait(700);
        type(dialog, "lineEdit_2", kSimPin);
        clickOk(dialog);
        return dialog->result();
    };
    window->startupCheck().retrySim(); // the next tick reads the SIM and asks
    QCOMPARE(prompt->dialogsRun, 1);
    QVERIFY(!timerRanDuringDialog);
    QVERIFY(!window->startupCheck().isRetryingSim());
    // The retry count is back at zero once the SIM is unlocked.
    QCOMPARE(window->startupCheck().simRetries(), 0);
    QCOMPARE(window->security()->acceptedSimPin(1), kSimPin);
}

void TestStartupPin::nothingSentWhileQuitIsDecided_data()
{
    QTest::addColumn<int>("attempts");
    QTest::addColumn<bool>("quit");

    // With 0 attempts the retry-limit warning is the first box; with 5, Cancel raises the close
    // question.
    QTest::newRow("the retry-limit warning") << 0 << true;
    QTest::newRow("the close question, Yes") << 5 << true;
    QTest::newRow("the close question, No, then the code") << 5 << false;
}

// While the ME-PIN check may still end the program (its retry-limit warning, the question
// whether to close), no timer of the window or its pages runs: nothing but the check's own
// commands goes to the device. They run once the check has let the program go on.
void TestStartupPin::nothingSentWhileQuitIsDecided()
{
    QFETCH(int, attempts);
    QFETCH(bool, quit);
    QStringList runningAtBoxes;
    // Each box records the device timers running at that moment. All of them must be off.
    prompt->onMessage = [&] { runningAtBoxes << deviceTimersRunning(); };
    if (attempts > 0) {
        prompt->answers << (quit ? QMessageBox::Yes : QMessageBox::No);
        // Cancel raises the close question. After No the dialog is still visible, and the right
        // code is entered.
        prompt->dialogHandlers << [](QDialog *dialog) {
            clickCancel(dialog);
            if (dialog->isVisible()) {
                type(dialog, "lineEdit", kMePin);
                clickOk(dialog);
            }
            return dialog->result();
        };
    }
    SimulatorProcess sim;
    QVERIFY2(sim.start(lockedDevice(attempts)), qPrintable(sim.errorString()));
    const int code = arriveInEventLoop(sim);

    QVERIFY(!prompt->shown.isEmpty());
    QCOMPARE(prompt->shown[0].text, attempts == 0 ? kRetryLimit : "Are you sure to close?");
    QCOMPARE(runningAtBoxes, QStringList());
    QCOMPARE(window->isQuitting(), quit);
    if (quit) {
        QCOMPARE(code, 0);
        QCOMPARE(deviceTimersRunning(), QStringList());
        // On quit there is exactly one at+urccfg= command in what the device received.
        QCOMPARE(sim.received().filter(QRegularExpression("^at\\+urccfg=")).size(), 1);
        return;
    }
    QCOMPARE(sim.control("get mePin.unlocked"), QString("ok true"));
    const QStringList running = deviceTimersRunning();
    // After the unlock, each of these timers runs; the retry timers are not required.
    for (const char *name : {"power icon", "Network poll", "Network SIM settings",
                             "Security lock check", "System refresh", "Home poll"})
        QVERIFY2(running.contains(name), name);
}

// The device leaves and comes back while the start-up SIM dialog waits for the PIN (real
// dialogs here: a dialog run a second time while its first run is under way returns at
// once): the arrival's SIM check still asks, and the PIN typed then unlocks the SIM.
void TestStartupPin::simDialogAsksAgainAfterReArrival()
{
    // Without the scripted prompt, the dialog and boxes run as real modal windows, and the user
    // timer below answers them.
    delete prompt;
    prompt = nullptr;
    SimulatorProcess sim;
    QVERIFY2(sim.start(simLocked()), qPrintable(sim.errorString()));
    currentSim = &sim;
    window = new Widget;
    window->heartbeat().stop();
    window->show();
    // The dialog the start-up SIM check uses, taken by address so its visibility can be watched.
    LoginDialog *dialog = &window->startupCheck().simDialog();

    bool reArrived = false;
    bool reArrivalOk = false;
    bool askedAfterReArrival = false;
    QStringList boxes;
    QTimer user;
    // Every 50 ms this timer acts as the user, inside whatever modal loop is running.
    connect(&user, &QTimer::timeout, this, [&] {
        // Any message box is recorded and answered with OK before anything else happens.
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxes << box->text();
            box->button(QMessageBox::Ok)->click();
            return;
        }
        // It acts only while the SIM dialog is the active modal window and has not yet been
        // answered.
        if (askedAfterReArrival || !dialog->isVisible()
            || QApplication::activeModalWidget() != dialog)
            return;
        // On the first visit the device is unplugged, a tick notices it has gone, it is plugged
        // back in, and a tick and initial read treat it as a new arrival while the dialog still
        // waits.
        if (!reArrived) {
            reArrived = true;
            reArrivalOk = sim.control("unplug").startsWith("ok") && sim.waitForPortsGone();
            runHeartbeatTick(*window); // the device has gone
            reArrivalOk = reArrivalOk && sim.control("plug").startsWith("ok")
                          && sim.waitForPortsContaining(Command::kAtPortText);
            runHeartbeatTick(*window); // it is back: the initial read
            runInitialRead(*window);
            return;
        }
        // On the next visit the re-arrival has been handled, so the PIN is typed into the same
        // dialog.
        askedAfterReArrival = true;
        // Typed once this tick is over: the box that follows needs the next ticks.
        QTimer::singleShot(0, dialog, [dialog] {
            type(dialog, "lineEdit_2", kSimPin);
            clickOk(dialog);
        });
    });
    user.start(50);
    // A dialog nobody answers any more must not hold the test.
    QTimer::singleShot(30000, dialog, [dialog] { dialog->done(QDialog::Rejected); });
    // This is the first arrival. From here on, the user timer drives everything, including inside
    // any modal loop these calls start.
    runHeartbeatTick(*window);
    runInitialRead(*window);
    // The dialog must close, and the PIN must have been typed after the re-arrival, within 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible() && askedAfterReArrival, 10000);
    user.stop();

    QVERIFY(reArrived);
    QVERIFY(reArrivalOk);
    // Only the confirmation box appeared: the re-arrival raised no error box.
    QCOMPARE(boxes, QStringList{"Confirmed the SIM-PIN code."});
    QCOMPARE(sim.control("get sim1.verified"), QString("ok true"));
}

QTEST_MAIN(TestStartupPin)
#include "tst_startuppin.moc"
