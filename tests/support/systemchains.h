#pragma once

#include "pages/system/system.h"

#include <QTest>
#include <QtGlobal>

#include <memory>

// The System page's queued reads run to their end, for a test that drives them itself; false,
// with a warning, when they did not end in time. A test of the page alone includes this
// header (it needs no window); tests/support/heartbeatdriver.h includes every page's.

// The System page's queued reads under way, to their end.
inline bool waitForSystemReads(System &system, int timeoutMs = 30000)
{
    if (QTest::qWaitFor([&system] { return !system.isReading(); }, timeoutMs))
        return true;
    qWarning("the System page's reads did not end within %d ms", timeoutMs);
    return false;
}

// The System page's part of the initial read, a try of its device-mode retry, a tick of its
// refresh: each with its queued reads, to their end.
inline bool runSystemRead(System &system)
{
    system.InitSystemPara();
    return waitForSystemReads(system);
}

inline bool runDeviceModeRetry(System &system)
{
    system.retryDeviceModeRead();
    return waitForSystemReads(system);
}

inline bool runSystemRefresh(System &system)
{
    system.slotRefreshPara();
    return waitForSystemReads(system);
}
