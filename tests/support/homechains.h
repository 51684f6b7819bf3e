#pragma once

#include "pages/home/home.h"

#include <QTest>
#include <QtGlobal>

#include <memory>

// The Home page's queued reads run to their end, for a test that drives them itself; false,
// with a warning, when they did not end in time. A test of the page alone includes this
// header (it needs no window); tests/support/heartbeatdriver.h includes every page's.

// A Home poll tick and its queued reads, to their end.
inline bool runPollTick(Home &home, int timeoutMs = 30000)
{
    home.pollTick();
    if (QTest::qWaitFor([&home] { return !home.isPollReading(); }, timeoutMs))
        return true;
    qWarning("the Home poll's reads did not end within %d ms", timeoutMs);
    return false;
}

// The Home page's part of the initial read, to its end: true when it returned at once (its
// reads are queued) and called back when they had all ended.
inline bool runLoadDeviceInfo(Home &home, int timeoutMs = 30000)
{
    const auto ended = std::make_shared<bool>(false);
    home.loadDeviceInfo([ended] { *ended = true; });
    if (*ended) {
        qWarning("the Home page's part of the initial read ended before it returned");
        return false;
    }
    if (QTest::qWaitFor([ended] { return *ended; }, timeoutMs))
        return true;
    qWarning("the Home page's part of the initial read did not end within %d ms", timeoutMs);
    return false;
}
