#pragma once

#include <QPointer>
#include <QTimer>

#include <initializer_list>
#include <vector>

// Stops timers for as long as it lives; at its end it starts again those that were running,
// unless told to keep them stopped (the program ends). For a step during which nothing but
// its own commands may reach the device.
//
//     TimerHold hold({&pageTimer, &retryTimer});
//     runCheck(); // no timeout of those timers meanwhile, whatever event loop runs
class TimerHold
{
public:
    explicit TimerHold(std::initializer_list<QTimer *> timers)
        : TimerHold(std::vector<QTimer *>(timers))
    {
    }
    explicit TimerHold(const std::vector<QTimer *> &timers)
    {
        for (QTimer *timer : timers) {
            if (timer->isActive()) {
                held.emplace_back(timer);
                timer->stop();
            }
        }
    }
    ~TimerHold()
    {
        for (const QPointer<QTimer> &timer : held) {
            if (timer)
                timer->start();
        }
    }
    TimerHold(const TimerHold &) = delete;
    TimerHold &operator=(const TimerHold &) = delete;

    void keepStopped() { held.clear(); }

private:
    std::vector<QPointer<QTimer>> held;
};
