#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

// Measures how long the event loop is held, for the soak run and for anyone who wants to know.
// When LINKPANEL_STALL_LOG names a file, a 100 ms timer notes how much later than due each of
// its ticks comes; the longest such gap, the number of gaps over 1 s and the memory in use are
// rewritten to that file at most once a second and at exit:
//
//     longest_stall_ms=6212
//     stalls_over_1s=3
//     rss_kib=40212
//     rss_peak_kib=41876
//     uptime_ms=912345
//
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

private:
    void tick();
    void write();

    static constexpr int kIntervalMs = 100;
    static constexpr qint64 kWriteEveryMs = 1000;
    static constexpr qint64 kLongStallMs = 1000;

    QString path;
    QTimer timer;
    QElapsedTimer clock;
    qint64 lastTickMs = 0;
    qint64 lastWriteMs = -kWriteEveryMs;
    qint64 longestMs = 0;
    int overOneSecond = 0;
};
