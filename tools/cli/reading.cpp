/*
 * Output shared by the status and signal commands is written and flushed at once, so each line of
 * a watch shows as it is made. Every status reading builds its own Command channel and closes it
 * before returning. A Qt timer calls a reading again and again inside the event loop, and a small
 * parser reads the number after --watch.
 */
#include "tools/cli/reading.h"

#include "device/command.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace cli {

void writeOut(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

StatusReport readStatus()
{
    Command channel;
    const StatusReport report = Status::read(channel);
    // The channel's close prints a line on standard output when no port is open: the output
    // is the reading alone.
    if (channel.IsOpen())
        channel.CloseCom();
    return report;
}

int repeatEvery(int seconds, const std::function<void()> &reading)
{
    QTimer timer;
    timer.setInterval(seconds * 1000);
    QObject::connect(&timer, &QTimer::timeout, reading);
    // The first reading runs before the timer starts, so output appears at once rather than one
    // interval later.
    reading();
    timer.start();
    return QCoreApplication::exec();
}

bool watchSeconds(const QStringList &args, int *index, int *seconds)
{
    bool ok = false;
    *seconds = *index + 1 < args.size() ? args[*index + 1].toInt(&ok) : 0;
    if (!ok || *seconds < 1 || *seconds > 86400) {
        std::fprintf(stderr, "linkpanel-cli: --watch needs a number of seconds (1 to 86400)\n");
        return false;
    }
    ++*index;
    return true;
}

} // namespace cli
