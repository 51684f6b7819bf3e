#pragma once

#include "platform/clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QSet>
#include <QTimer>

// Holds every QTimer of the process while it lives: their timeouts are swallowed, so for the
// program time stands still between the steps a scenario fires itself. The program's
// periodic work runs on independent timers (heartbeat and power icon 1 s, the Home poll 3 s
// and its information line 1 s, the Network poll and SIM refresh 5 s, the System refresh 5 s,
// the Security lock check 8 s, the retries); which of them comes first in real time depends
// on when each was started and on how long the exchanges before took, so a transcript taken
// with them running would differ from run to run. Whatever the event loop runs meanwhile
// (a test waiting for the device, a modal progress dialog's setValue) reaches none of them.
// A timer is active as before (isActive, interval); it only never fires.
//
// A timer that must run (one of the test's own, or a future channel's step timer that a
// scenario waits through) is let through with allow(); the protocol clock's waits
// (platform::clock::after, which the heartbeat's arrival and initial read take) always are:
// they are the program's steps in a fixed order, not independent periodic work.
class TimerFreeze : public QObject
{
public:
    TimerFreeze() { QCoreApplication::instance()->installEventFilter(this); }
    ~TimerFreeze() override { QCoreApplication::instance()->removeEventFilter(this); }
    TimerFreeze(const TimerFreeze &) = delete;
    TimerFreeze &operator=(const TimerFreeze &) = delete;

    void allow(const QTimer *timer) { m_allowed.insert(timer); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Timer)
            return false;
        const auto *timer = qobject_cast<const QTimer *>(watched);
        return timer && !m_allowed.contains(timer)
               && timer->objectName() != QLatin1String(platform::clock::kWaitTimerName);
    }

private:
    QSet<const QTimer *> m_allowed;
};
