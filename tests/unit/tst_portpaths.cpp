#include "device/command.h"
#include "platform/ports.h"

#include <QtTest>

// How a listed port becomes the path the channel opens, and how the ports file is read.
class TestPortPaths : public QObject
{
    Q_OBJECT

private slots:
    void devicePath_data();
    void devicePath();
    void portsFile();
};

void TestPortPaths::devicePath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("location");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("path");

    QTest::newRow("COM3 opens by name") << "COM3" << "COM3" << 3 << "COM3";
    QTest::newRow("COM9 last short form") << "COM9" << "COM9" << 9 << "COM9";
    QTest::newRow("COM10 device namespace") << "COM10" << "COM10" << 10 << "\\\\.\\COM10";
    QTest::newRow("COM12 device namespace") << "COM12" << "COM12" << 12 << "\\\\.\\COM12";
    QTest::newRow("tty opens by location") << "ttyUSB2" << "/dev/ttyUSB2" << 0 << "/dev/ttyUSB2";
    QTest::newRow("pty opens by location") << "/dev/pts/7" << "/dev/pts/7" << 0 << "/dev/pts/7";
    QTest::newRow("COM without digits by location") << "COMX" << "/dev/comx" << 0 << "/dev/comx";
}

void TestPortPaths::devicePath()
{
    QFETCH(QString, name);
    QFETCH(QString, location);
    QFETCH(int, number);
    QFETCH(QString, path);
    QCOMPARE(Command::portNumberOf(name.toStdString()), number);
    QCOMPARE(QString::fromStdString(
                 Command::devicePathFor(name.toStdString(), location.toStdString(), number)),
             path);
}

void TestPortPaths::portsFile()
{
    const auto entries = platform::parsePortsFile(
        "/dev/pts/3\tVARL KTR-70HB USB Serial Driver\n"
        "\n"
        "no tab on this line\n"
        "/dev/pts/4\tQDLoader 9008\r\n"
        "/dev/pts/5\tlast line without newline");
    QCOMPARE(entries.size(), std::size_t(3));
    QCOMPARE(QString::fromStdString(entries[0].location), QString("/dev/pts/3"));
    QCOMPARE(QString::fromStdString(entries[0].description),
             QString("VARL KTR-70HB USB Serial Driver"));
    QCOMPARE(QString::fromStdString(entries[1].description), QString("QDLoader 9008"));
    QCOMPARE(QString::fromStdString(entries[2].location), QString("/dev/pts/5"));
}

QTEST_APPLESS_MAIN(TestPortPaths)
#include "tst_portpaths.moc"
