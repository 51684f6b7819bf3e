#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>

// The engine behind initlog, writelog and stoplog (runlog/runlog.h). The program uses the one
// global instance through those functions; tests make fresh instances of their own.
// Plain C++ with no Qt; its locks and worker thread live in runlog.cpp.

// One message, as it is queued for the worker and written.
struct LogRecord
{
    std::string levelName;  // fixed-width name, e.g. "INFO  "
    std::string sourceFile; // as the caller passed it
    std::string function;
    int line = 0;
    std::string message;
    std::string timeStamp; // "YYYY-MM-DD hh:mm:ss", local time
    int processId = 0;
    unsigned threadId = 0;
};

class RunLogger
{
public:
    RunLogger();
    ~RunLogger();
    RunLogger(const RunLogger &) = delete;
    RunLogger &operator=(const RunLogger &) = delete;

    // The instance behind initlog/writelog/stoplog.
    static RunLogger &global();

    // Values outside 1..99 (maxFileMiB, keepFiles) or 1..4 (minLevel) keep the previous one.
    // Starts the worker when lines go to the file asynchronously.
    void init(const char *directory, int maxFileMiB, int minLevel, int keepFiles, bool synchronous,
              bool console, bool toFile);
    // One formatted message at the given level (1 DEBUG ... 5 CRITIC).
    void write(int level, const char *sourceFile, const char *function, int line,
               const std::string &message);
    // Ends the worker, after it has written what is still queued, and closes the file.
    void stop();

    // The line as it goes to the file, without its newline. The console uses the same
    // layout with the level name padded to eight characters.
    static std::string formatLine(const LogRecord &record, const std::string &levelText);

    std::string directory() const;
    int maxFileMiB() const;
    int minLevel() const;
    int keepFiles() const;
    bool isRunning() const;
    std::size_t queuedRecords() const;

    // Test hook: where console lines go (standard output unless set; null restores it).
    void setConsoleStream(std::ostream *stream);

private:
    struct Engine;
    std::unique_ptr<Engine> d;
};
