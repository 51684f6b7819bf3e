// Programs started and ended by name on Windows: CreateProcess, and the system's "tasklist"
// and "taskkill" run as children whose output is read through a pipe.
#include "platform/processes.h"
#include "platform/widen_win.h"

#include <windows.h>

#include <string>

namespace platform::processes {

namespace {

constexpr DWORD kToolWaitMs = 30000;

// Runs a command line without a window, its standard output and error into *output, and
// waits at most timeoutMs for it to end (then it is ended). True when it ran to its end.
bool runCaptured(const std::wstring &commandLine, DWORD timeoutMs, std::string *output)
{
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0))
        return false;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process = {};
    std::wstring line = commandLine; // CreateProcessW may write into it
    const BOOL started = CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                        nullptr, nullptr, &startup, &process);
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        return false;
    }

    // The pipe is drained while the child runs: a full pipe would stop it.
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    bool ended = false;
    for (;;) {
        DWORD available = 0;
        while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr) && available) {
            char buffer[4096];
            DWORD got = 0;
            if (!ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) || got == 0)
                break;
            output->append(buffer, got);
        }
        if (ended)
            break;
        if (WaitForSingleObject(process.hProcess, 20) == WAIT_OBJECT_0)
            ended = true; // one more pass takes what it wrote last
        else if (GetTickCount64() >= deadline)
            break;
    }
    if (!ended)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(readEnd);
    return ended;
}

} // namespace

bool startDetached(const std::string &program, const std::string &workingDirectory)
{
    if (program.empty())
        return false;
    const std::wstring path = widen(program);
    const std::wstring directory = widen(workingDirectory);
    std::wstring line = L"\"" + path + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(path.c_str(), &line[0], nullptr, nullptr, FALSE,
                        DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP, nullptr,
                        directory.empty() ? nullptr : directory.c_str(), &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

bool isRunning(const std::string &name)
{
    if (name.empty())
        return false;
    std::string output;
    runCaptured(L"tasklist /FO CSV /NH", kToolWaitMs, &output);
    return tasklistHasImage(output, name);
}

bool endByName(const std::string &name)
{
    if (name.empty())
        return true;
    std::string output;
    runCaptured(L"taskkill /F /T /IM " + widen(name), kToolWaitMs, &output);
    return !isRunning(name);
}

} // namespace platform::processes
