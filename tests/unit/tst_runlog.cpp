/*
 * Tests the run log through RunLogger and the exported initlog/writelog functions, using the Qt
 * Test framework. Each test gets a fresh QTemporaryDir and configures a logger with init(folder,
 * maxFileMiB, minLevel, keepFiles, flag, console, toFile). The fifth flag is true where a test
 * reads runlog.txt right after write, and false where it checks the background worker through
 * isRunning, queuedRecords and stop. The helpers in the anonymous namespace read back runlog.txt
 * and the rotated runlog_<stamp>.txt files. Tests that change the working directory restore it
 * only after the logger's scope has closed.
 */
#include "runlog/runlog.h"
#include "runlog/runlogger.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sstream>
#include <string>

namespace {

// Returns an empty array when the file cannot be opened, so a runlog.txt that was never created
// reads as no text and fileLines reports zero lines instead of failing.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Lines of a file written with single-line messages.
QList<QByteArray> fileLines(const QString &path)
{
    // Splitting on '\n' leaves an empty last element after the final newline, and removing it
    // makes "a\nb\n" count as 2 lines; an empty or missing file splits to one empty element and
    // ends as 0 lines.
    QList<QByteArray> lines = readAll(path).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Lists files and folders alike, without "." and "..", sorted by name so that comparisons with a
// QStringList do not depend on the order the file system returns.
QStringList entries(const QString &dir)
{
    QStringList names = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// Succeeds only when every byte was written; opening WriteOnly truncates any file already at the
// path.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Time stamps in lines and file names are local time, taken while the test runs.
bool isRecent(const QString &text, const QString &format)
{
    // An unparsable stamp gives an invalid QDateTime and false; otherwise up to 119 seconds either
    // side of now is accepted, so a stamp taken 30 seconds before the check still passes.
    const QDateTime stamp = QDateTime::fromString(text, format);
    return stamp.isValid() && qAbs(stamp.secsTo(QDateTime::currentDateTime())) < 120;
}

// Anchored at both ends: "runlog_", exactly 14 digits, then ".txt"; capture 1 is the stamp that is
// read back with the format yyyyMMddHHmmss.
const QRegularExpression kRotatedName(QStringLiteral("^runlog_(\\d{14})\\.txt$"));

} // namespace

// QTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name without that suffix.
class TestRunLog : public QObject
{
    Q_OBJECT

private slots:
    void lineLayout_data();
    void lineLayout();
    void levelNames_data();
    void levelNames();
    void levelFiltering_data();
    void levelFiltering();
    void outOfRangeValuesKeepPrevious_data();
    void outOfRangeValuesKeepPrevious();
    void droppedWithoutOutput_data();
    void droppedWithoutOutput();
    void backslashFolderBelowWorkingDirectory();
    void ownerOnly();
    void rotation_data();
    void rotation();
    void rotationNeedsMoreThanTheLimit();
    void cleanUpKeepsNewestFiles();
    void workerDrainsQueueAndStops();
    void stopWritesWhatIsQueued();
    void stoppedWorkerDoesNotHoldWriters();
    void exportedFunctionsFormatMessages();
};

void TestRunLog::lineLayout_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("function");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");

    // clang-format off
    QTest::newRow("command written by the channel")
        << "command.cpp" << "Command::SendAT" << 202 << "SendAT --> AT+CGSN";
    // The backslashes must appear in the line unchanged; escaping them in the expected pattern
    // makes them match literally.
    QTest::newRow("source text as the caller passed it")
        << "..\\device\\command.cpp" << "Command::OpenCommNew" << 7 << "open COM7";
    QTest::newRow("answer with its line breaks")
        << "command.cpp" << "Command::SendAT" << 230 << "recv <-- \r\n+CSQ: 20,99\r\n\r\nOK\r\n";
    // With an empty message the line reads "--  [widget.cpp(1):Widget::updateHeartData]", with two
    // spaces between the dashes and the bracket.
    QTest::newRow("empty message") << "widget.cpp" << "Widget::updateHeartData" << 1 << "";
    // clang-format on
}

void TestRunLog::lineLayout()
{
    QFETCH(QString, source);
    QFETCH(QString, function);
    QFETCH(int, line);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RunLogger logger;
    // Minimum level 1 lets every level through, and console is off, so the file is the only output
    // checked.
    logger.init(dir.path().toLocal8Bit().constData(), 10, 1, 2, true, false, true);
    logger.write(2, source.toUtf8().constData(), function.toUtf8().constData(), line,
                 message.toStdString());

    const QString text = QString::fromUtf8(readAll(dir.filePath("runlog.txt")));
    // \A and \z anchor the whole file, so it must hold exactly this one line: "[date time] [INFO
    // ] [number] [number] -- message [source(line):function]" and a newline. The message is
    // escaped so that CR/LF in the answer row match byte for byte.
    const QRegularExpression layout(
        QStringLiteral("\\A\\[(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)\\] \\[INFO  \\] "
                       "\\[(\\d+)\\] \\[(\\d+)\\] -- ")
        + QRegularExpression::escape(message) + QStringLiteral(" \\[")
        + QRegularExpression::escape(source) + QStringLiteral("\\(%1\\):").arg(line)
        + QRegularExpression::escape(function) + QStringLiteral("\\]\\n\\z"));
    const QRegularExpressionMatch match = layout.match(text);
    QVERIFY2(match.hasMatch(), qPrintable(text));
    QVERIFY2(isRecent(match.captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss")),
             qPrintable(match.captured(1)));
    // The first bracketed number must be this process's id.
    QCOMPARE(match.captured(2).toLongLong(), QCoreApplication::applicationPid());
    // The second bracketed number is only checked to be a positive integer.
    QVERIFY(match.captured(3).toULongLong() > 0);
}

void TestRunLog::levelNames_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("consoleName");

    // clang-format off
    QTest::newRow("1 DEBUG") << 1 << "DEBUG " << " DEBUG  ";
    // File names are padded to 6 characters; console names get a leading space and are padded to
    // 8, so INFO becomes " INFO   ".
    QTest::newRow("2 INFO") << 2 << "INFO  " << " INFO   ";
    QTest::newRow("3 WARN") << 3 << "WARN  " << " WARN   ";
    QTest::newRow("4 ERROR") << 4 << "ERROR " << " ERROR  ";
    QTest::newRow("5 CRITIC") << 5 << "CRITIC" << " CRITIC ";
    // clang-format on
}

void TestRunLog::levelNames()
{
    QFETCH(int, level);
    QFETCH(QString, fileName);
    QFETCH(QString, consoleName);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::ostringstream console;
    RunLogger logger;
    logger.setConsoleStream(&console);
    // Console and file are both on, so one write produces both lines and they can be compared
    // directly.
    logger.init(dir.path().toLocal8Bit().constData(), 10, 1, 2, true, true, true);
    logger.write(level, "widget.cpp", "Widget::updateInitData", 40, "start init");

    const QList<QByteArray> lines = fileLines(dir.filePath("runlog.txt"));
    QCOMPARE(lines.size(), 1);
    const QString fileLine = QString::fromUtf8(lines.first());
    const QString fileLevel = QStringLiteral("] [%1] [").arg(fileName);
    QVERIFY2(fileLine.contains(fileLevel), qPrintable(fileLine));

    // The console line is the file line with the wider level name.
    QString consoleLine = QString::fromStdString(console.str());
    QVERIFY(consoleLine.endsWith(QLatin1Char('\n')));
    // fileLines already removed the file line's newline, so chopping the console newline makes the
    // two lines comparable.
    consoleLine.chop(1);
    QString expected = fileLine;
    expected.replace(fileLevel, QStringLiteral("] [%1] [").arg(consoleName));
    QCOMPARE(consoleLine, expected);
    QCOMPARE(consoleName.size(), 8);
}

void TestRunLog::levelFiltering_data()
{
    // 0 is rejected by init, so the logger keeps its default minimum; the rows show that default
    // passes ERROR (4) and drops WARN (3).
    QTest::addColumn<int>("minLevel"); // 0 keeps the default (4)
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("written");

    // clang-format off
    QTest::newRow("DEBUG written with minLevel 1") << 1 << 1 << true;
    // A line is written when its level is at least the minimum: DEBUG is 1 and 1 < 4, so nothing
    // reaches the file.
    QTest::newRow("DEBUG dropped with the default 4") << 0 << 1 << false;
    QTest::newRow("WARN dropped with the default 4") << 0 << 3 << false;
    QTest::newRow("ERROR written with the default 4") << 0 << 4 << true;
    QTest::newRow("CRITIC written with minLevel 4") << 4 << 5 << true;
    QTest::newRow("INFO written with minLevel 2") << 2 << 2 << true;
    QTest::newRow("DEBUG dropped with minLevel 2") << 2 << 1 << false;
    // clang-format on
}

void TestRunLog::levelFiltering()
{
    QFETCH(int, minLevel);
    QFETCH(int, level);
    QFETCH(bool, written);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RunLogger logger;
    logger.init(dir.path().toLocal8Bit().constData(), 10, minLevel, 2, true, false, true);
    logger.write(level, "command.cpp", "Command::SendAT", 202, "SendAT --> AT");

    // When nothing was written, the file may not exist at all; readAll then yields empty text and
    // the count is 0.
    QCOMPARE(fileLines(dir.filePath("runlog.txt")).size(), written ? 1 : 0);
}

void TestRunLog::outOfRangeValuesKeepPrevious_data()
{
    QTest::addColumn<int>("maxFileMiB");
    QTest::addColumn<int>("minLevel");
    QTest::addColumn<int>("keepFiles");

    // clang-format off
    QTest::newRow("maxFileMiB 0") << 0 << 2 << 5;
    QTest::newRow("maxFileMiB 100") << 100 << 2 << 5;
    QTest::newRow("minLevel 0") << 3 << 0 << 5;
    QTest::newRow("minLevel 5") << 3 << 5 << 5;
    QTest::newRow("keepFiles 0") << 3 << 2 << 0;
    QTest::newRow("keepFiles 100") << 3 << 2 << 100;
    QTest::newRow("all negative") << -1 << -1 << -1;
    // clang-format on
}

void TestRunLog::outOfRangeValuesKeepPrevious()
{
    QFETCH(int, maxFileMiB);
    QFETCH(int, minLevel);
    QFETCH(int, keepFiles);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray folder = dir.path().toLocal8Bit();
    RunLogger logger;
    logger.init(folder.constData(), 3, 2, 5, true, false, true);
    // The second init must leave every setting at the value the first one gave, including the
    // fields whose own values were in range.
    logger.init(folder.constData(), maxFileMiB, minLevel, keepFiles, true, false, true);

    QCOMPARE(logger.maxFileMiB(), 3);
    QCOMPARE(logger.minLevel(), 2);
    QCOMPARE(logger.keepFiles(), 5);
}

void TestRunLog::droppedWithoutOutput_data()
{
    QTest::addColumn<bool>("initialise");
    QTest::addColumn<QString>("folder"); // "<tmp>" is the temporary folder
    QTest::addColumn<bool>("console");
    QTest::addColumn<bool>("toFile");

    // clang-format off
    QTest::newRow("fresh logger: nothing started") << false << "<tmp>" << false << true;
    QTest::newRow("neither console nor file") << true << "<tmp>" << false << false;
    QTest::newRow("empty folder") << true << "" << true << true;
    // clang-format on
}

void TestRunLog::droppedWithoutOutput()
{
    QFETCH(bool, initialise);
    QFETCH(QString, folder);
    QFETCH(bool, console);
    QFETCH(bool, toFile);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A fresh logger's folder is "./": run in the temporary folder so that a wrong write shows.
    const QString previous = QDir::currentPath();
    // The working directory is process-wide, so it is restored after the logger's block closes,
    // letting the destructor also run inside the temporary folder.
    QVERIFY(QDir::setCurrent(dir.path()));
    std::ostringstream consoleText;
    {
        RunLogger logger;
        logger.setConsoleStream(&consoleText);
        // For the "empty folder" row there is no placeholder, so the folder stays "".
        folder.replace(QStringLiteral("<tmp>"), dir.path());
        if (initialise)
            logger.init(folder.toLocal8Bit().constData(), 10, 1, 2, true, console, toFile);
        // Level 4 passes both the init minimum of 1 and the default minimum of 4, so level
        // filtering is never the reason the line is dropped.
        logger.write(4, "widget.cpp", "Widget::updateHeartData", 1, "port gone");
    }
    QDir::setCurrent(previous);

    QCOMPARE(consoleText.str(), std::string());
    QCOMPARE(entries(dir.path()), QStringList());
}

void TestRunLog::backslashFolderBelowWorkingDirectory()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    {
        RunLogger logger;
        // The backslash path must become a folder named "logs" under the working directory, not an
        // entry whose name contains a backslash.
        logger.init(".\\logs", 10, 1, 2, true, false, true);
        logger.write(2, "command.cpp", "Command::OpenCommNew", 9, "open port");
    }
    QDir::setCurrent(previous);

    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("logs")});
    QCOMPARE(fileLines(dir.filePath("logs/runlog.txt")).size(), 1);
}

