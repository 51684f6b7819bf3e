#pragma once

// Keeps two firmware-update handlers (the local and the over-the-air one) from running at
// once: message boxes and the file dialog run nested event loops, in which a second click
// could start a second handler. One guard lives for the whole of a handler:
//
//     const UpdateGuard guard;
//     if (!guard.alone()) { ... "Update in progress" ...; return; }
class UpdateGuard
{
public:
    UpdateGuard() { ++count(); }
    ~UpdateGuard() { --count(); }
    UpdateGuard(const UpdateGuard &) = delete;
    UpdateGuard &operator=(const UpdateGuard &) = delete;

    // No other handler runs.
    bool alone() const { return count() == 1; }

private:
    // The process-wide count of running handlers (GUI thread only).
    static int &count()
    {
        static int updateGuard = 0;
        return updateGuard;
    }
};
