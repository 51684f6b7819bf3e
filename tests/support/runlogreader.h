#pragma once

#include <QString>
#include <QStringList>

// Reads a run log back: the one this test process writes (TestEnvironment starts it), or the
// one a program wrote below its working directory.
//
//     const RunLogReader log = RunLogReader::inWorkDir(work.path()); // logs/runlog.txt
//     QVERIFY(log.exists());
//     QVERIFY(log.text().contains("Open com succes"));
//     const int mark = log.sentCommands().size();
//     ... the code under test talks to the device ...
//     QCOMPARE(log.sentCommands().mid(mark), (QStringList{"AT+CPIN?", "AT+GSN"}));
//
// Every call reads the file afresh, so one reader follows a log that is still growing; a
// missing file reads as empty. A line of the log is
//     [time] [level] [pid] [tid] -- message [source(line):function]
// and a message may run over several lines: commands and answers are written with their
// "\r\n". A message is taken up to its first " [", where the source field begins.
class RunLogReader
{
public:
    explicit RunLogReader(const QString &filePath);
    // The run log a program keeps below its working directory: <workDir>/logs/runlog.txt.
    static RunLogReader inWorkDir(const QString &workDir);

    QString filePath() const { return m_path; }
    bool exists() const;

    // The whole file as it is now.
    QString text() const;
    // The message of every line, in order, without the line ends around it ("Open com
    // succes", "SendAT --> AT+GSN"); messages empty after that are left out.
    QStringList messages() const;
    // The commands of the "SendAT --> ..." lines, in order, without their line end ("AT+GSN").
    QStringList sentCommands() const;
    // The answers of the "recv <-- ..." lines, in order, without the line ends around them
    // ("+CSQ: 20,99\r\n\r\nOK"); an empty answer stays in the list as an empty text.
    QStringList answers() const;

private:
    // The message of every line as written, line ends included.
    QStringList rawMessages() const;
    // What follows `prefix` in each message that starts with it, trimmed.
    QStringList messagesAfter(const QString &prefix) const;

    QString m_path;
};
