#pragma once

#include "pages/home/home.h"
#include "tests/support/chainwait.h"

// The Home page's poll tick and its part of the initial read, each to its end.
inline bool runPollTick(Home &home)
{
    home.pollTick();
    return waitUntilRead([&home] { return home.isPollReading(); }, "the Home poll");
}

inline bool runLoadDeviceInfo(Home &home)
{
    return runUntilCalledBack([&home](auto done) { home.loadDeviceInfo(done); },
                              "the Home page's part of the initial read");
}
