#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <memory>
#include <utility>

// Measures how long the event loop is held, for the soak run and for anyone who wants to know.
// When LINKPANEL_STALL_LOG names a file, a 100 ms timer notes how much later than due each of
// its ticks comes; the longest such gap, the number of gaps over 100 ms and over 1 s and the
// memory in use are rewritten to that file at most once a second and at exit:
//
//     longest_stall_ms=6212
//     stalls_over_100ms=41
//     stalls_over_1s=3
//     rss_kib=40212
//     rss_peak_kib=41876
//     uptime_ms=912345
//     stall=905123,212
//
// followed by the last stalls over 50 ms, one "stall=<uptime when it ended>,<ms>" line each
// (at most kKeptStalls, oldest first), so that a reader can tell the stalls of one stretch of
// the run (the idle minutes after the initial read) from those before it.
// The file is owner-only. Without the variable nothing is made and nothing runs.
//
//     const auto stallMonitor = StallMonitor::startFromEnvironment(); // in main, after app
class StallMonitor : public QObject
{
    Q_OBJECT

public:
    // A running monitor writing to the file LINKPANEL_STALL_LOG names; nullptr when the
    // variable is unset or empty.
    static std::unique_ptr<StallMonitor> startFromEnvironment();

    explicit StallMonitor(const QString &filePath, QObject *parent = nullptr);
    // Writes the figures a last time.
    ~StallMonitor() override;

    qint64 longestStallMs() const { return longestMs; }
    int stallsOverOneSecond() const { return overOneSecond; }
    int stallsOver100Ms() const { return over100Ms; }

private:
    void tick();
    void write();

    static constexpr int kIntervalMs = 100;
    static constexpr qint64 kWriteEveryMs = 1000;
    static constexpr qint64 kLongStallMs = 1000;
    static constexpr qint64 kNoticedStallMs = 100;
    static constexpr qint64 kKeptStallMs = 50;
    static constexpr std::size_t kKeptStalls = 1000;

    QString path;
    QTimer timer;
    QElapsedTimer clock;
    qint64 lastTickMs = 0;
    qint64 lastWriteMs = -kWriteEveryMs;
    qint64 longestMs = 0;
    int overOneSecond = 0;
    int over100Ms = 0;
    std::deque<std::pair<qint64, qint64>> keptStalls; // (uptime at its end, length) in ms
};
