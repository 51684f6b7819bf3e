#pragma once

#include <string>

// The Windows test program's reporting: one line per check, "PASS name: detail" or
// "FAIL name: detail", plus "NOTE" lines for what this system does differently from Windows
// (Wine's own tools). The program's exit status is 1 when any check failed.
namespace wintest {

void pass(const std::string &name, const std::string &detail);
void fail(const std::string &name, const std::string &detail);
void note(const std::string &text);
// pass or fail by condition.
bool check(bool condition, const std::string &name, const std::string &detail);
int failures();

// Milliseconds since the program started, from the steady clock.
double nowMs();

// Ends the program with a failure when it is still running after seconds: a serial call or a
// child that blocks forever fails the run instead of hanging it.
void startWatchdog(unsigned seconds, const std::string &scenario);

std::string format(const char *pattern, ...) __attribute__((format(gnu_printf, 1, 2)));

// The scenarios (serialchecks.cpp, processchecks.cpp, filechecks.cpp); each returns the number
// of failures.
int serialOpenSequence(int port);
int serialExchanges(int port, int count);
int serialHangUpAtOnce(int port);
int serialHangUpMidAnswer(int port, unsigned hangUpMs);
int serialVanished(int port, int unmappedPort);
int processInterpreter();
int processListAndEnd();
int filesPrivateAndNoLink(const std::string &dir);

} // namespace wintest
