#pragma once

#include <string>

// Programs the window starts and watches by name (the flashing tool). Paths are UTF-8.
namespace platform::processes {

// Starts program (no arguments) detached from the caller: in its own session or process
// group, standard input and output on the null device, no handle of the caller inherited,
// workingDirectory as its working directory. The caller never waits for it. True only when
// the program is running: a missing or non-executable program, or a working directory that
// cannot be entered, is false.
bool startDetached(const std::string &program, const std::string &workingDirectory);

// True when a process of that name runs (an exact, case-sensitive match of the name).
// Windows: the image names "tasklist" lists, waiting at most 30 s for it. Elsewhere: the
// process names in /proc (the kernel keeps 15 characters of a name).
bool isRunning(const std::string &name);

// True when output, as "tasklist /FO CSV /NH" prints it (one line per process, its quoted
// image name first: "QuickFlash.exe","4242","Console","1","12,345 K"), has a line whose image
// name is name exactly. The process check on Windows reads the list this way.
bool tasklistHasImage(const std::string &output, const std::string &name);

// Ends every process of that name together with the processes it started. Windows:
// "taskkill /F /T /IM name", waited for at most 30 s. Elsewhere: the process, its children
// and theirs, found through /proc and killed. True when none of them is left running.
bool endByName(const std::string &name);

} // namespace platform::processes
