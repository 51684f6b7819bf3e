#pragma once

#include "pages/network/network.h"

#include <QTest>
#include <QtGlobal>

#include <memory>

// The Network page's queued reads run to their end, for a test that drives them itself; false,
// with a warning, when they did not end in time. A test of the page alone includes this
// header (it needs no window); tests/support/heartbeatdriver.h includes every page's.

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
