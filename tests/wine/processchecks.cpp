// The program's child processes on Windows: the command interpreter of the mobile-broadband
// query (started with the file-system redirection switched off around it, a stand-in netsh
// batch file answering its query), the process check and end-by-name through "tasklist" and
// "taskkill" (platform/processes_win.cpp), and the detached start.
//
// Wine's tools are not Windows': Wine 8's tasklist is a stub that prints nothing, its taskkill
// takes no /T, and its cmd runs only the first line of what arrives on its input in one piece
// (the program types one line at a time, and so does this test). The checks that
// need the real tools say so in a NOTE line and check what can be checked here; the readings
// of the tools' output are tested on Windows' layouts (tests/unit: tst_mbnparser, tst_tasklist).
#include "checks.h"

#include "platform/fsredirect.h"
#include "platform/processes.h"
#include "platform/widen_win.h"
#include "tests/support/netshoutput.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace wintest {

namespace {

const char *const kNetshOutput = kNetshOneInterface;

const char kChildName[] = "wine-detached-child.exe";
const wchar_t kChildEvent[] = L"Local\\linkpanel-wine-detached-child";

struct Run
{
    bool started = false;
    bool ended = false;
    DWORD exitCode = 0;
    std::string output;
};

// Runs commandLine in directory without a window, standard output and error read from one
// pipe until it ends or timeoutMs passed. Each piece of input is written to its standard input
// after the output of the one before has come (at most 2 s), as a person or the program types
// them; then the input is closed.
// With redirectionOff the process is created inside platform::FsRedirectionOff, as the
// program creates its command interpreter.
Run runChild(const std::wstring &commandLine, const std::wstring &directory,
             const std::vector<std::string> &input, DWORD timeoutMs, bool redirectionOff)
{
    Run run;
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE outRead = nullptr, outWrite = nullptr, inRead = nullptr, inWrite = nullptr;
    if (!CreatePipe(&outRead, &outWrite, &inheritable, 0))
        return run;
    if (!CreatePipe(&inRead, &inWrite, &inheritable, 0)) {
        CloseHandle(outRead);
        CloseHandle(outWrite);
        return run;
    }
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inRead;
    startup.hStdOutput = outWrite;
    startup.hStdError = outWrite;
    PROCESS_INFORMATION process = {};
    std::wstring line = commandLine;
    {
        platform::FsRedirectionOff off;
        if (redirectionOff)
            note(format("file-system redirection switched off around the start: %s",
                        off.isOff() ? "yes" : "no (a 64-bit program: nothing to switch)"));
        run.started =
            CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                           directory.empty() ? nullptr : directory.c_str(), &startup, &process)
            != 0;
    }
    CloseHandle(outWrite);
    CloseHandle(inRead);
    if (!run.started) {
        CloseHandle(inWrite);
        CloseHandle(outRead);
        return run;
    }
    const auto drain = [&] {
        DWORD available = 0;
        while (PeekNamedPipe(outRead, nullptr, 0, nullptr, &available, nullptr) && available) {
            char buffer[4096];
            DWORD got = 0;
            if (!ReadFile(outRead, buffer, sizeof buffer, &got, nullptr) || got == 0)
                break;
            run.output.append(buffer, got);
        }
    };
    for (const std::string &piece : input) {
        const std::size_t before = run.output.size();
        DWORD written = 0;
        WriteFile(inWrite, piece.data(), static_cast<DWORD>(piece.size()), &written, nullptr);
        // The answer has come when the output grew and then stayed still for 200 ms.
        std::size_t seen = before;
        ULONGLONG still = GetTickCount64();
        for (const ULONGLONG limit = GetTickCount64() + 2000; GetTickCount64() < limit;) {
            Sleep(20);
            drain();
            if (run.output.size() != seen) {
                seen = run.output.size();
                still = GetTickCount64();
            } else if (seen > before && GetTickCount64() - still >= 200) {
                break;
            }
        }
    }
    CloseHandle(inWrite);
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        drain();
        if (run.ended)
            break;
        if (WaitForSingleObject(process.hProcess, 20) == WAIT_OBJECT_0)
            run.ended = true;
        else if (GetTickCount64() >= deadline)
            break;
    }
    if (!run.ended)
        TerminateProcess(process.hProcess, 1);
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(outRead);
    return run;
}

// A new empty folder under the temporary folder, as UTF-8 ("" when it cannot be made).
std::string newFolder(const char *stem)
{
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    const std::string folder = std::string(temp)
                               + format("%s-%lu-%llu", stem, GetCurrentProcessId(),
                                        static_cast<unsigned long long>(GetTickCount64()));
    return CreateDirectoryA(folder.c_str(), nullptr) ? folder : std::string();
}

bool writeFile(const std::string &path, const std::string &text)
{
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

std::string readFile(const std::string &path)
{
    std::string text;
    if (FILE *file = std::fopen(path.c_str(), "rb")) {
        char buffer[1024];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, got);
        std::fclose(file);
    }
    return text;
}

// The first line of text, for a report.
std::string firstLine(const std::string &text)
{
    const std::string line = text.substr(0, text.find_first_of("\r\n"));
    return line.empty() ? "(nothing)" : "\"" + line + "\"";
}

bool childAlive()
{
    HANDLE event = OpenEventW(SYNCHRONIZE, FALSE, kChildEvent);
    if (!event)
        return false;
    CloseHandle(event);
    return true;
}

// Waits up to ms for the child to be alive (or gone).
bool waitChild(bool alive, DWORD ms)
{
    const ULONGLONG deadline = GetTickCount64() + ms;
    while (childAlive() != alive) {
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(50);
    }
    return true;
}

} // namespace

