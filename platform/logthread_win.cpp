#include "platform/logthread.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <process.h>
#include <windows.h>

namespace platform {

int currentProcessId()
{
    return _getpid();
}

unsigned currentThreadId()
{
    return static_cast<unsigned>(GetCurrentThreadId());
}

std::tm localTimeOf(std::time_t when)
{
    std::tm parts{};
    localtime_s(&parts, &when);
    return parts;
}

struct LogLock::Impl
{
    SRWLOCK srw = SRWLOCK_INIT;
};

LogLock::LogLock() : d(std::make_unique<Impl>()) {}
LogLock::~LogLock() = default;

void LogLock::lock()
{
    AcquireSRWLockExclusive(&d->srw);
}

void LogLock::unlock()
{
    ReleaseSRWLockExclusive(&d->srw);
}

struct LogWakeup::Impl
{
    CONDITION_VARIABLE condition = CONDITION_VARIABLE_INIT;
};

LogWakeup::LogWakeup() : d(std::make_unique<Impl>()) {}
LogWakeup::~LogWakeup() = default;

void LogWakeup::waitFor(std::unique_lock<LogLock> &held, std::chrono::milliseconds wait)
{
    SleepConditionVariableSRW(&d->condition, &held.mutex()->d->srw,
                              static_cast<DWORD>(wait.count()), 0);
}

void LogWakeup::notifyAll()
{
    WakeAllConditionVariable(&d->condition);
}

struct LogWorker::Impl
{
    std::function<void()> body;
    HANDLE handle = nullptr;

    static DWORD WINAPI entry(LPVOID self)
    {
        static_cast<Impl *>(self)->body();
        return 0;
    }
};

LogWorker::LogWorker(std::function<void()> body) : d(std::make_unique<Impl>())
{
    d->body = std::move(body);
    d->handle = CreateThread(nullptr, 0, &Impl::entry, d.get(), 0, nullptr);
}

LogWorker::~LogWorker()
{
    join();
}

bool LogWorker::started() const
{
    return d->handle != nullptr;
}

void LogWorker::join()
{
    if (!d->handle)
        return;
    WaitForSingleObject(d->handle, INFINITE);
    CloseHandle(d->handle);
    d->handle = nullptr;
}

} // namespace platform
