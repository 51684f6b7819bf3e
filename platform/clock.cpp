#include "platform/clock.h"

#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {
std::atomic<double> g_scale{1.0};
std::atomic<unsigned> g_floorMs{0};
std::function<void(unsigned)> g_observer;
std::atomic<std::int64_t> g_advance{0};

// The wall-clock length of a protocol wait of ms, in microseconds.
std::int64_t scaledMicroseconds(unsigned ms)
{
    const double floor = static_cast<double>(std::min(ms, g_floorMs.load()));
    const double scaled = std::max(static_cast<double>(ms) * g_scale.load(), floor);
    return static_cast<std::int64_t>(scaled * 1000.0);
}
} // namespace

namespace platform::clock {

void sleepMs(unsigned ms)
{
    if (g_observer)
        g_observer(ms);
    std::this_thread::sleep_for(std::chrono::microseconds(scaledMicroseconds(ms)));
}

void after(unsigned ms, QObject *context, std::function<void()> done)
{
    if (g_observer)
        g_observer(ms);
    auto *timer = new QTimer(context);
    timer->setObjectName(QLatin1String(kWaitTimerName));
    timer->setSingleShot(true);
    // Rounded up: a wait never ends before its time.
    timer->setInterval(static_cast<int>((scaledMicroseconds(ms) + 999) / 1000));
    // A coarse timer may come up to 5 % early.
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, done = std::move(done)] {
        timer->deleteLater();
        done();
    });
    timer->start();
}

std::int64_t tickMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count()
           + g_advance.load();
}

void advanceForTests(std::int64_t ms)
{
    g_advance += ms;
}

void setScaleForTests(double newScale)
{
    g_scale.store(newScale > 0.0 ? newScale : 0.0);
}

void setFloorForTests(unsigned floorMs)
{
    g_floorMs.store(floorMs);
}

void setSleepObserverForTests(std::function<void(unsigned)> observer)
{
    g_observer = std::move(observer);
}

double scale()
{
    return g_scale.load();
}

} // namespace platform::clock
