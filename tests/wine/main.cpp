// The Windows platform layer run for real: the serial link against the simulated device
// through a COM name, and the child processes of the program. Built by the MinGW cross
// compiler from the same platform files as the program, and run under Wine by
// tests/wine/run-wine-tests (which maps the simulator's pseudo-terminals to COM names).
//
//     wine-platform-test open PORT
//     wine-platform-test exchange PORT COUNT
//     wine-platform-test hangup PORT            (the device hangs up as it answers)
//     wine-platform-test hangup-late PORT MS    (the device hangs up MS after its first half)
//     wine-platform-test vanished PORT UNMAPPED (PORT's device has gone; UNMAPPED never was)
//     wine-platform-test interpreter
//     wine-platform-test processes          (starts wine-detached-child.exe beside it)
//     wine-platform-test files DIR           (private files and link-free folders in DIR)
//
// PORT is the number n of COMn. Exit status 0 when every check passed, 1 otherwise, 2 for a
// wrong command line.
#include "checks.h"

#include <windows.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace wintest {

namespace {

int g_failures = 0;
const auto g_start = std::chrono::steady_clock::now();

struct Watchdog
{
    DWORD ms;
    std::string scenario;
};

DWORD WINAPI watchdogThread(void *argument)
{
    const auto *watchdog = static_cast<Watchdog *>(argument);
    Sleep(watchdog->ms);
    std::printf("FAIL %s: still running after %lu s (a call blocks)\n", watchdog->scenario.c_str(),
                watchdog->ms / 1000);
    std::fflush(stdout);
    ExitProcess(1);
}

} // namespace

void pass(const std::string &name, const std::string &detail)
{
    std::printf("PASS %s: %s\n", name.c_str(), detail.c_str());
    std::fflush(stdout);
}

void fail(const std::string &name, const std::string &detail)
{
    ++g_failures;
    std::printf("FAIL %s: %s\n", name.c_str(), detail.c_str());
    std::fflush(stdout);
}

void note(const std::string &text)
{
    std::printf("NOTE %s\n", text.c_str());
    std::fflush(stdout);
}

bool check(bool condition, const std::string &name, const std::string &detail)
{
    if (condition)
        pass(name, detail);
    else
        fail(name, detail);
    return condition;
}

int failures()
{
    return g_failures;
}

double nowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_start)
        .count();
}

void startWatchdog(unsigned seconds, const std::string &scenario)
{
    // Lives as long as the program.
    auto *watchdog = new Watchdog{seconds * 1000, scenario};
    HANDLE thread = CreateThread(nullptr, 0, watchdogThread, watchdog, 0, nullptr);
    if (thread)
        CloseHandle(thread);
}

std::string format(const char *pattern, ...)
{
    char text[1024];
    va_list arguments;
    va_start(arguments, pattern);
    std::vsnprintf(text, sizeof text, pattern, arguments);
    va_end(arguments);
    return text;
}

} // namespace wintest

namespace {

int usage()
{
    std::fprintf(stderr, "usage: wine-platform-test open|exchange|hangup|hangup-late|vanished "
                         "PORT [N] | interpreter | processes | files DIR\n");
    return 2;
}

// A whole decimal number, or -1.
int number(const char *text)
{
    if (!text || !*text)
        return -1;
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return (*end || value < 0 || value > 100000) ? -1 : static_cast<int>(value);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return usage();
    const std::string scenario = argv[1];
    const std::vector<int> numbers = {argc > 2 ? number(argv[2]) : -1,
                                      argc > 3 ? number(argv[3]) : -1};
    // Generous: every scenario ends within a few seconds when nothing blocks.
    wintest::startWatchdog(30, scenario);

    if (scenario == "open" && argc == 3 && numbers[0] > 0)
        wintest::serialOpenSequence(numbers[0]);
    else if (scenario == "exchange" && argc == 4 && numbers[0] > 0 && numbers[1] > 0)
        wintest::serialExchanges(numbers[0], numbers[1]);
    else if (scenario == "hangup" && argc == 3 && numbers[0] > 0)
        wintest::serialHangUpAtOnce(numbers[0]);
    else if (scenario == "hangup-late" && argc == 4 && numbers[0] > 0 && numbers[1] >= 0)
        wintest::serialHangUpMidAnswer(numbers[0], static_cast<unsigned>(numbers[1]));
    else if (scenario == "vanished" && argc == 4 && numbers[0] > 0 && numbers[1] > 0)
        wintest::serialVanished(numbers[0], numbers[1]);
    else if (scenario == "interpreter" && argc == 2)
        wintest::processInterpreter();
    else if (scenario == "processes" && argc == 2)
        wintest::processListAndEnd();
    else if (scenario == "files" && argc == 3)
        wintest::filesPrivateAndNoLink(argv[2]);
    else
        return usage();

    const int failed = wintest::failures();
    std::printf("%s: %s\n", scenario.c_str(),
                failed ? wintest::format("%d check(s) failed", failed).c_str() : "all passed");
    return failed ? 1 : 0;
}
