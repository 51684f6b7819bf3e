// What the user is told when the device's port is listed but cannot be opened: one row per
// reason, with the parts the text must carry and the parts it must not.
#include "device/portproblem.h"

#include <QtTest>

// Registering PortAccess lets it serve as a data column type and be read back with QFETCH.
Q_DECLARE_METATYPE(platform::PortAccess)

class TestPortProblem : public QObject
{
    Q_OBJECT

private slots:
    void describe_data();
    void describe();
    void rule_data();
    void rule();
};

namespace {

// Builds a PortAccess of the given kind on one fixed path, so that rows can check that the path
// appears in the text or, for None, that it does not.
platform::PortAccess access(platform::PortAccessKind kind)
{
    platform::PortAccess result;
    result.kind = kind;
    result.path = "/dev/ttyUSB2";
    return result;
}

} // namespace

void TestPortProblem::describe_data()
{
    using Kind = platform::PortAccessKind;
    QTest::addColumn<platform::PortAccess>("access");
    QTest::addColumn<QStringList>("has");
    QTest::addColumn<QStringList>("hasNot");

    // A port that opens gives an empty text, and describe checks this for every row whose kind is
    // None.
    QTest::newRow("opens: nothing to say")
        << access(Kind::None) << QStringList{} << QStringList{"/dev/ttyUSB2"};

    // The permission rows differ by group and accountInGroup. A named group without membership
    // asks the user to join it with usermod. The same group with membership asks only for a new
    // login. No group gives the bare permission message with no group advice.
    platform::PortAccess group = access(Kind::Permission);
    group.group = "dialout";
    QTest::newRow("not in the group: join it")
        << group
        << QStringList{"/dev/ttyUSB2", "\"dialout\"", "\"sudo usermod -aG dialout $USER\"",
                       "log out and in again"}
        << QStringList{"ModemManager", "Your account is in"};

    platform::PortAccess joined = group;
    joined.accountInGroup = true;
    QTest::newRow("joined after the session started: log in again")
        << joined << QStringList{"\"dialout\"", "Your account is in that group", "log out"}
        << QStringList{"usermod"};

    QTest::newRow("no group would help")
        << access(Kind::Permission) << QStringList{"/dev/ttyUSB2", "permission denied"}
        << QStringList{"usermod", "group"};

    // Each holder is a process id and a name, and the expected text lists them in the given order
    // with the id in parentheses.
    platform::PortAccess minicom = access(Kind::Busy);
    minicom.holders = {{812, "minicom"}, {901, "screen"}};
    QTest::newRow("held by other programs: named")
        << minicom
        << QStringList{"in use by another program: minicom (process 812), screen (process 901).",
                       "Close that program"}
        << QStringList{"ModemManager", "udev"};

    // When ModemManager holds the port and both USB ids are known, the text must carry the udev
    // rule built from those ids, where to put it, how to reload it, and the command to stop
    // ModemManager. The VVVV letters and the lsusb hint used for unknown ids must be absent.
    platform::PortAccess heldByMm = access(Kind::Busy);
    heldByMm.holders = {{455, "ModemManager"}};
    heldByMm.modemManagerRunning = true;
    heldByMm.usbVendorId = "2c7c";
    heldByMm.usbProductId = "0801";
    QTest::newRow("held by ModemManager: the rule with the device's ids, or stop it")
        << heldByMm
        << QStringList{"ModemManager (process 455)",
                       "ATTRS{idVendor}==\"2c7c\", ATTRS{idProduct}==\"0801\", "
                       "ENV{ID_MM_DEVICE_IGNORE}=\"1\"",
                       "/etc/udev/rules.d/", "sudo udevadm control --reload",
                       "\"sudo systemctl stop ModemManager\""}
        << QStringList{"VVVV", "lsusb", "Close that program"};

    // With ModemManager running, no holder seen and no ids, the text names ModemManager only as
    // the likely holder, puts VVVV and PPPP in the rule and points to lsusb. No process number may
    // appear.
    platform::PortAccess unseen = access(Kind::Busy);
    unseen.modemManagerRunning = true;
    QTest::newRow("ModemManager runs, its files unseen, no USB ids")
        << unseen
        << QStringList{"most likely ModemManager",
                       "ATTRS{idVendor}==\"VVVV\"",
                       "ATTRS{idProduct}==\"PPPP\"",
                       "no USB ids",
                       "lsusb",
                       "systemctl stop ModemManager"}
        << QStringList{"process"};

    // A running ModemManager is not blamed when another program is the holder, so the udev rule
    // stays out of the text.
    platform::PortAccess other = access(Kind::Busy);
    other.holders = {{77, "minicom"}};
    other.modemManagerRunning = true;
    QTest::newRow("ModemManager runs but another program holds it")
        << other << QStringList{"minicom (process 77)", "Close that program"}
        << QStringList{"ID_MM_DEVICE_IGNORE"};

    QTest::newRow("held, nobody seen (Windows)")
        << access(Kind::Busy) << QStringList{"in use by another program.", "Close that program"}
        << QStringList{"ModemManager"};

    QTest::newRow("gone") << access(Kind::Gone)
                          << QStringList{"/dev/ttyUSB2", "no longer there", "unplugged"}
                          << QStringList{"system error"};

    // Other errors repeat the system's own message and number in a single sentence.
    platform::PortAccess io = access(Kind::Other);
    io.systemError = 5;
    io.systemMessage = "Input/output error";
    QTest::newRow("other: the system's words and number")
        << io << QStringList{"cannot be opened: Input/output error (system error 5)."}
        << QStringList{};
}

