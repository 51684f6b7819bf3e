#pragma once

#include <cstdint>
#include <functional>

class QObject;

// The one clock of the device protocol. Every fixed sleep of the protocol (the 50 ms read
// spacing, the 1 s, 6 s and 13 s waits, the 500 ms SIM waits) goes through sleepMs so that
// tests can shorten it. The program never changes the scale: it is 1 unless a test sets it.
namespace platform::clock {

// Blocks the calling thread for ms milliseconds times the scale.
void sleepMs(unsigned ms);

// The same wait without blocking: calls done once, from the event loop, ms milliseconds
// times the scale later (with the same floor), unless context has been destroyed first. The
// sleep observer is told of it when it starts, as of a sleepMs. The timer is a child of
// context named kWaitTimerName; deleting it (or context) cancels the wait.
inline constexpr const char *kWaitTimerName = "platform::clock::after";
void after(unsigned ms, QObject *context, std::function<void()> done);

// Milliseconds on a monotonic clock (the tick count the search windows and the firmware
// update's time limit measure with).
std::int64_t tickMs();

// Test hook: 1.0 is real time, 0.1 makes every protocol sleep ten times shorter.
void setScaleForTests(double scale);
double scale();

// Test hook: however short the scale makes a sleep, it lasts at least floorMs (or its own
// unscaled length where that is shorter). An answer's time-out is a count of 50 ms read
// spacings, so without a floor a hundredth left a 3 s time-out some 30 ms of wall time; a
// floor of 5 ms keeps it 300 ms. 0, the default, sets none.
void setFloorForTests(unsigned floorMs);

// Test hook: moves tickMs forward by ms from now on (a limit of minutes passes at once).
void advanceForTests(std::int64_t ms);

// Test hook: told the requested (unscaled) length of every protocol sleep.
void setSleepObserverForTests(std::function<void(unsigned ms)> observer);

} // namespace platform::clock