// The log holds the IMEI, the phone number and raw answers: only its owner reads it, also
// when the folder and file are left from a run that made them readable by everyone.
void TestRunLog::ownerOnly()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath("logs");
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const auto everyone = ownerOnly | QFile::ReadGroup | QFile::ReadOther;
    // The first pass creates the folder and file; the second pass first widens both so that a new
    // logger has to narrow them again.
    for (const bool leftOpen : {false, true}) {
        if (leftOpen) {
            QVERIFY(QFile::setPermissions(folder, everyone | QFile::ExeOwner | QFile::ExeGroup
                                                      | QFile::ExeOther));
            QVERIFY(QFile::setPermissions(folder + "/runlog.txt", everyone));
        }
        RunLogger logger;
        logger.init(folder.toUtf8().constData(), 10, 1, 2, true, false, true);
        logger.write(2, "command.cpp", "Command::SendAT", 9, "recv <-- +CNUM: ,\"+8190\",145");
        // On Unix the User flags mirror the owner bits for the file's owner, so they are masked
        // out to leave only the owner, group and other bits: the folder must end as rwx for the
        // owner only, and the file as rw for the owner only.
        QCOMPARE(QFileInfo(folder).permissions()
                     & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 ownerOnly | QFile::ExeOwner);
        QCOMPARE(QFileInfo(folder + "/runlog.txt").permissions()
                     & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser),
                 ownerOnly);
    }
}

