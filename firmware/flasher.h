#pragma once

#include <QString>

#include <cstdint>

// The external flashing tool and its contract: the program fills "UT/images" below its folder,
// starts "UT\QuickFlash.exe" with that folder as its working directory and reads "INFO/state"
// of "progressdata.ini" there: 2 while the tool runs, 0 when it is done, 1 when it failed.
// Installed, the tool comes from the read-only share folder and "its folder" is the state
// folder (platform/paths.h): the tool finds UT/images and writes progressdata.ini relative to
// its working directory, so both layouts give it the same view.
namespace firmware {

// The process name of the flashing tool, and its path below the folder of shipped programs.
constexpr const char *kFlasherName = "QuickFlash.exe";
constexpr const char *kFlasherProgram = "UT\\QuickFlash.exe";
// The longest a local update is waited for.
constexpr std::int64_t kLocalUpdateLimitMs = 900000;

// The canonical path of the program's folder followed by "/UT/images".
QString imageFolder();
// The program's folder followed by "/progressdata.ini".
QString progressFilePath();

enum class FlasherState
{
    Running,
    Done,
    Failed,
};

// What the progress file says: INFO/state 0 done, 1 failed. Any other value, a missing key and
// a missing or unreadable file all read as still running: only the tool itself ends the wait
// (or the time limit does).
FlasherState readFlasherState(const QString &progressFile);
// The same for the file's text: "[INFO]\r\nstate=2\r\n" is still running.
FlasherState parseProgress(const QByteArray &text);

// True when a process of that name runs.
bool IsProcessRunning(const QString &name);

// Ends a flashing tool that still runs, with the processes it started; true when none is left.
bool endFlasher();

// Starts the flashing tool for a new update: a tool that still runs from an earlier attempt is
// ended first, and the progress file of an earlier run is removed, so that only this run's
// tool can report. The tool runs detached in the program's (the state) folder. False when the old
// file cannot be removed or the tool does not start (it is missing, or cannot be run).
bool startFlasher(const QString &progressFile);

} // namespace firmware
