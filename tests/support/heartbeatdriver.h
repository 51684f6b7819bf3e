#pragma once

#include "app/heartbeat.h"
#include "app/widget.h"
#include "pages/home/home.h"
#include "pages/network/network.h"
#include "pages/security/security.h"
#include "pages/system/system.h"

#include <QTest>
#include <QtGlobal>

#include <memory>

// For a test that drives the window's heartbeat itself (its timer stopped): a tick, or the
// initial read, run to its end. Their protocol waits are timer states, so the event loop runs
// until no wait of theirs is pending (at the test clock's scale, seconds at most). False, with
// a warning, when a wait did not end in time.
//
//     window->heartbeat().stop();
//     QVERIFY(runHeartbeatTick(*window));
//     QVERIFY(runInitialRead(*window));
inline bool waitForHeartbeat(Widget &window, int timeoutMs = 60000)
{
    if (QTest::qWaitFor([&window] { return !window.heartbeat().isBusy(); }, timeoutMs))
        return true;
    qWarning("the heartbeat's wait did not end within %d ms", timeoutMs);
    return false;
}

inline bool runHeartbeatTick(Widget &window)
{
    window.heartbeat().tick();
    return waitForHeartbeat(window);
}

// A Home poll tick and its queued reads, to their end.
inline bool runPollTick(Home &home, int timeoutMs = 30000)
{
    home.pollTick();
    if (QTest::qWaitFor([&home] { return !home.isPollReading(); }, timeoutMs))
        return true;
    qWarning("the Home poll's reads did not end within %d ms", timeoutMs);
    return false;
}

// A Network poll tick and its queued reads, to their end.
inline bool runNetworkPoll(Network &network, int timeoutMs = 30000)
{
    network.pollTick();
    if (QTest::qWaitFor([&network] { return !network.isPollReading(); }, timeoutMs))
        return true;
    qWarning("the Network poll's reads did not end within %d ms", timeoutMs);
    return false;
}

// The Network page's part of the initial read, to its end: true when it returned at once (its
// reads are queued) and called back when they had all ended.
inline bool runNetworkLoad(Network &network, int timeoutMs = 30000)
{
    // The callback may come after a give-up here: it holds its own flag.
    const auto ended = std::make_shared<bool>(false);
    network.loadNetworkData([ended] { *ended = true; });
    if (*ended) {
        qWarning("the Network page's part of the initial read ended before it returned");
        return false;
    }
    if (QTest::qWaitFor([ended] { return *ended; }, timeoutMs))
        return true;
    qWarning("the Network page's initial read did not end within %d ms", timeoutMs);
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

// A tick of the Security page's 8-second lock check and its queued reads, to their end; the
// same for a tick of its auto-entry read retry.
inline bool runLockCheck(Security &security, int timeoutMs = 30000)
{
    security.slotRefreshSecPara();
    if (QTest::qWaitFor([&security] { return !security.isReadingLocks(); }, timeoutMs))
        return true;
    qWarning("the Security page's lock reads did not end within %d ms", timeoutMs);
    return false;
}

inline bool runAutoEntryRead(Security &security, int timeoutMs = 30000)
{
    security.slotReadSimPin();
    if (QTest::qWaitFor([&security] { return !security.isReadingAutoEntry(); }, timeoutMs))
        return true;
    qWarning("the Security page's auto-entry read did not end within %d ms", timeoutMs);
    return false;
}

// A power icon tick and its queued reads, to their end.
inline bool runPowerIconTick(Widget &window, int timeoutMs = 30000)
{
    window.heartbeat().powerIconTick();
    if (QTest::qWaitFor([&window] { return !window.heartbeat().powerIconReading(); }, timeoutMs))
        return true;
    qWarning("the power icon's reads did not end within %d ms", timeoutMs);
    return false;
}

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

inline bool runInitialRead(Widget &window)
{
    window.heartbeat().runInitialRead();
    return waitForHeartbeat(window);
}

// The device is back after an absence: a tick finds it and the initial read it asks for runs to
// its end, the heartbeat's timer stopped again after each. False when the tick asked for no
// initial read or the window is not ready after it.
inline bool runArrival(Widget &window)
{
    runHeartbeatTick(window);
    window.heartbeat().stop();
    if (!window.heartbeat().initialReadPending())
        return false;
    runInitialRead(window);
    window.heartbeat().stop();
    return window.heartbeat().isReady();
}

// During an over-the-air update: ticks, three at most, until the window has seen the device's
// diagnostic port as the last of its ports; whether it has.
inline bool tickUntilDiagSeen(Widget &window)
{
    for (int i = 0; i < 3 && !window.fotaWatch().lastSeenDiag; ++i) {
        runHeartbeatTick(window);
        window.heartbeat().stop();
    }
    return window.fotaWatch().lastSeenDiag;
}
