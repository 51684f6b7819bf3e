// The process check's reading of "tasklist /FO CSV /NH" (platform::processes::tasklistHasImage),
// on lists in the layout Windows prints: Wine's tasklist prints nothing, so the Wine tests
// cannot show it.
#include "platform/processes.h"

#include <QtTest>

#include <string>

namespace {

// The layout of Windows' "tasklist /FO CSV /NH": one line per process, every field quoted,
// the memory column with its thousands separator inside the quotes, lines ending in "\r\n".
const char kWindowsList[] = "\"System Idle Process\",\"0\",\"Services\",\"0\",\"8 K\"\r\n"
                            "\"System\",\"4\",\"Services\",\"0\",\"2,468 K\"\r\n"
                            "\"Registry\",\"124\",\"Services\",\"0\",\"71,292 K\"\r\n"
                            "\"smss.exe\",\"432\",\"Services\",\"0\",\"1,076 K\"\r\n"
                            "\"explorer.exe\",\"5820\",\"Console\",\"1\",\"98,416 K\"\r\n"
                            "\"QuickFlash.exe\",\"4242\",\"Console\",\"1\",\"12,345 K\"\r\n"
                            "\"linkpanel.exe\",\"6112\",\"Console\",\"1\",\"41,020 K\"\r\n"
                            "\"tasklist.exe\",\"7384\",\"Console\",\"1\",\"9,212 K\"\r\n";

} // namespace

class TestTasklist : public QObject
{
    Q_OBJECT

private slots:
    void imageFound_data();
    void imageFound();
};

void TestTasklist::imageFound_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("found");

    const QByteArray list(kWindowsList);
    QTest::newRow("listed among others") << list << QByteArray("QuickFlash.exe") << true;
    QTest::newRow("first line") << list << QByteArray("System Idle Process") << true;
    QTest::newRow("last line") << list << QByteArray("tasklist.exe") << true;
    QTest::newRow("not listed") << list << QByteArray("notepad.exe") << false;
    QTest::newRow("another case") << list << QByteArray("quickflash.exe") << false;
    QTest::newRow("a longer name ending in it")
        << QByteArray("\"MyQuickFlash.exe\",\"4242\",\"Console\",\"1\",\"12,345 K\"\r\n")
        << QByteArray("QuickFlash.exe") << false;
    QTest::newRow("a longer name starting with it")
        << QByteArray("\"QuickFlash.exe.old\",\"4242\",\"Console\",\"1\",\"12,345 K\"\r\n")
        << QByteArray("QuickFlash.exe") << false;
    QTest::newRow("only in a later field")
        << QByteArray("\"cmd.exe\",\"77\",\"QuickFlash.exe\",\"1\",\"3,100 K\"\r\n")
        << QByteArray("QuickFlash.exe") << false;
    QTest::newRow("last line without its line end")
        << QByteArray("\"System\",\"4\",\"Services\",\"0\",\"2,468 K\"\r\n"
                      "\"QuickFlash.exe\",\"4242\",\"Console\",\"1\",\"12,345 K\"")
        << QByteArray("QuickFlash.exe") << true;
    // What tasklist prints when a filter matches nothing.
    QTest::newRow("no tasks") << QByteArray(
        "INFO: No tasks are running which match the specified criteria.\r\n")
                              << QByteArray("QuickFlash.exe") << false;
    // tasklist could not run, or printed nothing (Wine's).
    QTest::newRow("no output") << QByteArray() << QByteArray("QuickFlash.exe") << false;
    QTest::newRow("no name") << list << QByteArray() << false;
}

void TestTasklist::imageFound()
{
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, name);
    QFETCH(bool, found);
    QCOMPARE(platform::processes::tasklistHasImage(output.toStdString(), name.toStdString()),
             found);
}

QTEST_GUILESS_MAIN(TestTasklist)
#include "tst_tasklist.moc"
