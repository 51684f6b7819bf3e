// The APN profile dialog opened from the System page, against the simulated device: what it
// shows of the device's profile, the exact command Save sends, the values it refuses before
// anything is sent, a refused save, what can be typed, the password kept out of the run log;
// a Japanese screenshot.
#include "pages/system/sysapndlg.h"
#include "pages/system/system.h"
#include "tests/support/pageondevice.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/simulator.h"
#include "tests/support/systemchains.h"
#include "tests/support/testenv.h"
#include "tests/support/testhost.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// What the user types into the dialog before Save; a null text leaves its field as it is,
// an index of -1 its combo.
struct Entry
{
    // A default-constructed QString is null and leaves its field untouched, while "" is not null
    // and clears it; the "empty name" and "empty APN" rows rely on that difference.
    QString name;
    QString apn;
    QString user;
    QString password;
    // These are combo positions, not the numbers the command carries. In save_data, positions 1,
    // 1, 1 send "…,1,0,2", and the untouched 0, 0, 0 of a new profile send "…,0,2,1".
    int ipIndex = -1;
    int authIndex = -1;
    int simIndex = -1;
};

// The dialog's controls as the user sees them.
struct Shown
{
    QString name;
    // In the opening rows this is false whenever the device had a profile and true when it had
    // none.
    bool nameEditable = false;
    QString apn;
    QString user;
    QString password;
    int ipIndex = -1;
    int authIndex = -1;
    int simIndex = -1;
};

// Translates within the "sysApnDlg" context, so an expected message box text follows whichever
// translator is installed, just as the dialog's own strings do.
QString dialogText(const char *source)
{
    return QCoreApplication::translate("sysApnDlg", source);
}

// Kept as the untranslated source text; save() passes it through dialogText like every other
// expected box text.
const QString kRequired = QStringLiteral("Required item has not been entered.");

} // namespace

// Registering both structs lets QTest::addColumn and QFETCH carry them as data columns.
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Shown)

class TestApnDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opening_data();
    void opening();
    void save_data();
    void save();
    void typing_data();
    void typing();
    void screenshot();

private:
    // Always starts the device in modem mode. Returns false if the page could not be started on
    // the simulator or if its first System read failed.
    bool start(const QJsonObject &state, bool japanese = false);
    // Clicks "Profile Setting" and lets `use` work the dialog while it is shown.
    void openDialog(const std::function<void(QDialog *)> &use);
    // `mark` is the number of commands the simulator had received before the step being checked,
    // so only later commands are looked at.
    QStringList profileCommandsSince(int mark) const;

    TestEnvironment env;
    std::unique_ptr<SimulatorProcess> sim;
    std::unique_ptr<TestHost> host;
    // Filled by startPageOnDevice in start() and released again in cleanup(), so each test
    // function gets a fresh simulator, host and page.
    std::unique_ptr<System> page;
    std::unique_ptr<ScriptedPrompt> prompt;
    // Loaded once in initTestCase. start() hands it over only for Japanese runs, and cleanup()
    // removes it so that later tests run untranslated.
    QTranslator japaneseTranslator;
};

