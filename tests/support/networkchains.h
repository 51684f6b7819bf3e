#pragma once

#include "pages/network/network.h"
#include "tests/support/chainwait.h"

// The Network page's poll tick and its part of the initial read, each to its end.
inline bool runNetworkPoll(Network &network)
{
    network.pollTick();
    return waitUntilRead([&network] { return network.isPollReading(); }, "the Network poll");
}

inline bool runNetworkLoad(Network &network)
{
    return runUntilCalledBack([&network](auto done) { network.loadNetworkData(done); },
                              "the Network page's part of the initial read");
}
