#pragma once

// The run log: what the program did with the device, one line per event, written to
// "runlog.txt" in the folder given to initlog and rotated by size.
//
// Line layout:
//   [time] [level] [pid] [tid] -- message [source(line):function]

void initlog(const char *directory, int maxFileMiB, int minLevel, int keepFiles, bool synchronous,
             bool console, bool toFile);
void writelog(int level, const char *sourceFile, const char *function, int line, const char *format,
              ...) __attribute__((format(printf, 5, 6)));
void stoplog();

// Every call site of the program writes at level 2 (INFO) and names its function as the
// class-qualified name, e.g. RUNLOG_INFO("Command::SendAT", "SendAT --> %s", cmd).
#define RUNLOG_INFO(function, ...) writelog(2, __FILE_NAME__, function, __LINE__, __VA_ARGS__)