// findChild searches the dialog's children recursively by object name and yields null when no
// child has that name.
template <typename T> static T *field(QDialog *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

static Shown shownIn(QDialog *dialog)
{
    Shown shown;
    shown.name = field<QLineEdit>(dialog, "lineEdit")->text();
    shown.nameEditable = field<QLineEdit>(dialog, "lineEdit")->isEnabled();
    shown.apn = field<QLineEdit>(dialog, "lineEdit_2")->text();
    shown.user = field<QLineEdit>(dialog, "lineEdit_4")->text();
    shown.password = field<QLineEdit>(dialog, "lineEdit_3")->text();
    shown.ipIndex = field<QComboBox>(dialog, "comboBox")->currentIndex();
    shown.authIndex = field<QComboBox>(dialog, "comboBox_2")->currentIndex();
    shown.simIndex = field<QComboBox>(dialog, "comboBoxSIMSelect")->currentIndex();
    return shown;
}

// Sets the fields as a program would: past the typing validators, so that the rule behind
// Save is what refuses a bad value.
static void enter(QDialog *dialog, const Entry &entry)
{
    // Each entry binds a reference to a member of `entry`, which outlives the loop below, so no
    // string is copied.
    const struct
    {
        const char *name;
        const QString &text;
    } texts[] = {{"lineEdit", entry.name},
                 {"lineEdit_2", entry.apn},
                 {"lineEdit_4", entry.user},
                 {"lineEdit_3", entry.password}};
    for (const auto &text : texts) {
        // Uses isNull rather than isEmpty, so an empty but non-null text still replaces what the
        // dialog showed.
        if (!text.text.isNull())
            field<QLineEdit>(dialog, text.name)->setText(text.text);
    }
    // A negative index leaves the combo at whatever the dialog chose on opening.
    if (entry.ipIndex >= 0)
        field<QComboBox>(dialog, "comboBox")->setCurrentIndex(entry.ipIndex);
    if (entry.authIndex >= 0)
        field<QComboBox>(dialog, "comboBox_2")->setCurrentIndex(entry.authIndex);
    if (entry.simIndex >= 0)
        field<QComboBox>(dialog, "comboBoxSIMSelect")->setCurrentIndex(entry.simIndex);
}

void TestApnDialog::initTestCase()
{
    QVERIFY(env.isValid());
    env.setClockScale(0.1); // exchanges keep 300 ms to answer, also under the sanitizers
    QVERIFY(japaneseTranslator.load(QStringLiteral(LINKPANEL_BIN_DIR "/Japanese.qm")));
}

void TestApnDialog::init()
{
    // Runs before every test function. The clock scale is set again because the "late" rows of
    // save() switch it to 1.
    env.clearRunLog();
    env.setClockScale(0.1);
    prompt = std::make_unique<ScriptedPrompt>();
}

void TestApnDialog::cleanup()
{
    page.reset();
    host.reset();
    sim.reset();
    prompt.reset();
    // Without this, the Japanese screenshot would leave the translator installed for any test that
    // runs after it.
    qApp->removeTranslator(&japaneseTranslator);
}

bool TestApnDialog::start(const QJsonObject &state, bool japanese)
{
    QJsonObject keys = state;
    // insert overwrites any deviceMode the row itself gave.
    keys.insert("deviceMode", "modem");
    if (!startPageOnDevice(keys, japanese ? &japaneseTranslator : nullptr, sim, host, page))
        return false;
    // The page's own read must succeed before the dialog is used. Tests take their command mark
    // only after this point.
    return runSystemRead(*page);
}

void TestApnDialog::openDialog(const std::function<void(QDialog *)> &use)
{
    // Queued before the click, which is what shows the dialog. The handler's return value, the
    // dialog's result, becomes the outcome the prompt reports.
    prompt->dialogHandlers.append([use](QDialog *dialog) {
        use(dialog);
        return dialog->result();
    });
    page->findChild<QAbstractButton *>(QStringLiteral("pushButtonProfileSetting"))->click();
}

QStringList TestApnDialog::profileCommandsSince(int mark) const
{
    QStringList found;
    for (const QString &command : sim->received().mid(mark)) {
        // The trailing comma limits the match to profile writes, so the bare read
        // "at+mgop=profile" sent on opening is never counted.
        if (command.startsWith("at+mgop=profile,", Qt::CaseInsensitive))
            found << command;
    }
    return found;
}

void TestApnDialog::opening_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<Shown>("shown");
    QTest::addColumn<bool>("read"); // the profile text is the device's answer

    // Name and APN are not in the state, so this row shows the simulator's own default values,
    // "internet" and "internet.example.jp".
    QTest::newRow("the device's profile")
        << QJsonObject{{"apn.user", "bob"}, {"apn.password", "Pw0rd"}}
        << Shown{"internet", false, "internet.example.jp", "bob", "Pw0rd", 0, 0, 0} << true;
    // Device values differ from combo positions: ipType 0 shows as position 1, SIM 2 as position
    // 1, and auth 2 as position 2.
    QTest::newRow("SIM2, CHAP, IPv4")
        << QJsonObject{{"apn.id", 3},   {"apn.name", "office"}, {"apn.apn", "apn.example"},
                       {"apn.auth", 2}, {"apn.ipType", 0},      {"apn.sim", 2}}
        << Shown{"office", false, "apn.example", "", "", 1, 2, 1} << true;
    // What the device holds is shown whole: nothing cut to a shorter typing limit.
    const QString longPassword = "p+q&r" + QString(35, 'x');
    // "p+q&r" is 5 characters and the 35 x's bring the password to 40.
    QTest::newRow("a password of 40 with + and &, an APN with _ and a blank")
        << QJsonObject{{"apn.apn", "corp_net example"}, {"apn.password", longPassword}}
        << Shown{"internet", false, "corp_net example", "", longPassword, 0, 0, 0} << true;
    QTest::newRow("PAP, IPv6") << QJsonObject{{"apn.auth", 1}, {"apn.ipType", 1}}
                               << Shown{"internet", false, "internet.example.jp", "", "", 2, 1, 0}
                               << true;
    // Without a profile the dialog opens empty, the name editable.
    QTest::newRow("no profile") << QJsonObject{{"apn.present", false}}
                                << Shown{"", true, "", "", "", 0, 0, 0} << false;
    // The simulator refuses the read, and the dialog then opens just as it does when the device
    // has no profile.
    QTest::newRow("read refused") << QJsonObject{{"refuse", "at+mgop=profile"}}
                                  << Shown{"", true, "", "", "", 0, 0, 0} << false;
}

