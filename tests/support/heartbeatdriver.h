#pragma once

#include "app/heartbeat.h"
#include "app/widget.h"
#include "pages/home/home.h"
#include "pages/network/network.h"
#include "pages/security/security.h"
#include "pages/system/system.h"
#include "tests/support/homechains.h"
#include "tests/support/networkchains.h"
#include "tests/support/securitychains.h"
#include "tests/support/systemchains.h"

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

// A power icon tick and its queued reads, to their end.
inline bool runPowerIconTick(Widget &window)
{
    window.heartbeat().powerIconTick();
    return waitUntilRead([&window] { return window.heartbeat().powerIconReading(); },
                         "the power icon's reads");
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
