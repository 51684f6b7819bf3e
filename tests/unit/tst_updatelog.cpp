/*
 * Tests the update log's Qt message handler: each message becomes one appended line with a
 * timestamp, the context's function and a type label, and codes in the text are masked. Before
 * each test, init points the log at a fresh file in a temporary folder through
 * setUpdateLogPathForTests. cleanup clears that path and any locale codec a test set, so no test
 * sees another's lines or codec. Lines are read back with logLines and matched against
 * expectedLine, and resetUpdateLog and updateLogPath are checked against the same path seam.
 */
#include "app/updatelog.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

namespace {

// Decodes the whole file with the given codec, the locale's by default, and splits it at '\n'. The
// empty piece after the final line end is dropped, so a file holding one line gives a list of size
// 1. A file that cannot be opened gives an empty list.
QStringList logLines(const QString &path, QTextCodec *codec = QTextCodec::codecForLocale())
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = codec->toUnicode(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// "<date> <time> " then " :  <function>  <body>".
QRegularExpression expectedLine(const QString &function, const QString &body)
{
    // Anchored at both ends, the pattern captures the stamp as group 1 for the time check.
    // Function and body are escaped, so "()" and "%" match literally.
    return QRegularExpression(QStringLiteral("\\A(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)  :  ")
                              + QRegularExpression::escape(function) + QStringLiteral("  ")
                              + QRegularExpression::escape(body) + QStringLiteral("\\z"));
}

} // namespace

class TestUpdateLog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lineLayout_data();
    void lineLayout();
    void contextWithoutFunction();
    void installedHandlerAppends();
    void resetEmptiesTheLog();
    void localEncodingRoundTrip_data();
    void localEncodingRoundTrip();
    void defaultFileInWorkingDirectory();
    void codesMaskedAsPrinted_data();
    void codesMaskedAsPrinted();

private:
    // The temporary folder lasts for the whole test object, while path is set afresh in init
    // before every test.
    QTemporaryDir dir;
    QString path;
};

void TestUpdateLog::init()
{
    QVERIFY(dir.isValid());
    path = dir.filePath(QStringLiteral("VARL_Update.log"));
    // The handler appends, so the old file is removed to make each test start from an empty log.
    QFile::remove(path);
    setUpdateLogPathForTests(path);
}

void TestUpdateLog::cleanup()
{
    setUpdateLogPathForTests(QString());
    // Passing nullptr puts the locale codec back to the system default after
    // localEncodingRoundTrip has changed it.
    QTextCodec::setCodecForLocale(nullptr);
}

void TestUpdateLog::lineLayout_data()
{
    // The body is the type label followed directly by the message, with no blank between them;
    // informational messages carry no label.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("body");

    // clang-format off
    QTest::newRow("debug: label right before the text")
        << int(QtDebugMsg) << "AT+TEMP error!" << "Debug:AT+TEMP error!";
    QTest::newRow("warning") << int(QtWarningMsg) << "w" << "Warning:w";
    QTest::newRow("critical") << int(QtCriticalMsg) << "c" << "Critical:c";
    QTest::newRow("fatal") << int(QtFatalMsg) << "f" << "Fatal:f";
    QTest::newRow("informational: no label") << int(QtInfoMsg) << "USBMode Not 2.5W"
                                             << "USBMode Not 2.5W";
    // Percent signs and placeholders in the message are written as they stand, not formatted.
    QTest::newRow("placeholders in the text stay") << int(QtDebugMsg) << "%1 at 50% %2"
                                                   << "Debug:%1 at 50% %2";
    // clang-format on
}