// Opening shows the device's profile; Cancel sends nothing and leaves the page's profile text
// the device's answer ("" when it had none).
void TestApnDialog::opening()
{
    QFETCH(QJsonObject, state);
    QFETCH(Shown, shown);
    QFETCH(bool, read);
    QVERIFY(start(state));
    // Taken after start(), so the comparison below sees only what opening and cancelling the
    // dialog sent.
    const int mark = sim->received().size();

    Shown seen;
    bool visible = false;
    QString title;
    // Starts as true, so the later QVERIFY proves the hint was actually read as cleared.
    bool helpButton = true;
    openDialog([&](QDialog *dialog) {
        seen = shownIn(dialog);
        title = dialog->windowTitle();
        helpButton = dialog->windowFlags().testFlag(Qt::WindowContextHelpButtonHint);
        field<QAbstractButton>(dialog, "pushButton_2")->click();
        // Read after Cancel, to show that the click closed the dialog.
        visible = dialog->isVisible();
    });

    QCOMPARE(prompt->dialogClasses, QStringList{"sysApnDlg"});
    QCOMPARE(seen.name, shown.name);
    QCOMPARE(seen.nameEditable, shown.nameEditable);
    QCOMPARE(seen.apn, shown.apn);
    QCOMPARE(seen.user, shown.user);
    QCOMPARE(seen.password, shown.password);
    QCOMPARE(seen.ipIndex, shown.ipIndex);
    QCOMPARE(seen.authIndex, shown.authIndex);
    QCOMPARE(seen.simIndex, shown.simIndex);
    QCOMPARE(title, QStringLiteral(" "));
    QVERIFY(!helpButton);
    QVERIFY(!visible);

    // Exactly one command, the profile read, and no write.
    QCOMPARE(sim->received().mid(mark), QStringList{"at+mgop=profile"});
    // Cancel raised no message box at all.
    QVERIFY(prompt->shown.isEmpty());
    if (read)
        QVERIFY2(page->profile().startsWith("\r\n+MGOP: profile,"), qPrintable(page->profile()));
    else
        QCOMPARE(page->profile(), QString());
}

