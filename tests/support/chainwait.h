#pragma once

#include <QTest>
#include <QtGlobal>

#include <memory>

// For a test that drives a page's queued reads itself: the event loop runs until they have
// ended. False, with a warning naming what did not end, after timeoutMs.
template <typename Reading>
inline bool waitUntilRead(Reading reading, const char *what, int timeoutMs = 30000)
{
    if (QTest::qWaitFor([&reading] { return !reading(); }, timeoutMs))
        return true;
    qWarning("%s did not end within %d ms", what, timeoutMs);
    return false;
}

// A read that calls back at its end: start gets the callback. True when start returned with
// the read under way (its requests are queued) and the callback came within timeoutMs.
template <typename Start>
inline bool runUntilCalledBack(Start start, const char *what, int timeoutMs = 30000)
{
    const auto ended = std::make_shared<bool>(false);
    start([ended] { *ended = true; });
    if (*ended) {
        qWarning("%s ended before it returned", what);
        return false;
    }
    return waitUntilRead([ended] { return !*ended; }, what, timeoutMs);
}
