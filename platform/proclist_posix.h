#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// The process list of /proc, read by the POSIX process and port-access code.
namespace platform::posix {

struct ProcessEntry
{
    pid_t pid = 0;
    pid_t parent = 0;
    std::string name; // as the kernel keeps it: at most 15 characters
};

// Every running process; one that has ended (gone, or a zombie waiting for its parent) is
// left out.
std::vector<ProcessEntry> runningProcesses();

// True when entry is named name, as far as the kernel keeps a name (15 characters).
bool nameMatches(const ProcessEntry &entry, const std::string &name);

} // namespace platform::posix
