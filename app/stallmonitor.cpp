#include "app/stallmonitor.h"

#include <QFile>
#include <QSaveFile>

namespace {

// The value in KiB of a "Name:   1234 kB" line of /proc/self/status; -1 when there is none
// (a system without that file).
qint64 statusKib(const QByteArray &status, const QByteArray &name)
{
    const int at = status.indexOf("\n" + name + ":");
    if (at < 0)
        return -1;
    const int end = status.indexOf('\n', at + 1);
    QByteArray value = status.mid(at + name.size() + 2, end < 0 ? -1 : end - at - name.size() - 2);
    value = value.trimmed();
    if (value.endsWith("kB"))
        value.chop(2);
    bool ok = false;
    const qint64 kib = value.trimmed().toLongLong(&ok);
    return ok ? kib : -1;
}

} // namespace

std::unique_ptr<StallMonitor> StallMonitor::startFromEnvironment()
{
    const QString path = qEnvironmentVariable("LINKPANEL_STALL_LOG");
    if (path.isEmpty())
        return nullptr;
    return std::make_unique<StallMonitor>(path);
}

StallMonitor::StallMonitor(const QString &filePath, QObject *parent)
    : QObject(parent), path(filePath)
{
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &StallMonitor::tick);
    clock.start();
    timer.start(kIntervalMs);
    write();
}

StallMonitor::~StallMonitor()
{
    timer.stop();
    write();
}

void StallMonitor::tick()
{
    const qint64 now = clock.elapsed();
    const qint64 gap = now - lastTickMs - kIntervalMs;
    lastTickMs = now;
    if (gap > longestMs)
        longestMs = gap;
    if (gap > kNoticedStallMs)
        ++over100Ms;
    if (gap > kKeptStallMs) {
        keptStalls.emplace_back(now, gap);
        if (keptStalls.size() > kKeptStalls)
            keptStalls.pop_front();
    }
    if (gap > kLongStallMs)
        ++overOneSecond;
    if (now - lastWriteMs >= kWriteEveryMs)
        write();
}

void StallMonitor::write()
{
    lastWriteMs = clock.elapsed();
    QByteArray status;
    QFile statusFile(QStringLiteral("/proc/self/status"));
    if (statusFile.open(QIODevice::ReadOnly))
        status = "\n" + statusFile.readAll();

    QByteArray text;
    text += "longest_stall_ms=" + QByteArray::number(longestMs) + "\n";
    text += "stalls_over_100ms=" + QByteArray::number(over100Ms) + "\n";
    text += "stalls_over_1s=" + QByteArray::number(overOneSecond) + "\n";
    const qint64 rss = statusKib(status, "VmRSS");
    if (rss >= 0)
        text += "rss_kib=" + QByteArray::number(rss) + "\n";
    const qint64 peak = statusKib(status, "VmHWM");
    if (peak >= 0)
        text += "rss_peak_kib=" + QByteArray::number(peak) + "\n";
    text += "uptime_ms=" + QByteArray::number(lastWriteMs) + "\n";
    for (const auto &[at, length] : keptStalls)
        text += "stall=" + QByteArray::number(at) + ',' + QByteArray::number(length) + '\n';

    // Written aside and renamed over the old file, so a reader never sees half of it; the
    // file is made owner-only before anything is written into it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(text);
    file.commit();
}
