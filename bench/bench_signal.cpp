// The signal history and the Signal window against their goals, offscreen:
//   memory   24 hours of readings at one every 5 s (17,280) in the history; goal 2 MiB. The
//            heap in use (mallinfo2) before and after filling it.
//   redraw   the window drawing the 24-hour span of that history again (the span read from
//            the history, the plots rebuilt and painted); goal 16 ms. Best and median of runs.
//   idle     the window open on that history, live mode off, for SECONDS; goal 1 %
//            of a core. CPU of the process (getrusage) over the wall time.
//
//     bench_signal memory|redraw|idle [SECONDS]
#include "pages/common/pagehost.h"
#include "pages/common/signalhistory.h"
#include "pages/signal/signalwindow.h"
#include "tests/support/simulator.h"
#include "widgets/statusstrip.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <sys/resource.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The window's host without a window: the channel to the simulated device (the window draws
// its plots only while a device is there), a strip nobody shows.
class BenchHost : public PageHost
{
public:
    Command &channel() override { return command; }
    StatusStrip &statusStrip() override { return strip; }
    bool showsEnglish() const override { return true; }
    void showInfoMessage(const InfoMessage &) override {}
    int lastUsbPower() const override { return 0; }
    SignalHistory &signalHistory() override { return history; }
    void fillSecurityBackup(SecurityBackup &) override {}
    void fillNetworkBackup(NetworkBackup &) override {}
    void applyNetworkBackup(const NetworkBackup &, std::function<void()> done) override { done(); }
    std::unique_ptr<DeviceOperation> beginDeviceOperation() override
    {
        return std::make_unique<DeviceOperation>(nullptr);
    }
    SecurityRestoreResult applySecurityBackup(const SecurityBackup &) override { return {}; }

    Command command;
    StatusStrip strip;
    SignalHistory history;
};

constexpr int kSamples = 24 * 60 * 60 / 5;

// A day of readings ending now: LTE and NR5G NSA by turns, every value moving.
void fillDay(SignalHistory &history)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < kSamples; ++i) {
        Answers::SignalReading r;
        const bool nsa = (i / 720) % 3 == 1;
        r.values.mode = nsa ? Answers::RadioMode::Nr5gNsa : Answers::RadioMode::Lte;
        r.level = 1 + i % 5;
        r.values.lteRssiDbm = -70 + std::round(6 * std::sin(i / 40.0));
        r.values.lteRsrpDbm = -95 + std::round(10 * std::sin(i / 50.0));
        r.values.lteRsrqDb = -11 + std::round(4 * std::sin(i / 30.0)) / 2;
        r.values.lteSinrDb = 8 + std::round(12 * std::sin(i / 60.0)) / 2;
        if (nsa) {
            r.values.nrRsrpDbm = -90 + std::round(9 * std::sin(i / 45.0));
            r.values.nrRsrqDb = -12 + std::round(5 * std::sin(i / 35.0)) / 2;
            r.values.nrSinrDb = 10 + std::round(14 * std::sin(i / 55.0)) / 2;
        }
        history.add(now.addSecs(qint64(i - kSamples + 1) * 5), r, QStringLiteral("Mobile JP"));
    }
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int memory()
{
    BenchHost host;
    const std::size_t before = mallinfo2().uordblks;
    fillDay(host.history);
    const std::size_t after = mallinfo2().uordblks;
    const double mib = double(after - before) / (1024.0 * 1024.0);
    std::printf("signal history, 24 h: %.2fx goal (%.2f MiB for %d samples, %.0f bytes each; "
                "goal 2 MiB)\n",
                mib / 2.0, mib, host.history.size(), double(after - before) / kSamples);
    return 0;
}

// The simulated device with its defaults, the host's channel open on it.
bool openDevice(SimulatorProcess &sim, BenchHost &host)
{
    if (!sim.start() || !host.command.OpenComm()) {
        std::fprintf(stderr, "bench_signal: the simulated device did not open: %s\n",
                     qPrintable(sim.errorString()));
        return false;
    }
    return true;
}

// The window over a full day, its 24 h span shown, on a simulated device of its own.
struct DayWindow
{
    SimulatorProcess sim;
    BenchHost host;
    std::unique_ptr<SignalWindow> window;

    bool open()
    {
        if (!openDevice(sim, host))
            return false;
        fillDay(host.history);
        window = std::make_unique<SignalWindow>(host);
        window->setSpanIndex(2);
        window->show();
        return true;
    }
};

int redraw()
{
    DayWindow day;
    if (!day.open())
        return 1;
    SignalWindow &window = *day.window;
    std::vector<double> ms;
    QElapsedTimer total;
    total.start();
    while (ms.size() < 5 || (total.elapsed() < 3000 && ms.size() < 50)) {
        QElapsedTimer timer;
        timer.start();
        window.refresh();
        window.repaint();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("signal window, 24 h redraw: %.2fx goal (best %.1f ms, median %.1f ms of %zu; "
                "goal 16 ms)\n",
                ms.front() / 16.0, ms.front(), ms[ms.size() / 2], ms.size());
    return 0;
}

int idle(int seconds)
{
    DayWindow day;
    if (!day.open())
        return 1;
    // Settle, then watch.
    QElapsedTimer wall;
    double cpu0 = 0;
    QTimer::singleShot(2000, [&] {
        cpu0 = cpuSeconds();
        wall.start();
        QTimer::singleShot(seconds * 1000, qApp, &QCoreApplication::quit);
    });
    QApplication::exec();
    const double cpu = cpuSeconds() - cpu0;
    const double pct = 100.0 * cpu / (double(wall.elapsed()) / 1000.0);
    std::printf("signal window idle (%d s): cpu %.2fx goal (%.3f %% of a core: %.2f s cpu in "
                "%.1f s; goal 1 %%)\n",
                seconds, pct / 1.0, pct, cpu, double(wall.elapsed()) / 1000.0);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const char *what = argc > 1 ? argv[1] : "";
    QApplication app(argc, argv);
    if (std::strcmp(what, "memory") == 0)
        return memory();
    if (std::strcmp(what, "redraw") == 0)
        return redraw();
    if (std::strcmp(what, "idle") == 0)
        return idle(argc > 2 ? std::max(1, std::atoi(argv[2])) : 20);
    std::fprintf(stderr, "usage: bench_signal memory|redraw|idle [SECONDS]\n");
    return 2;
}
