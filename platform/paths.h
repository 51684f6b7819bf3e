#pragma once

#include <QString>

// Where the program keeps its files, decided here and nowhere else. There are two layouts.
//
// Portable (a build folder, an unpacked folder, and always on Windows): the program's own
// folder holds password.ini, linkpanel.ini, progressdata.ini, UT/ (the flashing tool and its
// images) and the netsh stand-ins; the working directory holds the logs, VARL_Update.log, the
// language files and the manual.
//
// Installed: the program runs from <prefix>/bin and <prefix>/share/linkpanel exists beside it.
// What the package brings (language files, manual, flashing tool, netsh stand-ins) is read from
// <prefix>/share/linkpanel, which the user cannot write; everything the program writes goes to
// the state folder $XDG_STATE_HOME/linkpanel (~/.local/state/linkpanel when the variable is
// unset or not an absolute path), created owner-only.
//
// Callers say what kind of file they want: a written one of the program's folder (appDir) or of
// the working directory (workDir), or a shipped one of the working directory (dataDir) or of the
// program's folder (toolDir). Tests point them at temporary folders.
namespace platform::paths {

// The name of the folder below share/ and below the state home.
constexpr const char *kFolderName = "linkpanel";

struct Layout
{
    bool installed = false;
    // Where the running program is.
    QString programDir;
    // Installed only: <prefix>/share/linkpanel and the state folder.
    QString dataDir;
    QString stateDir;
};

// The decision itself, from the running program's folder, the value of XDG_STATE_HOME and the
// home folder. It only looks at the file system: the state folder is not created.
Layout decideLayout(const QString &programDir, const QString &xdgStateHome, const QString &homeDir);

// Creates the state folder owner-only (0700), with any missing parent made owner-only too;
// an existing state folder of the user's own is made owner-only, existing parents are left
// as they are. True when it exists afterwards.
bool makeStateDir(const QString &stateDir);

// True in the installed layout.
bool installed();

// Written files: beside the program (portable) or in the state folder (installed).
QString appDir();
// Written files: the working directory (portable) or the state folder (installed).
QString workDir();
// Shipped files: the working directory (portable) or <prefix>/share/linkpanel (installed).
QString dataDir();
// Shipped programs: beside the program (portable) or <prefix>/share/linkpanel (installed).
QString toolDir();

// Resolve a fixed relative path of the program (".\\logs", "UT\\QuickFlash.exe") below each
// folder: backslashes are separators on every system.
QString inAppDir(const QString &relative);
QString inWorkDir(const QString &relative);
QString inDataDir(const QString &relative);
QString inToolDir(const QString &relative);

// The folder the settings backup and restore dialogs open in: "D:/" in the portable layout
// (where it is missing the dialog opens in the working directory), <state>/backups when
// installed, created owner-only.
QString backupDir();

// Test hooks. setForTests: the portable layout with these two folders (empty strings restore
// the defaults, and leave the installed layout). setInstalledForTests: the installed layout
// with these shipped and state folders, as given (the state folder is not created).
void setForTests(const QString &appDirectory, const QString &workDirectory);
void setInstalledForTests(const QString &dataDirectory, const QString &stateDirectory);

} // namespace platform::paths
