#include "platform/logthread.h"

#include <condition_variable>
#include <system_error>
#include <thread>

#include <unistd.h>
#if defined(__linux__)
#include <sys/syscall.h>
#endif

namespace platform {

int currentProcessId()
{
    return static_cast<int>(getpid());
}

unsigned currentThreadId()
{
#if defined(__linux__)
    return static_cast<unsigned>(syscall(SYS_gettid));
#else
    return static_cast<unsigned>(std::hash<std::thread::id>()(std::this_thread::get_id()));
#endif
}

std::tm localTimeOf(std::time_t when)
{
    std::tm parts{};
    localtime_r(&when, &parts);
    return parts;
}

struct LogLock::Impl
{
    std::mutex mutex;
};

LogLock::LogLock() : d(std::make_unique<Impl>()) {}
LogLock::~LogLock() = default;

void LogLock::lock()
{
    d->mutex.lock();
}

void LogLock::unlock()
{
    d->mutex.unlock();
}

struct LogWakeup::Impl
{
    std::condition_variable condition;
};

LogWakeup::LogWakeup() : d(std::make_unique<Impl>()) {}
LogWakeup::~LogWakeup() = default;

void LogWakeup::waitFor(std::unique_lock<LogLock> &held, std::chrono::milliseconds wait)
{
    // Wait on the mutex the caller holds, and leave it held as it was.
    std::unique_lock<std::mutex> inner(held.mutex()->d->mutex, std::adopt_lock);
    d->condition.wait_for(inner, wait);
    inner.release();
}

void LogWakeup::notifyAll()
{
    d->condition.notify_all();
}

struct LogWorker::Impl
{
    std::thread thread;
};

LogWorker::LogWorker(std::function<void()> body) : d(std::make_unique<Impl>())
{
    try {
        d->thread = std::thread(std::move(body));
    } catch (const std::system_error &) {
        // not started: started() says so
    }
}

LogWorker::~LogWorker()
{
    join();
}

bool LogWorker::started() const
{
    return d->thread.joinable();
}

void LogWorker::join()
{
    if (d->thread.joinable())
        d->thread.join();
}

} // namespace platform
