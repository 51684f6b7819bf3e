// Programs started and ended by name on POSIX systems. The process list is read from /proc.
#include "platform/processes.h"
#include "platform/proclist_posix.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform::posix {

namespace {

// The kernel keeps this many characters of a process name.
constexpr std::size_t kNameLength = 15;

// One line of /proc/PID/stat: "PID (NAME) STATE PPID ...". The name may hold blanks and
// parentheses itself: it ends at the last ")". False for a process that has ended (gone or a
// zombie waiting for its parent).
bool readProcess(pid_t pid, ProcessEntry *entry)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[512];
    const ssize_t got = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (got <= 0)
        return false;
    const std::string line(buffer, static_cast<std::size_t>(got));
    const std::size_t open = line.find('(');
    const std::size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open
        || close + 4 >= line.size()) {
        return false;
    }
    const char state = line[close + 2];
    if (state == 'Z' || state == 'X')
        return false;
    entry->pid = pid;
    entry->name = line.substr(open + 1, close - open - 1);
    entry->parent = static_cast<pid_t>(std::strtol(line.c_str() + close + 4, nullptr, 10));
    return true;
}

} // namespace

std::vector<ProcessEntry> runningProcesses()
{
    std::vector<ProcessEntry> processes;
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return processes;
    while (const dirent *item = ::readdir(proc)) {
        char *end = nullptr;
        const long pid = std::strtol(item->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        ProcessEntry entry;
        if (readProcess(static_cast<pid_t>(pid), &entry))
            processes.push_back(entry);
    }
    ::closedir(proc);
    return processes;
}

bool nameMatches(const ProcessEntry &entry, const std::string &name)
{
    return !name.empty() && entry.name == name.substr(0, kNameLength);
}

} // namespace platform::posix

namespace platform::processes {

using posix::nameMatches;
using posix::ProcessEntry;
using posix::runningProcesses;

namespace {

// The processes of that name and, below them, every process they started.
std::vector<pid_t> processTrees(const std::string &name)
{
    const std::vector<ProcessEntry> all = runningProcesses();
    std::vector<pid_t> tree;
    for (const ProcessEntry &entry : all) {
        if (nameMatches(entry, name) && entry.pid != ::getpid())
            tree.push_back(entry.pid);
    }
    for (std::size_t i = 0; i < tree.size(); ++i) {
        for (const ProcessEntry &entry : all) {
            if (entry.parent == tree[i] && entry.pid != ::getpid())
                tree.push_back(entry.pid);
        }
    }
    return tree;
}

bool anyRunning(const std::vector<pid_t> &pids)
{
    for (const pid_t pid : pids) {
        ProcessEntry entry;
        if (posix::readProcess(pid, &entry))
            return true;
    }
    return false;
}

// In the child that becomes the program: descriptors of the caller (its port, its sockets)
// are not handed on.
void closeInheritedDescriptors(long maxDescriptor)
{
#if defined(__linux__) && defined(CLOSE_RANGE_CLOEXEC)
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
#endif
    for (long fd = 3; fd < maxDescriptor; ++fd)
        ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
}

// Reports errno to the waiting caller through the status pipe and ends the child.
[[noreturn]] void failChild(int statusFd)
{
    const int error = errno;
    ssize_t written;
    do {
        written = ::write(statusFd, &error, sizeof error);
    } while (written < 0 && errno == EINTR);
    ::_exit(127);
}

} // namespace

bool startDetached(const std::string &program, const std::string &workingDirectory)
{
    if (program.empty())
        return false;
    // Everything the children use is prepared here: between fork and exec only
    // async-signal-safe calls are made.
    char *const arguments[] = {const_cast<char *>(program.c_str()), nullptr};
    const long maxDescriptor = ::sysconf(_SC_OPEN_MAX) > 0 ? ::sysconf(_SC_OPEN_MAX) : 1024;
    // Closed on exec: the caller reads nothing from it when the program started, the errno of
    // the failed step otherwise.
    int status[2];
    if (::pipe2(status, O_CLOEXEC) != 0)
        return false;

    const pid_t child = ::fork();
    if (child < 0) {
        ::close(status[0]);
        ::close(status[1]);
        return false;
    }
    if (child == 0) {
        ::close(status[0]);
        // A session of its own: no terminal, and not ended with the caller's process group.
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild < 0)
            failChild(status[1]);
        if (grandchild > 0)
            ::_exit(0); // the program is handed to the system, which reaps it
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::signal(SIGPIPE, SIG_DFL);
        if (::chdir(workingDirectory.c_str()) != 0)
            failChild(status[1]);
        const int null = ::open("/dev/null", O_RDWR);
        if (null < 0)
            failChild(status[1]);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        if (null > STDERR_FILENO)
            ::close(null);
        closeInheritedDescriptors(maxDescriptor);
        ::execv(program.c_str(), arguments);
        failChild(status[1]);
    }

    ::close(status[1]);
    int error = 0;
    ssize_t got;
    do {
        got = ::read(status[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(status[0]);
    int childStatus = 0;
    while (::waitpid(child, &childStatus, 0) < 0 && errno == EINTR) {
    }
    return got == 0 && WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0;
}

bool isRunning(const std::string &name)
{
    for (const ProcessEntry &entry : runningProcesses()) {
        if (nameMatches(entry, name))
            return true;
    }
    return false;
}

bool endByName(const std::string &name)
{
    const std::vector<pid_t> tree = processTrees(name);
    for (const pid_t pid : tree)
        ::kill(pid, SIGKILL);
    // SIGKILL is taken at once, but the process list shows the end a moment later.
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::seconds(5);
    while (anyRunning(tree) && clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !anyRunning(tree);
}

} // namespace platform::processes