void TestRunLog::rotation_data()
{
    QTest::addColumn<int>("laterMaxFileMiB"); // given to a second initlog; 1 = none

    // clang-format off
    QTest::newRow("limit 1 MiB") << 1;
    // 0 and 100 are rejected by the second init, so every row runs with the 1 MiB limit set by the
    // first.
    QTest::newRow("0 keeps the 1 MiB limit") << 0;
    QTest::newRow("100 keeps the 1 MiB limit") << 100;
    // clang-format on
}

void TestRunLog::rotation()
{
    QFETCH(int, laterMaxFileMiB);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray folder = dir.path().toLocal8Bit();
    RunLogger logger;
    logger.init(folder.constData(), 1, 1, 10, true, false, true);
    logger.init(folder.constData(), laterMaxFileMiB, 1, 10, true, false, true);

    logger.write(2, "command.cpp", "Command::SendAT", 202, "first");
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("runlog.txt")});

    // The line that takes the file past the limit is written first, then the file moves.
    const std::string big(1048576, 'x');
    logger.write(2, "command.cpp", "Command::SendAT", 202, big);
    const QStringList afterBig = entries(dir.path());
    QCOMPARE(afterBig.size(), 1);
    const QRegularExpressionMatch rotated = kRotatedName.match(afterBig.first());
    QVERIFY2(rotated.hasMatch(), qPrintable(afterBig.first()));
    QVERIFY2(isRecent(rotated.captured(1), QStringLiteral("yyyyMMddHHmmss")),
             qPrintable(rotated.captured(1)));
    const QList<QByteArray> moved = fileLines(dir.filePath(afterBig.first()));
    // The rotated file holds both lines, so the oversized line was appended before the file was
    // renamed.
    QCOMPARE(moved.size(), 2);
    QVERIFY(moved.at(0).contains("-- first ["));
    QVERIFY(moved.at(1).contains(QByteArray::fromStdString(big)));

    // The next line starts a new runlog.txt.
    logger.write(2, "command.cpp", "Command::SendAT", 202, "after");
    // "runlog.txt" sorts before "runlog_…" because '.' comes before '_' in character order.
    QCOMPARE(entries(dir.path()), QStringList({QStringLiteral("runlog.txt"), afterBig.first()}));
    const QList<QByteArray> fresh = fileLines(dir.filePath("runlog.txt"));
    QCOMPARE(fresh.size(), 1);
    QVERIFY(fresh.first().contains("-- after ["));
}

