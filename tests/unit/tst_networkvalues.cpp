// The rule for the network values that reach AT commands: addresses, masks and the dual-SIM
// policy, whether typed or read from a backup file.
#include "device/networkvalues.h"

#include <QtTest>

using namespace NetworkValues;

// Registers SimPolicy with the meta-type system so that it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(SimPolicy)

class TestNetworkValues : public QObject
{
    Q_OBJECT

private slots:
    void addresses_data();
    void addresses();
    void simPolicy_data();
    void simPolicy();
    void subnet_data();
    void subnet();
};

void TestNetworkValues::addresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ipv4");
    QTest::addColumn<bool>("mask");

    QTest::newRow("address") << "192.168.1.1" << true << false;
    QTest::newRow("class C mask") << "255.255.255.0" << true << true;
    QTest::newRow("all ones") << "255.255.255.255" << true << true;
    QTest::newRow("one bit") << "128.0.0.0" << true << true;
    QTest::newRow("all zeros") << "0.0.0.0" << true << false;
    QTest::newRow("hole") << "255.0.255.0" << true << false;
    QTest::newRow("leading zero") << "192.168.001.1" << false << false;
    QTest::newRow("two dots") << "1.2.3" << false << false;
    QTest::newRow("four dots") << "1.2.3.4.5" << false << false;
    QTest::newRow("empty part") << "1..3.4" << false << false;
    QTest::newRow("256") << "256.0.0.0" << false << false;
    QTest::newRow("sign") << "+1.2.3.4" << false << false;
    QTest::newRow("blank") << "1.2.3.4 " << false << false;
    QTest::newRow("full-width digit") << QString::fromUtf8("１.2.3.4") << false << false;
    // A line break followed by a second command must fail both checks, since the value ends up
    // inside an AT command line.
    QTest::newRow("line end") << "255.255.255.0\r\nAT+RESET" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void TestNetworkValues::addresses()
{
    QFETCH(QString, text);
    QFETCH(bool, ipv4);
    QFETCH(bool, mask);
    QCOMPARE(isValidIpv4(text), ipv4);
    QCOMPARE(isValidSubnetMask(text), mask);
}

// Returns a policy that is accepted in full. Its values appear in the expected command in the same
// order as in this initializer, so each test case changes only the fields it is about.
static SimPolicy policy(const QString &autoSwitch = "enable")
{
    return {"1", autoSwitch, "3", "enable", "-70", "8.8.8.8", "1", "1", "enable", "1"};
}

