#pragma once

#include "pages/security/security.h"

#include <QTest>
#include <QtGlobal>

#include <memory>

// The Security page's queued reads run to their end, for a test that drives them itself; false,
// with a warning, when they did not end in time. A test of the page alone includes this
// header (it needs no window); tests/support/heartbeatdriver.h includes every page's.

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
