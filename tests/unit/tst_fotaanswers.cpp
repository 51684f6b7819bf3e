// The over-the-air update's answers: the status read, the meaning of each status word in the
// order the words are looked for, and the reason a search for the update failed.
#include "device/fotaanswers.h"

#include <QtTest>

using namespace Answers;

// Declaring both enums as metatypes is what lets them serve as QTest column types and QFETCH
// targets; without it the addColumn and QFETCH lines below do not compile.
Q_DECLARE_METATYPE(Answers::FotaStatus)
Q_DECLARE_METATYPE(Answers::FotaRetCode)

class TestFotaAnswers : public QObject
{
    Q_OBJECT

private slots:
    // Each _data slot fills a table, and its matching slot runs once per row, reading the columns
    // back by name with QFETCH.
    void status_data();
    void status();
    void meaning_data();
    void meaning();
    void retCode_data();
    void retCode();
};

void TestFotaAnswers::status_data()
{
    QTest::addColumn<QByteArray>("answer");
    // "recognised" says whether parseFotaStatus returns a value at all; "status" is only compared
    // when it does.
    QTest::addColumn<bool>("recognised");
    QTest::addColumn<QByteArray>("status");

    // The status is the text after the comma up to its line end: here "downloading", without the
    // CR LF or the final OK.
    QTest::newRow("as the device prints it")
        << QByteArray("\r\n+MGOP: dbget\r\nfota_curr_istatus,downloading\r\n\r\nOK\r\n") << true
        << QByteArray("downloading");
    // The blank right after the comma is dropped, while the blanks between the words are kept.
    QTest::newRow("words with blanks, blank after the comma")
        << QByteArray("\r\n+MGOP: dbget\r\nfota_curr_istatus, Firmware update completed\r\n"
                      "\r\nOK\r\n")
        << true << QByteArray("Firmware update completed");
    // The comma of the echo comes first: field 1 holds no status word, so the status is not
    // final and the read is repeated.
    QTest::newRow("echoed command: field 1 is the echo's rest")
        << QByteArray("at+mgop=dbget,fota_curr_istatus\r\r\n+MGOP: dbget\r\n"
                      "fota_curr_istatus,idle\r\n\r\nOK\r\n")
        << true << QByteArray("fota_curr_istatus\r\r\n+MGOP: dbget\r\nfota_curr_istatus");
    // A status line with nothing after its comma is still recognised, and the status is empty;
    // this differs from the rows below, where the line is missing and no value comes back.
    QTest::newRow("empty status") << QByteArray(
        "\r\n+MGOP: dbget\r\nfota_curr_istatus,\r\n\r\nOK\r\n")
                                  << true << QByteArray();
    QTest::newRow("no value") << QByteArray("\r\n+MGOP: dbget\r\n\r\nOK\r\n") << false
                              << QByteArray();
    QTest::newRow("only OK") << QByteArray("\r\nOK\r\n") << false << QByteArray();
    QTest::newRow("nothing") << QByteArray() << false << QByteArray();
}

void TestFotaAnswers::status()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, recognised);
    QFETCH(QByteArray, status);
    // parseFotaStatus returns an optional, so its presence is checked first and the value is only
    // dereferenced in rows that expect one.
    const auto parsed = parseFotaStatus(answer);
    QCOMPARE(parsed.has_value(), recognised);
    if (recognised)
        QCOMPARE(*parsed, status);
}

