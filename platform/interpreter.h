#pragma once

#include <QProcess>

namespace platform {

// Starts the system's command interpreter as a child of parent, standard error merged into
// standard output, open for reading and writing. Windows: "cmd.exe" with the file-system
// redirection of 32-bit programs switched off around the start (Wow64DisableWow64FsRedirection /
// Wow64RevertWow64FsRedirection, restored only if disabling succeeded). Elsewhere: /bin/sh with
// the program's netsh stand-in folder first on its PATH. Returns the process object (it may
// have failed to start: the caller just writes to it; nothing is reported).
QProcess *startCommandInterpreter(QObject *parent);

} // namespace platform