void TestRunLog::rotationNeedsMoreThanTheLimit()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RunLogger logger;
    logger.init(dir.path().toLocal8Bit().constData(), 1, 1, 10, true, false, true);
    const QString path = dir.filePath("runlog.txt");

    // Every line of one thread has the same length around its message.
    logger.write(2, "command.cpp", "Command::SendAT", 202, "first");
    const qint64 firstLength = QFileInfo(path).size();
    // The frame around a message is the first line's length minus the 5 characters of "first".
    const qint64 around = firstLength - 5;
    // Chosen so that the second line ends the file at exactly 1048576 bytes: if the first line is
    // 100 bytes, around is 95, the message is 1048381 bytes, and 100 + 95 + 1048381 = 1048576.
    const qint64 toLimit = 1048576 - firstLength - around;
    logger.write(2, "command.cpp", "Command::SendAT", 202,
                 std::string(static_cast<std::size_t>(toLimit), 'y'));
    QCOMPARE(QFileInfo(path).size(), qint64(1048576));
    // A file exactly at the limit is not rotated; only going past it is.
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("runlog.txt")});

    // Even an empty message adds a frame of around bytes and takes the file past the limit, so
    // runlog.txt is moved and the rotated file is the only entry left.
    logger.write(2, "command.cpp", "Command::SendAT", 202, "");
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(entries(dir.path()).size(), 1);
}

void TestRunLog::cleanUpKeepsNewestFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Three older rotated files, a text file whose name sorts first, and entries that are
    // not counted: a folder named like a text file and a file of another kind.
    const QStringList older = {QStringLiteral("runlog_20200101000000.txt"),
                               QStringLiteral("runlog_20200102000000.txt"),
                               QStringLiteral("runlog_20200103000000.txt")};
    for (const QString &name : older)
        QVERIFY(writeFile(dir.filePath(name), "old\n"));
    QVERIFY(writeFile(dir.filePath("aaa.txt"), "notes\n"));
    QVERIFY(writeFile(dir.filePath("notes.log"), "kept\n"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("zzz.txt")));

    RunLogger logger;
    // keepFiles is 2; the test asserts that after one rotation and one more line, the only text
    // files left are runlog.txt and the newly rotated file, so aaa.txt and all three older rotated
    // files are gone while notes.log and the zzz.txt folder stay.
    logger.init(dir.path().toLocal8Bit().constData(), 1, 1, 2, true, false, true);
    logger.write(2, "command.cpp", "Command::SendAT", 202, std::string(1048576, 'x'));
    logger.write(2, "command.cpp", "Command::SendAT", 202, "next");

    const QStringList left = entries(dir.path());
    QCOMPARE(left.size(), 4);
    QCOMPARE(left.at(0), QStringLiteral("notes.log"));
    QCOMPARE(left.at(1), QStringLiteral("runlog.txt"));
    QVERIFY2(kRotatedName.match(left.at(2)).hasMatch(), qPrintable(left.at(2)));
    QVERIFY(!older.contains(left.at(2)));
    QCOMPARE(left.at(3), QStringLiteral("zzz.txt"));
    QCOMPARE(fileLines(dir.filePath("runlog.txt")).size(), 1);
}

void TestRunLog::workerDrainsQueueAndStops()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("runlog.txt");
    RunLogger logger;
    // With the fifth flag false, writes are handed to a worker that is already running after init.
    logger.init(dir.path().toLocal8Bit().constData(), 10, 1, 2, false, false, true);
    QVERIFY(logger.isRunning());

    // More than the queue holds: writers wait for the worker instead of piling up.
    const int count = 250;
    for (int i = 0; i < count; ++i) {
        logger.write(2, "command.cpp", "Command::SendAT", 202, "line " + std::to_string(i));
        // The queue must never exceed 101 records, however far the writer is ahead of the worker.
        QVERIFY(logger.queuedRecords() <= 101);
    }
    // Polls for up to 20 seconds until the worker has written all 250 lines.
    QTRY_COMPARE_WITH_TIMEOUT(fileLines(path).size(), count, 20000);
    QCOMPARE(logger.queuedRecords(), std::size_t(0));
    const QList<QByteArray> lines = fileLines(path);
    // The first and last lines confirm that the worker writes records in the order they were
    // queued.
    QVERIFY(lines.first().contains("-- line 0 ["));
    QVERIFY(lines.last().contains("-- line 249 ["));

    logger.stop();
    QVERIFY(!logger.isRunning());
    // Stopped, without console or synchronous writing, the log takes no more lines.
    logger.write(2, "command.cpp", "Command::SendAT", 202, "after stop");
    QCOMPARE(fileLines(path).size(), count);
    QCOMPARE(logger.queuedRecords(), std::size_t(0));
}