void TestUpdateLog::lineLayout()
{
    QFETCH(int, type);
    QFETCH(QString, message);
    QFETCH(QString, body);

    // Only the function of the context appears in the line; file, line and category do not.
    const QMessageLogContext context("home.cpp", 120, "void Home::readTemperature()", "default");
    updateLogMessageHandler(static_cast<QtMsgType>(type), context, message);

    const QStringList lines = logLines(path);
    QCOMPARE(lines.size(), 1);
    const QRegularExpressionMatch match =
        expectedLine(QStringLiteral("void Home::readTemperature()"), body).match(lines.first());
    QVERIFY2(match.hasMatch(), qPrintable(lines.first()));
    const QDateTime stamp =
        QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QVERIFY(stamp.isValid());
    // The stamp is local time and must lie within two minutes of now.
    QVERIFY(qAbs(stamp.secsTo(QDateTime::currentDateTime())) < 120);
}

void TestUpdateLog::contextWithoutFunction()
{
    // Builds without message context carry no function name: the field stays empty.
    updateLogMessageHandler(QtDebugMsg, QMessageLogContext(), QStringLiteral("no context"));

    const QStringList lines = logLines(path);
    QCOMPARE(lines.size(), 1);
    const QRegularExpression layout = expectedLine(QString(), QStringLiteral("Debug:no context"));
    QVERIFY2(layout.match(lines.first()).hasMatch(), qPrintable(lines.first()));
}

void TestUpdateLog::installedHandlerAppends()
{
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("earlier line\n");
    }
    // The previous handler is restored right after the three messages, so that later output and
    // failures in this test do not go to the log.
    const QtMessageHandler previous = qInstallMessageHandler(updateLogMessageHandler);
    qDebug("one");
    qInfo("two");
    qWarning("three");
    qInstallMessageHandler(previous);

    const QStringList lines = logLines(path);
    // The earlier line survives at the top, which shows that the installed handler appends rather
    // than truncates.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), QStringLiteral("earlier line"));
    QVERIFY2(lines.at(1).endsWith(QLatin1String("  Debug:one")), qPrintable(lines.at(1)));
    QVERIFY2(lines.at(2).endsWith(QLatin1String("  two")), qPrintable(lines.at(2)));
    QVERIFY2(lines.at(3).endsWith(QLatin1String("  Warning:three")), qPrintable(lines.at(3)));
}

void TestUpdateLog::resetEmptiesTheLog()
{
    // Reset creates an empty file where none exists, empties a file that has content, and returns
    // false when the folder is missing.
    QVERIFY(resetUpdateLog());
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(QFileInfo(path).size(), qint64(0));

    updateLogMessageHandler(QtDebugMsg, QMessageLogContext(), QStringLiteral("last run"));
    QVERIFY(QFileInfo(path).size() > 0);
    QVERIFY(resetUpdateLog());
    QCOMPARE(QFileInfo(path).size(), qint64(0));

    setUpdateLogPathForTests(dir.filePath(QStringLiteral("missing/VARL_Update.log")));
    QVERIFY(!resetUpdateLog());
}

void TestUpdateLog::localEncodingRoundTrip_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<bool>("unchanged");

    // clang-format off
    QTest::newRow("UTF-8 system: text unchanged") << QByteArray("UTF-8") << true;
    QTest::newRow("Latin-1 system: non-ASCII altered") << QByteArray("ISO-8859-1") << false;
    // clang-format on
}

void TestUpdateLog::localEncodingRoundTrip()
{
    QFETCH(QByteArray, codec);
    QFETCH(bool, unchanged);

    QTextCodec *local = QTextCodec::codecForName(codec);
    QVERIFY(local);
    QTextCodec::setCodecForLocale(local);
    // The text mixes characters outside Latin-1, a Latin-1 letter and plain ASCII.
    const QString message = QStringLiteral("温度 ü ok");
    updateLogMessageHandler(QtDebugMsg, QMessageLogContext(), message);

    const QStringList lines = logLines(path, local);
    QCOMPARE(lines.size(), 1);
    const QString line = lines.first();
    // The ASCII tail " ok" must survive in both encodings.
    QVERIFY2(line.endsWith(QLatin1String(" ok")), qPrintable(line));
    QCOMPARE(line.endsWith(QStringLiteral("  Debug:") + message), unchanged);
    if (!unchanged)
        QVERIFY(!line.contains(QStringLiteral("ü")));
}