void TestApnDialog::save_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("fault"); // armed for the save's answer
    QTest::addColumn<QString>("sent");  // the exact command, "" when nothing may be sent
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("kept"); // the device took it: the page's profile text is the command

    const QJsonObject none{{"apn.present", false}};
    const QString required = kRequired;
    Entry e;

    // The name stays null, so the device's "internet" is kept. Positions 1, 1, 1 are sent as
    // "1,0,2".
    e = Entry{{}, "new.apn-1", "alice", "Pw!#$()*.-/=@[]^_`{}|~ x", 1, 1, 1};
    QTest::newRow("the device's profile changed: IPv4, PAP, SIM2")
        << QJsonObject() << e << QString()
        << "at+mgop=profile,1,internet,new.apn-1,alice,Pw!#$()*.-/=@[]^_`{}|~ x,1,0,2\r\n"
        << "Profile Setting Success." << true;
    // A new profile with untouched combos (positions 0, 0, 0) sends "0,2,1".
    e = Entry{"office", "apn.example", {}, {}, -1, -1, -1};
    QTest::newRow("a new profile, the defaults")
        << none << e << QString() << "at+mgop=profile,1,office,apn.example,,,0,2,1\r\n"
        << "Profile Setting Success." << true;
    e = Entry{QString::fromUtf8("会社の回線"), "apn.example", "bob", "pw", 2, 2, 0};
    QTest::newRow("a Japanese name, IPv6, CHAP")
        << none << e << QString()
        << QString::fromUtf8("at+mgop=profile,1,会社の回線,apn.example,bob,pw,2,1,1\r\n")
        << "Profile Setting Success." << true;
    // The expected command carries each value with its surrounding blanks removed.
    e = Entry{{}, "  apn.example ", "  bob  ", " pw ", -1, -1, -1};
    QTest::newRow("blanks around the values dropped")
        << QJsonObject() << e << QString()
        << "at+mgop=profile,1,internet,apn.example,bob,pw,0,2,1\r\n"
        << "Profile Setting Success." << true;
    e = Entry{{}, "corp_net example.jp", "bob;1", "p+q&r'", -1, -1, -1};
    QTest::newRow("APN with _ and a blank, user with ;, password with + & '")
        << QJsonObject() << e << QString()
        << "at+mgop=profile,1,internet,corp_net example.jp,bob;1,p+q&r',0,2,1\r\n"
        << "Profile Setting Success." << true;
    // The device takes 4 s (on the real clock): the save waits longer than a read would.
    e = Entry{{}, "slow.example", {}, {}, -1, -1, -1};
    // Armed as "fault late 4000". save() switches to the real clock for this row so the delay is a
    // full 4 s, still within the save's 10 s wait.
    QTest::newRow("answered after 4 s") << QJsonObject() << e << "late 4000"
                                        << "at+mgop=profile,1,internet,slow.example,,,0,2,1\r\n"
                                        << "Profile Setting Success." << true;
    e = Entry{{}, "apn.example", "bob", "Refused-Pw", -1, -1, 1};
    // The refusal matches only writes because of the comma, so the opening read still succeeds.
    // SIM position 1 is sent as 2.
    QTest::newRow("refused by the device")
        << QJsonObject{{"refuse", "at+mgop=profile,"}} << e << QString()
        << "at+mgop=profile,1,internet,apn.example,bob,Refused-Pw,0,2,2\r\n"
        << "Profile Setting Failed." << false;

    // Refused before anything is sent.
    e = Entry{"", "apn.example", {}, {}, -1, -1, -1};
    // A name of spaces counts as missing, just like an empty one.
    QTest::newRow("empty name") << none << e << QString() << QString() << required << false;
    e = Entry{"   ", "apn.example", {}, {}, -1, -1, -1};
    QTest::newRow("blank name") << none << e << QString() << QString() << required << false;
    e = Entry{"office", "", {}, {}, -1, -1, -1};
    QTest::newRow("empty APN") << none << e << QString() << QString() << required << false;
    const struct
    {
        const char *tag;
        Entry entry;
    } invalid[] = {
        {"CR LF and a command in the APN", {{}, "apn\r\nAT+RESET", {}, {}, -1, -1, -1}},
        {"LF in the password", {{}, {}, {}, "pw\nx", -1, -1, -1}},
        {"tab in the password", {{}, {}, {}, "pw\tx", -1, -1, -1}},
        {"quote in the password", {{}, {}, {}, "p\"w", -1, -1, -1}},
        {"comma in the user name", {{}, {}, "bob,1", {}, -1, -1, -1}},
        {"comma in the name", {"a,b", "apn.example", {}, {}, -1, -1, -1}},
        {"quote in the name", {"a\"b", "apn.example", {}, {}, -1, -1, -1}},
        {"CR in the name", {"a\rb", "apn.example", {}, {}, -1, -1, -1}},
    };
    // Every forbidden character (CR, LF, tab, comma, double quote) gets the same "Required" box.
    // Rows with a null name keep the device's name and APN.
    for (const auto &bad : invalid) {
        // Rows that set a name start from no profile, the only state in which the dialog leaves
        // the name editable.
        const bool newName = !bad.entry.name.isNull();
        QTest::newRow(bad.tag) << (newName ? none : QJsonObject()) << bad.entry << QString()
                               << QString() << required << false;
    }
}