void TestPortProblem::describe()
{
    QFETCH(platform::PortAccess, access);
    QFETCH(QStringList, has);
    QFETCH(QStringList, hasNot);

    const QString english = PortProblem::describe(access, PortProblem::Language::English);
    // The text is empty exactly when the port opens, so every other kind must produce some text.
    QCOMPARE(english.isEmpty(), access.kind == platform::PortAccessKind::None);
    for (const QString &part : has)
        QVERIFY2(english.contains(part), qPrintable(part + " missing in: " + english));
    for (const QString &part : hasNot)
        QVERIFY2(!english.contains(part), qPrintable(part + " found in: " + english));
    // One paragraph: it fits a log line and a column of linkpanel-cli.
    QVERIFY(!english.contains('\n') && !english.contains('\t'));
    // Without a translation installed the window's text is the same.
    QCOMPARE(PortProblem::describe(access, PortProblem::Language::Translated), english);
}

void TestPortProblem::rule_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("rule");

    // The expected rule is one full line: the ACTION match, both ids, and the ID_MM_DEVICE_IGNORE
    // setting.
    QTest::newRow("ids known") << "2c7c"
                               << "0801"
                               << "ACTION==\"add|change|move|bind\", ATTRS{idVendor}==\"2c7c\", "
                                  "ATTRS{idProduct}==\"0801\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"";
    // One empty id is enough for both ids to become the VVVV and PPPP letters, so a rule never
    // mixes a real id with a letter text.
    QTest::newRow("one id missing: both stand-ins")
        << "2c7c"
        << ""
        << "ACTION==\"add|change|move|bind\", ATTRS{idVendor}==\"VVVV\", "
           "ATTRS{idProduct}==\"PPPP\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"";
}

void TestPortProblem::rule()
{
    QFETCH(QString, vendor);
    QFETCH(QString, product);
    QFETCH(QString, rule);
    QCOMPARE(PortProblem::modemManagerRule(vendor.toStdString(), product.toStdString()), rule);
}

// QTEST_GUILESS_MAIN creates a QCoreApplication for the run, unlike the application-less main used
// by the other tests.
QTEST_GUILESS_MAIN(TestPortProblem)
#include "tst_portproblem.moc"