void TestFotaAnswers::meaning_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<Answers::FotaStatus>("meaning");

    // Each of the six words becomes its own row, named after the word. "idle" and "download
    // successed" count as in progress too.
    for (const char *word : {"detecting", "found new version", "downloading", "download successed",
                             "installing", "idle"})
        QTest::newRow(word) << QByteArray(word) << FotaStatus::InProgress;
    QTest::newRow("Get the APN Failed")
        << QByteArray("Get the APN Failed") << FotaStatus::ApnFailed;
    QTest::newRow("detect failed") << QByteArray("detect failed") << FotaStatus::DetectFailed;
    QTest::newRow("no new version") << QByteArray("no new version") << FotaStatus::UpToDate;
    QTest::newRow("download failed") << QByteArray("download failed") << FotaStatus::DownloadFailed;
    QTest::newRow("download pending")
        << QByteArray("download pending") << FotaStatus::DownloadPending;
    QTest::newRow("install failed") << QByteArray("install failed") << FotaStatus::InstallFailed;
    // A timeout counts as a failed install, and two different words both mean Completed.
    QTest::newRow("Firmware upgrade timeout")
        << QByteArray("Firmware upgrade timeout") << FotaStatus::InstallFailed;
    QTest::newRow("install successed") << QByteArray("install successed") << FotaStatus::Completed;
    QTest::newRow("Firmware update completed")
        << QByteArray("Firmware update completed") << FotaStatus::Completed;
    // The first word found decides, wherever it stands.
    QTest::newRow("words inside a longer text")
        << QByteArray("state: no new version (checked)") << FotaStatus::UpToDate;
    // Both an in-progress word and a failure word occur here, and the in-progress meaning is the
    // one expected.
    QTest::newRow("in progress before failed")
        << QByteArray("downloading; download failed") << FotaStatus::InProgress;
    // Matching is case-sensitive: the capitalised spelling matches no word and gives Unknown, as
    // do unlisted words and empty text.
    QTest::newRow("case matters") << QByteArray("Detect Failed") << FotaStatus::Unknown;
    QTest::newRow("unknown words") << QByteArray("rebooting") << FotaStatus::Unknown;
    QTest::newRow("empty") << QByteArray() << FotaStatus::Unknown;
}

void TestFotaAnswers::meaning()
{
    QFETCH(QByteArray, status);
    QFETCH(Answers::FotaStatus, meaning);
    QCOMPARE(classifyFotaStatus(status), meaning);
}

void TestFotaAnswers::retCode_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<Answers::FotaRetCode>("code");

    // The text after "fota_retcode," is matched against the two phrases the enum names.
    QTest::newRow("network inaccess")
        << QByteArray("\r\n+MGOP: dbget\r\nfota_retcode,network inaccess\r\n\r\nOK\r\n")
        << FotaRetCode::NetworkInaccess;
    QTest::newRow("invalid URL") << QByteArray(
        "\r\n+MGOP: dbget\r\nfota_retcode,invalid URL\r\n\r\nOK\r\n")
                                 << FotaRetCode::InvalidUrl;
    // No "+MGOP:" header is needed. When both phrases appear, NetworkInaccess is expected even
    // though "invalid URL" comes first in the text.
    QTest::newRow("both: the network first")
        << QByteArray("\r\nfota_retcode,invalid URL, network inaccess\r\n\r\nOK\r\n")
        << FotaRetCode::NetworkInaccess;
    // Any other value, a number included, gives Other, and so does a known phrase in the wrong
    // letter case.
    QTest::newRow("a number") << QByteArray("\r\n+MGOP: dbget\r\nfota_retcode,0\r\n\r\nOK\r\n")
                              << FotaRetCode::Other;
    QTest::newRow("case matters") << QByteArray("\r\nfota_retcode,Invalid url\r\n\r\nOK\r\n")
                                  << FotaRetCode::Other;
}

void TestFotaAnswers::retCode()
{
    QFETCH(QByteArray, answer);
    QFETCH(Answers::FotaRetCode, code);
    // parseFotaRetCode returns the enum itself rather than an optional, so an answer that matches
    // nothing yields Other, never "no value".
    QCOMPARE(parseFotaRetCode(answer), code);
}

// The macro runs every private slot inside a QCoreApplication. The .moc include is required
// because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestFotaAnswers)
#include "tst_fotaanswers.moc"