// Save sends the exact command (10 s) and says how it went; the dialog stays open. A value
// that breaks the profile rule sends nothing; a profile the device refused is not kept.
void TestApnDialog::save()
{
    QFETCH(QJsonObject, state);
    QFETCH(Entry, entry);
    QFETCH(QString, fault);
    QFETCH(QString, sent);
    QFETCH(QString, box);
    QFETCH(bool, kept);
    QVERIFY(start(state));
    // The delay of a "late" row would otherwise run under the 0.1 scale set in init().
    if (fault.startsWith("late"))
        env.setClockScale(1);
    const QString before = page->profile();
    // The device's full state, compared afterwards to show that a refused or blocked save changed
    // nothing.
    const QString deviceBefore = sim->control("dump");
    const int mark = sim->received().size();

    bool openAfterSave = false;
    bool buttonsBack = false;
    openDialog([&](QDialog *dialog) {
        enter(dialog, entry);
        // Armed only once the dialog is open, so the fault hits the save's answer and not the
        // opening read.
        if (!fault.isEmpty())
            QCOMPARE(sim->control("fault " + fault), QStringLiteral("ok"));
        field<QAbstractButton>(dialog, "pushButton")->click();
        // Save keeps the dialog open and gives both buttons back once the answer has arrived.
        openAfterSave = dialog->isVisible();
        buttonsBack = field<QWidget>(dialog, "pushButton")->isEnabled()
                      && field<QWidget>(dialog, "pushButton_2")->isEnabled();
        field<QAbstractButton>(dialog, "pushButton_2")->click();
    });

    QVERIFY(openAfterSave);
    QVERIFY(buttonsBack);
    // Exactly one box per save, whether success, failure or a missing or invalid value.
    QCOMPARE(prompt->shown.size(), 1);
    QCOMPARE(prompt->shown.first().title, QStringLiteral(" "));
    QCOMPARE(prompt->shown.first().text, dialogText(box.toUtf8().constData()));
    QCOMPARE(prompt->shown.first().icon, kept ? Prompt::Icon::Information : Prompt::Icon::Critical);

    if (sent.isEmpty()) {
        QCOMPARE(profileCommandsSince(mark), QStringList());
    } else {
        // The device received the command whole: one line, its "\r" the end of it.
        QCOMPARE(profileCommandsSince(mark), QStringList{sent.chopped(2)});
    }
    // When kept, the page's profile text is the sent command including its "\r\n"; otherwise it is
    // unchanged.
    QCOMPARE(page->profile(), kept ? sent : before);
    if (!kept)
        QCOMPARE(sim->control("dump"), deviceBefore);

    // The password reached the device but no log.
    const QString password = entry.password.trimmed();
    if (!sent.isEmpty() && !password.isEmpty()) {
        QVERIFY(sent.contains(password));
        QVERIFY(!env.runLog().text().contains(password));
        // The run log shows the password field masked between its commas.
        QVERIFY(env.runLog().text().contains(QStringLiteral(",****,")));
    }
}

