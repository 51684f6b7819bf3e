#pragma once

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>

// What the run log needs from the operating system: its ids, local time, and a lock, a
// wake-up and a worker thread of its own (the MinGW win32 thread model offers no standard
// threads, so Windows gets its native ones). Plain C++: the run log uses no Qt.
namespace platform {

int currentProcessId();
unsigned currentThreadId();
// The broken-down local time of when.
std::tm localTimeOf(std::time_t when);

class LogLock
{
public:
    LogLock();
    ~LogLock();
    LogLock(const LogLock &) = delete;
    LogLock &operator=(const LogLock &) = delete;
    void lock();
    void unlock();

private:
    friend class LogWakeup;
    struct Impl;
    std::unique_ptr<Impl> d;
};

class LogWakeup
{
public:
    LogWakeup();
    ~LogWakeup();
    LogWakeup(const LogWakeup &) = delete;
    LogWakeup &operator=(const LogWakeup &) = delete;
    // Waits until notified or the time has passed; callers re-check their condition.
    void waitFor(std::unique_lock<LogLock> &held, std::chrono::milliseconds wait);
    void notifyAll();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

class LogWorker
{
public:
    explicit LogWorker(std::function<void()> body);
    ~LogWorker(); // joins
    LogWorker(const LogWorker &) = delete;
    LogWorker &operator=(const LogWorker &) = delete;
    bool started() const;
    void join();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