int processInterpreter()
{
    const std::string folder = newFolder("linkpanel-netsh");
    if (!check(!folder.empty(), "a folder for the netsh stand-in", folder))
        return failures();
    // Found in the interpreter's working directory before the system's netsh.
    writeFile(folder + "\\netsh-output.txt", kNetshOutput);
    writeFile(folder + "\\netsh.bat",
              "@if /i \"%1 %2 %3\"==\"mbn show interface\" type netsh-output.txt\r\n");

    const double start = nowMs();
    // The program types the code page at the start and the query later, one line at a time.
    const Run run = runChild(L"cmd.exe", platform::widen(folder),
                             {"chcp 437\r\n", "netsh mbn show interface\r\n"}, 20000, true);
    const double ms = nowMs() - start;
    check(run.started && run.ended, "cmd.exe started, fed the query and ended",
          format("started %d, ended at the end of its input %d, %.0f ms, %zu bytes of output",
                 run.started, run.ended, ms, run.output.size()));
    check(run.output.find(kNetshOutput) != std::string::npos,
          "the query's answer comes back through the merged output",
          run.output.find(kNetshOutput) != std::string::npos
              ? "the interface list, byte for byte"
              : "missing; the output was:\n" + run.output);
    if (run.output.find("Active code page: 437") == std::string::npos)
        note("this system's chcp did not switch to 437; the query does not depend on it");

    DeleteFileA((folder + "\\netsh-output.txt").c_str());
    DeleteFileA((folder + "\\netsh.bat").c_str());
    RemoveDirectoryA(folder.c_str());
    return failures();
}

int processListAndEnd()
{
    // The child sits beside this program.
    char modulePath[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, modulePath, sizeof modulePath);
    std::string childProgram = modulePath;
    childProgram = childProgram.substr(0, childProgram.find_last_of('\\') + 1) + kChildName;

    // What this system's tools print, for the notes below.
    const Run list = runChild(L"tasklist /FO CSV /NH", std::wstring(), {}, 30000, false);
    const bool listsProcesses = list.output.find(".exe\"") != std::string::npos;
    const Run kill =
        runChild(L"taskkill /F /T /IM no-such-program.exe", std::wstring(), {}, 30000, false);
    const bool killTakesTree = kill.output.find("nvalid") == std::string::npos;
    if (!listsProcesses)
        note("this system's tasklist prints no process list (Wine 8's is a stub; it printed "
             + firstLine(list.output) + "): isRunning cannot see a running program here");
    if (!killTakesTree)
        note("this system's taskkill takes no /T (it printed " + firstLine(kill.output)
             + "): endByName cannot end a program here");

    double start = nowMs();
    const bool self = platform::processes::isRunning("wine-platform-test.exe");
    double ms = nowMs() - start;
    if (listsProcesses)
        check(self, "isRunning finds this program", format("%.0f ms", ms));
    start = nowMs();
    const bool nobody = platform::processes::isRunning("no-such-program.exe");
    ms = nowMs() - start;
    check(!nobody && ms < 30000, "isRunning of a name nobody has",
          format("%s, %.0f ms", nobody ? "true" : "false", ms));
    start = nowMs();
    const bool noneLeft = platform::processes::endByName("no-such-program.exe");
    ms = nowMs() - start;
    check(noneLeft, "endByName of a name nobody has",
          format("%s, %.0f ms", noneLeft ? "true" : "false", ms));

    // The detached start: false for a missing program or working directory.
    const std::string folder = newFolder("linkpanel-detached");
    check(!platform::processes::startDetached(folder + "\\no-such-program.exe", folder),
          "startDetached of a missing program", "false");
    check(!platform::processes::startDetached(childProgram, folder + "\\no-such-folder"),
          "startDetached into a missing working directory", "false");
    check(!waitChild(true, 500), "nothing started by the failed starts", "no child");

    start = nowMs();
    const bool started = platform::processes::startDetached(childProgram, folder);
    const bool running = started && waitChild(true, 10000);
    ms = nowMs() - start;
    check(running, "startDetached of " + childProgram,
          format("%s, %s after %.0f ms", started ? "true" : "false",
                 running ? "running" : "not running", ms));
    for (int i = 0; i < 100 && readFile(folder + "\\started.txt").empty(); ++i)
        Sleep(50);
    const std::string report = readFile(folder + "\\started.txt");
    const std::string directory = report.substr(0, report.find_first_of("\r\n"));
    check(!report.empty() && lstrcmpiA(directory.c_str(), folder.c_str()) == 0,
          "the child runs in the working directory it was given", firstLine(report));

    if (listsProcesses)
        check(platform::processes::isRunning(kChildName), "isRunning finds the child", "true");
    if (listsProcesses && killTakesTree) {
        start = nowMs();
        const bool ended = platform::processes::endByName(kChildName);
        const bool gone = waitChild(false, 5000);
        ms = nowMs() - start;
        check(ended && gone, "endByName ends the child",
              format("%s, %s after %.0f ms", ended ? "true" : "false", gone ? "gone" : "running",
                     ms));
    }
    // Whatever is left ends by itself.
    writeFile(folder + "\\stop.txt", "stop\n");
    check(waitChild(false, 10000), "the child has ended", "gone");

    DeleteFileA((folder + "\\started.txt").c_str());
    DeleteFileA((folder + "\\stop.txt").c_str());
    RemoveDirectoryA(folder.c_str());
    return failures();
}

} // namespace wintest