void TestRunLog::stopWritesWhatIsQueued()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RunLogger logger;
    logger.init(dir.path().toLocal8Bit().constData(), 10, 1, 2, false, false, true);
    for (int i = 0; i < 50; ++i)
        logger.write(2, "command.cpp", "Command::SendAT", 202, "queued " + std::to_string(i));
    // stop returns only after the queue has been written, so the file is checked immediately,
    // without polling.
    logger.stop();

    const QList<QByteArray> lines = fileLines(dir.filePath("runlog.txt"));
    QCOMPARE(lines.size(), 50);
    QVERIFY(lines.last().contains("-- queued 49 ["));
}

void TestRunLog::stoppedWorkerDoesNotHoldWriters()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::ostringstream console;
    RunLogger logger;
    logger.setConsoleStream(&console);
    logger.init(dir.path().toLocal8Bit().constData(), 10, 1, 2, false, true, true);
    // The worker is stopped before any write, so nothing is left to drain a queue.
    logger.stop();
    QVERIFY(!logger.isRunning());

    // More lines than the queue limit: with nobody to drain a queue these must not wait.
    for (int i = 0; i < 150; ++i)
        logger.write(2, "command.cpp", "Command::SendAT", 202, "line " + std::to_string(i));
    QCOMPARE(logger.queuedRecords(), std::size_t(0));
    QCOMPARE(QString::fromStdString(console.str()).count(QLatin1Char('\n')), 150);

    // A later start takes file lines again.
    logger.init(dir.path().toLocal8Bit().constData(), 10, 1, 2, false, true, true);
    QVERIFY(logger.isRunning());
    logger.write(2, "command.cpp", "Command::SendAT", 202, "restarted");
    logger.stop();
    const QList<QByteArray> lines = fileLines(dir.filePath("runlog.txt"));
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().contains("-- restarted ["));
}

void TestRunLog::exportedFunctionsFormatMessages()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    initlog(dir.path().toLocal8Bit().constData(), 10, 1, 2, true, false, true);
    // writelog formats printf-style; the "\r\n" in the argument stays in the line, just before "
    // [source(line):function]".
    writelog(2, "command.cpp", "Command::SendAT", 202, "SendAT --> %s", "AT+CGSN\r\n");
    // RUNLOG_INFO supplies the source name and line itself; the test expects the bare file name
    // tst_runlog.cpp and accepts any line number.
    RUNLOG_INFO("TestRunLog::exported", "count %d of %s", 7, "ten");
    // An empty %s leaves "--  [" with two spaces, and DEBUG passes because the minimum here is 1;
    // being the last write, this line ends the file.
    writelog(1, "command.cpp", "Command::SendAT", 202, "%s", "");

    const QByteArray text = readAll(dir.filePath("runlog.txt"));
    QVERIFY2(text.contains("] [INFO  ] [")
                 && text.contains("-- SendAT --> AT+CGSN\r\n [command.cpp(202):Command::SendAT]\n"),
             text.constData());
    QVERIFY2(QString::fromUtf8(text).contains(QRegularExpression(
                 "-- count 7 of ten \\[tst_runlog\\.cpp\\(\\d+\\):TestRunLog::exported\\]\\n")),
             text.constData());
    QVERIFY(text.contains("] [DEBUG ] ["));
    QVERIFY(text.endsWith("--  [command.cpp(202):Command::SendAT]\n"));
}

// Creates a QCoreApplication without a GUI; the moc include is required because the Q_OBJECT class
// is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestRunLog)
#include "tst_runlog.moc"
