/*
 * Tests how a listed port's name and location turn into the path the serial channel opens, and how
 * the ports file named by LINKPANEL_PORTS_FILE is read and its kept listing kept current.
 * devicePath checks Command::portNumberOf and Command::devicePathFor together, because the number
 * found from the name is passed on to devicePathFor. portsFile feeds text straight to
 * parsePortsFile. keptListFollowsTheFile changes a real file in a temporary directory step by step
 * and, after each change, compares listSerialPorts with listSerialPortsUncached.
 */
#include "device/command.h"
#include "platform/ports.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

// How a listed port becomes the path the channel opens, and how the ports file is read.
class TestPortPaths : public QObject
{
    Q_OBJECT

private slots:
    void devicePath_data();
    void devicePath();
    void portsFile();
    void keptListFollowsTheFile();
};

void TestPortPaths::devicePath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("location");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("path");

    QTest::newRow("COM3 opens by name") << "COM3"
                                        << "COM3" << 3 << "COM3";
    QTest::newRow("COM9 last short form") << "COM9"
                                          << "COM9" << 9 << "COM9";
    QTest::newRow("COM10 device namespace") << "COM10"
                                            << "COM10" << 10 << "\\\\.\\COM10";
    QTest::newRow("COM12 device namespace") << "COM12"
                                            << "COM12" << 12 << "\\\\.\\COM12";
    // A name that is not COM followed by digits gets number 0 and opens by its location, whatever
    // the name; COMX below shows that COM with no digits counts the same way.
    QTest::newRow("tty opens by location") << "ttyUSB2"
                                           << "/dev/ttyUSB2" << 0 << "/dev/ttyUSB2";
    QTest::newRow("pty opens by location") << "/dev/pts/7"
                                           << "/dev/pts/7" << 0 << "/dev/pts/7";
    QTest::newRow("COM without digits by location") << "COMX"
                                                    << "/dev/comx" << 0 << "/dev/comx";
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
    // Each line holds a location and a description split by a tab. The blank line and the line
    // with no tab give no entry, so five lines yield three entries. The CR before the fourth
    // line's LF must not reach its description, and the last line counts even without a newline.
    const auto entries = platform::parsePortsFile("/dev/pts/3\tVARL KTR-70HB USB Serial Driver\n"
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

namespace {

// Joins each port's location and description, so that two listings can be compared as string
// lists, with order included.
QStringList described(const std::vector<platform::SerialPortInfo> &ports)
{
    QStringList out;
    for (const auto &port : ports)
        out << QString::fromStdString(port.location + " " + port.description);
    return out;
}

} // namespace

// The kept list is what reading afresh gives, however the ports file changes: rewritten in
// place with the same size at once, replaced by a rename, removed, made again, or another
// file named.
void TestPortPaths::keptListFollowsTheFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("ports.txt");
    const auto write = [](const QString &file, const QByteArray &text) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text);
    };
    const auto same = [] {
        return described(platform::listSerialPorts())
               == described(platform::listSerialPortsUncached());
    };
    // The listings are expected to read the file this variable names, and the test points it at a
    // path in the temporary directory that does not exist yet.
    qputenv("LINKPANEL_PORTS_FILE", path.toLocal8Bit());
    const QByteArray first = "/dev/pts/3\tVARL KTR-70HB USB Serial Driver\n";
    // The second text has the same length as the first, so after the rewrite step the file's size
    // alone does not tell the two texts apart.
    const QByteArray second = "/dev/pts/4\tVARL KTR-70HB USB Serial Driver\n";

    const std::vector<std::pair<const char *, std::function<void()>>> steps = {
        {"file missing", [] {}},
        {"file made", [&] { write(path, first); }},
        {"same size rewritten at once", [&] { write(path, second); }},
        {"line added", [&] { write(path, second + "/dev/pts/9\tDIAG 901D\n"); }},
        {"replaced by a rename",
         [&] {
             // The new content is written under another name and then moved onto the path, so the
             // path ends up naming a different file, not a changed one.
             write(dir.filePath("next.txt"), first);
             QVERIFY(QFile::remove(path));
             QVERIFY(QFile::rename(dir.filePath("next.txt"), path));
         }},
        {"removed", [&] { QVERIFY(QFile::remove(path)); }},
        {"another file named",
         [&] {
             // Pointing the variable at a second file checks that the kept list follows the name
             // in the variable and not just the first file.
             write(dir.filePath("other.txt"), "/dev/pts/7\tQDLoader 9008\n");
             qputenv("LINKPANEL_PORTS_FILE", dir.filePath("other.txt").toLocal8Bit());
         }},
        {"no file named", [] { qunsetenv("LINKPANEL_PORTS_FILE"); }},
    };
    // The steps run in order and each one builds on the file left by the step before; for example,
    // the removal step needs the file that the rename step put in place.
    for (const auto &[name, change] : steps) {
        change();
        QVERIFY2(same(), name);
        QVERIFY2(same(), name); // and again, from the kept list
    }
}

QTEST_APPLESS_MAIN(TestPortPaths)
#include "tst_portpaths.moc"
