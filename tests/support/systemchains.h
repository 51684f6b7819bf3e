#pragma once

#include "pages/system/system.h"
#include "tests/support/chainwait.h"

// The System page's queued reads under way, to their end; its part of the initial read, a
// try of its device-mode retry and a tick of its refresh, each with its reads to their end.
inline bool waitForSystemReads(System &system)
{
    return waitUntilRead([&system] { return system.isReading(); }, "the System page's reads");
}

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
