#pragma once

#include "pages/security/security.h"
#include "tests/support/chainwait.h"

// A tick of the Security page's 8-second lock check, and of its auto-entry read retry, each
// with its queued reads to their end.
inline bool runLockCheck(Security &security)
{
    security.slotRefreshSecPara();
    return waitUntilRead([&security] { return security.isReadingLocks(); },
                         "the Security page's lock check");
}

inline bool runAutoEntryRead(Security &security)
{
    security.slotReadSimPin();
    return waitUntilRead([&security] { return security.isReadingAutoEntry(); },
                         "the Security page's auto-entry read");
}