void TestApnDialog::typing_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // Every length row types one character past the field's limit, so the cut is visible: 32 for
    // the name, 62 for the APN, 127 for the password.
    QTest::newRow("name: 33 characters, 32 kept")
        << "lineEdit" << QString(33, 'n') << QString(32, 'n');
    QTest::newRow("name: Japanese")
        << "lineEdit" << QString::fromUtf8("会社の回線") << QString::fromUtf8("会社の回線");
    QTest::newRow("name: other scripts too")
        << "lineEdit" << QString::fromUtf8("Ωé") << QString::fromUtf8("Ωé");
    // The comma and the double quote are dropped while the apostrophe stays.
    QTest::newRow("name: no comma, no quote") << "lineEdit"
                                              << "a,b\"c's"
                                              << "abc's";
    QTest::newRow("APN: no comma, no quote") << "lineEdit_2"
                                             << "my_apn .example-1,\""
                                             << "my_apn .example-1";
    QTest::newRow("APN: 63 characters, 62 kept")
        << "lineEdit_2" << QString(63, 'a') << QString(62, 'a');
    QTest::newRow("user: no comma, no quote") << "lineEdit_4"
                                              << "bob,\"o'k` x;"
                                              << "bobo'k` x;";
    QTest::newRow("password: 128 characters, 127 kept")
        << "lineEdit_3" << QString(128, 'p') << QString(127, 'p');
    QTest::newRow("password: no comma, no quote, + and & taken") << "lineEdit_3"
                                                                 << "p,w\"d!#+&"
                                                                 << "pwd!#+&";
}

// What the keyboard can put into a field is what the profile rule lets through.
void TestApnDialog::typing()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QVERIFY(start({{"apn.present", false}}));
    QString text;
    openDialog([&](QDialog *dialog) {
        auto lineEdit = dialog->findChild<QLineEdit *>(edit);
        lineEdit->setFocus();
        // Latin-1 and UTF-8 bytes match only for ASCII text, so "Ωé" goes through the input-method
        // branch even though é is in Latin-1.
        if (typed.toLatin1() == typed.toUtf8()) {
            QTest::keyClicks(lineEdit, typed);
        } else {
            // Japanese comes from the input method, as one committed text.
            QInputMethodEvent commit;
            // The committed text arrives as a single insertion, as it does from an input method,
            // rather than as key by key clicks.
            commit.setCommitString(typed);
            QCoreApplication::sendEvent(lineEdit, &commit);
        }
        text = lineEdit->text();
        field<QAbstractButton>(dialog, "pushButton_2")->click();
    });
    QCOMPARE(text, kept);
}

void TestApnDialog::screenshot()
{
    QVERIFY(QDir().mkpath(LINKPANEL_ARTIFACTS_DIR));
    // Passing true installs the Japanese translator, and SIM 2 makes the screenshot show a
    // non-default choice.
    QVERIFY(start({{"apn.user", "user01"}, {"apn.password", "Pw0rd"}, {"apn.sim", 2}}, true));
    bool saved = false;
    openDialog([&](QDialog *dialog) {
        // grab renders the dialog into a pixmap while it is shown, and save reports whether the
        // PNG could be written.
        saved = dialog->grab().save(QStringLiteral(LINKPANEL_ARTIFACTS_DIR "/apn-dialog-ja.png"));
        field<QAbstractButton>(dialog, "pushButton_2")->click();
    });
    QVERIFY(saved);
}

QTEST_MAIN(TestApnDialog)
#include "tst_apndialog.moc"
