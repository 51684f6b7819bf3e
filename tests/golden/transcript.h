#pragma once

#include "tests/support/scriptedprompt.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class SimulatorProcess;

// What one scenario showed of the program's outside, as a text that is the same on every run:
//
//   == device: bytes received, in order
//   ev plug normal <pty1>            the simulator's plug-ins and unplugs
//   > AT^DEVLOCK=1\r\n               each command exactly as written, line end included
//
//   == program: run log, protocol waits and prompts, in order
//   -- heartbeat tick                the scenario's next step
//   log SendAT --> AT^DEVLOCK=1\r\n  each run-log message, without time, ids or source
//   wait 50+                         a protocol wait through the clock seam (unscaled)
//   box Information " " "..." Ok     a message box or dialog shown through the prompt seam
//
//     TranscriptRecorder recorder;  // installs the clock's sleep observer while it lives
//     recorder.begin(env.runLogPath());
//     recorder.watch(sim);
//     ... the scenario ...
//     const QString text = recorder.transcript(header);
//
// Waits and prompts are placed among the run-log messages by the size the (synchronously
// written) run log had when they happened. What varies between runs is normalised:
// - the 10 ms sleeps of one port search and the 50 ms read spacings of an answered exchange
//   come in numbers that depend on how fast the device answers: a run of them is one
//   "wait 10+" or "wait 50+" line; the read spacings of an exchange that timed out are counted
//   ("wait 50 x61": a 3-second time-out); every other wait is a line of its own;
// - pseudo-terminal names become <pty1>, <pty2>... in the order they first appear, and the
//   folders named with addPath become their names (<work>, <sim>...);
// - control characters are written as \r, \n, \t, \\ and \xNN, so a message is one line.
class TranscriptRecorder
{
public:
    TranscriptRecorder();
    ~TranscriptRecorder();
    TranscriptRecorder(const TranscriptRecorder &) = delete;
    TranscriptRecorder &operator=(const TranscriptRecorder &) = delete;

    // Starts a scenario: forgets everything recorded; the run log is the file at this path
    // (the scenario removes it first).
    void begin(const QString &runLogPath);
    // The simulated device whose received bytes go into the transcript (started with
    // setLogBytes(true)).
    void watch(const SimulatorProcess &sim) { m_sim = &sim; }
    // Every occurrence of path in the transcript becomes name ("<work>"); longer paths are
    // replaced first.
    void addPath(const QString &path, const QString &name);

    // Runs action once, at the start of the next protocol wait of this length, before the
    // program goes on: a scenario waits there for the device to have done something, so that
    // the program's next step meets it every time.
    void beforeNextWait(unsigned ms, std::function<void()> action);

    // Notes a prompt at the place the program has reached.
    void notePrompt(const QString &line);
    // Notes what the scenario does next ("heartbeat tick", "click pushButtonMEPIN"), so that
    // the transcript shows which step the program's work belongs to.
    void noteStep(const QString &what);

    QString transcript(const QString &header) const;

    // The first difference between an expected and an actual transcript, with context; empty
    // when they are the same.
    static QString difference(const QString &expected, const QString &actual);

private:
    struct Mark
    {
        qint64 logSize = 0;
        QString line;
    };

    void onWait(unsigned ms);
    qint64 runLogSize() const;
    QStringList deviceLines() const;
    QStringList programLines() const;
    QString normalised(const QString &text, QStringList *ptys) const;

    QString m_runLogPath;
    const SimulatorProcess *m_sim = nullptr;
    QList<QPair<QString, QString>> m_paths;
    QList<Mark> m_marks;
    unsigned m_barrierMs = 0;
    std::function<void()> m_barrier;
};

// The scripted prompt of the scenarios: answers as ScriptedPrompt does and notes every box,
// file dialog and dialog in the transcript, where the program showed it.
class RecordingPrompt : public ScriptedPrompt
{
public:
    explicit RecordingPrompt(TranscriptRecorder &recorder) : m_recorder(recorder) {}

    QMessageBox::StandardButton message(const Message &m) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) override;
    int runDialog(QDialog *dialog) override;
    void showTable(const Table &table, std::function<void(bool)> answered) override;

private:
    TranscriptRecorder &m_recorder;
};