void TestNetworkValues::simPolicy_data()
{
    QTest::addColumn<SimPolicy>("value");
    // An empty array means refused: simManagementCommand gives no value, and value_or turns that
    // into an empty QByteArray.
    QTest::addColumn<QByteArray>("command"); // empty: refused

    QTest::newRow("switching") << policy()
                               << QByteArray("at+mgop=simmgt,1,enable,3,enable,-70,8.8.8.8,1,1,"
                                             "enable,1\r\n");
    // With auto switching disabled, only the primary SIM and the switch word are sent. A
    // half-typed check address therefore does not cause a refusal here, but it does once switching
    // is enabled (see "half-typed address").
    SimPolicy off = policy("disable");
    off.primary = "2";
    off.checkAddress = "8.8."; // not sent, so not checked
    QTest::newRow("switching off") << off << QByteArray("at+mgop=simmgt,2,disable\r\n");
    // These are the edge values that are still accepted. Values one step past them (registry 11,
    // threshold -135, pings 21, cycle 6, hours 121) are refused below.
    SimPolicy extremes = policy();
    extremes.registryMinutes = "10";
    extremes.thresholdDbm = "-130";
    extremes.pingCount = "20";
    extremes.cycleMinutes = "5";
    extremes.connectHours = "120";
    extremes.signalJudgement = "disable";
    QTest::newRow("extremes") << extremes
                              << QByteArray("at+mgop=simmgt,1,enable,10,disable,-130,8.8.8.8,20,"
                                            "5,enable,120\r\n");

    // Each case changes one field of the accepted policy, so the refusal can come only from that
    // field. "-72" is refused although it lies between the accepted -70 and -130.
    const QList<QPair<const char *, std::function<void(SimPolicy &)>>> refused{
        {"primary 3", [](SimPolicy &p) { p.primary = "3"; }},
        {"auto switch word", [](SimPolicy &p) { p.autoSwitch = "Enable"; }},
        {"registry 2", [](SimPolicy &p) { p.registryMinutes = "2"; }},
        {"registry 11", [](SimPolicy &p) { p.registryMinutes = "11"; }},
        {"threshold -65", [](SimPolicy &p) { p.thresholdDbm = "-65"; }},
        {"threshold -72", [](SimPolicy &p) { p.thresholdDbm = "-72"; }},
        {"threshold -135", [](SimPolicy &p) { p.thresholdDbm = "-135"; }},
        {"half-typed address", [](SimPolicy &p) { p.checkAddress = "8.8."; }},
        {"address with a second command",
         [](SimPolicy &p) { p.checkAddress = "8.8.8.8\r\nAT+RESET"; }},
        {"pings 0", [](SimPolicy &p) { p.pingCount = "0"; }},
        {"pings 21", [](SimPolicy &p) { p.pingCount = "21"; }},
        {"cycle 6", [](SimPolicy &p) { p.cycleMinutes = "6"; }},
        {"hours 121", [](SimPolicy &p) { p.connectHours = "121"; }},
        {"hours with comma", [](SimPolicy &p) { p.connectHours = "1,2"; }},
        {"judgement word", [](SimPolicy &p) { p.signalJudgement = "yes"; }},
        {"monitoring word", [](SimPolicy &p) { p.connectTimeMonitoring = ""; }},
    };
    for (const auto &[name, change] : refused) {
        SimPolicy p = policy();
        change(p);
        QTest::newRow(name) << p << QByteArray();
    }
}

void TestNetworkValues::simPolicy()
{
    QFETCH(SimPolicy, value);
    QFETCH(QByteArray, command);
    // Because value_or maps refusal to an empty array, a single comparison covers both accepted
    // and refused cases.
    QCOMPARE(simManagementCommand(value).value_or(QByteArray()), command);
}

// Modes 1 and 2 send only the mode and ignore the mask, even junk. Mode 3 needs a valid mask,
// which is appended. Modes -1 and 4 are refused even with a good mask.
void TestNetworkValues::subnet_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QByteArray>("command"); // empty: refused

    QTest::newRow("dynamic") << 1 << "" << QByteArray("AT^MAPCFG=wwan_subnet_mask,1\r\n");
    QTest::newRow("dynamic with ABC, mask ignored")
        << 2 << "junk" << QByteArray("AT^MAPCFG=wwan_subnet_mask,2\r\n");
    QTest::newRow("static") << 3 << "255.255.0.0"
                            << QByteArray("AT^MAPCFG=wwan_subnet_mask,3,255.255.0.0\r\n");
    QTest::newRow("static, bad mask") << 3 << "255.0.255.0" << QByteArray();
    QTest::newRow("static, empty") << 3 << "" << QByteArray();
    QTest::newRow("mode -1") << -1 << "" << QByteArray();
    QTest::newRow("mode 4") << 4 << "255.255.255.0" << QByteArray();
}

void TestNetworkValues::subnet()
{
    QFETCH(int, mode);
    QFETCH(QString, mask);
    QFETCH(QByteArray, command);
    QCOMPARE(subnetCommand(mode, mask).value_or(QByteArray()), command);
}

// Runs the test without a GUI, under a QCoreApplication.
QTEST_GUILESS_MAIN(TestNetworkValues)
#include "tst_networkvalues.moc"