void TestUpdateLog::defaultFileInWorkingDirectory()
{
    // With the override cleared, updateLogPath falls back to its default in the working directory,
    // which the environment sets to its scratch folder.
    setUpdateLogPathForTests(QString());
    const TestEnvironment env; // the working directory is its scratch folder
    QVERIFY(env.isValid());
    const QString expected = env.path(QStringLiteral("VARL_Update.log"));
    QCOMPARE(QDir::cleanPath(updateLogPath()), QDir::cleanPath(expected));
}

void TestUpdateLog::codesMaskedAsPrinted_data()
{
    QTest::addColumn<int>("form"); // 0: QByteArray, 1: QString, 2: the text, then the code
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("secrets");

    // The password holds a semicolon and a quote, which qDebug escapes when it prints a string,
    // and both the user and the password must still be masked.
    const QString profile = QString::fromUtf8(
        "\r\n+MGOP: profile,1,会社,apn.example,bob@isp,s3cr3t;\"x,0,2,1\r\n\r\nOK\r\n");
    const struct
    {
        const char *tag;
        int form;
        QString text;
        QStringList secrets;
    } rows[] = {
        {"PIN entry as QByteArray", 0, "AT+CPIN=\"4821\"\r\n", {"4821"}},
        {"ME-PIN as QString", 1, "AT^DEVLOCK=1,2,\"654321\"\r\n", {"654321"}},
        {"PIN change echoed with its answer, QByteArray",
         0,
         "AT+CPWD=\"SC\",\"1357\",\"2468\"\r\r\nOK\r\n",
         {"1357", "2468"}},
        {"profile answer as QByteArray", 0, profile, {"bob@isp", "s3cr3t"}},
        {"profile answer as QString", 1, profile, {"bob@isp", "s3cr3t"}},
        {"command text, then the code as QString", 2, "AT+CPIN=", {"7391"}},
    };
    for (const auto &row : rows)
        QTest::newRow(row.tag) << row.form << row.text << row.secrets;
}

// Codes printed with qDebug() as QByteArray or QString come out quoted and escaped; they are
// masked all the same, and the rest of what was printed stays.
void TestUpdateLog::codesMaskedAsPrinted()
{
    QFETCH(int, form);
    QFETCH(QString, text);
    QFETCH(QStringList, secrets);
    const QtMessageHandler previous = qInstallMessageHandler(updateLogMessageHandler);
    // Form 2 prints the code as its own argument after the command text, rather than inside it.
    if (form == 0)
        qDebug() << "answer" << text.toUtf8();
    else if (form == 1)
        qDebug() << "answer" << text;
    else
        qDebug() << text << secrets.first();
    qInstallMessageHandler(previous);

    const QStringList lines = logLines(path, QTextCodec::codecForName("UTF-8"));
    QCOMPARE(lines.size(), 1);
    for (const QString &secret : secrets)
        QVERIFY2(!lines.first().contains(secret), qPrintable(lines.first()));
    QVERIFY2(lines.first().contains(QLatin1String("****")), qPrintable(lines.first()));
    // The command is the text up to and including the first '=', so "AT+CPIN=\"4821\"\r\n" gives
    // "AT+CPIN=". The profile answer has no '=', so indexOf returns -1, left(0) is empty, and the
    // check looks for "profile,1," instead.
    const QString command = text.left(text.indexOf(QLatin1Char('=')) + 1).trimmed();
    QVERIFY2(lines.first().contains(command.isEmpty() ? QStringLiteral("profile,1,") : command),
             qPrintable(lines.first()));
}

QTEST_GUILESS_MAIN(TestUpdateLog)
#include "tst_updatelog.moc"
