/*
 * Writes the run log through one global RunLogger whose Engine holds the settings, the open file,
 * a record queue and an optional worker thread. initlog calls init, which stores the settings
 * under fileLock and, for asynchronous file output, starts a worker that drains the queue.
 * writelog formats the message, builds a LogRecord and either writes it at once (console,
 * synchronous file) or queues it. stoplog stops the worker once the queue is empty and closes the
 * file. Each file write may rotate the file by size and then prune old .txt files in the folder;
 * apiLock serialises the three entry points.
 */
#include "runlog/runlog.h"
#include "platform/logthread.h"
#include "platform/privatefiles.h"
#include "runlog/runlogger.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One mebibyte in bytes: maxFileMiB 10 gives a limit of 10485760 bytes.
constexpr std::uintmax_t kMiB = 1048576;
// More queued records than this make writers wait for the worker.
constexpr std::size_t kQueueLimit = 100;
// Longest idle wait of the worker between checks of running while the queue is empty; stopWorker's
// wakeup ends it sooner.
constexpr std::chrono::milliseconds kWorkerIdleWait(500);

using Lock = platform::LogLock;
using Wakeup = platform::LogWakeup;
using WorkerThread = platform::LogWorker;

// Serialises initlog, writelog and stoplog.
Lock &apiLock()
{
    // A function-local static, built on first use, so the three entry points share it whatever the
    // order of static initialisation.
    static Lock lock;
    return lock;
}

using platform::currentProcessId;
using platform::currentThreadId;

// Local time as text. Only these two layouts are used; both read the same in every locale.
enum class TimeText
{
    Line,
    FileName
};

// Line gives 19 characters, "YYYY-MM-DD hh:mm:ss"; FileName gives 14 digits without separators, so
// rotated names sort by name in time order. strftime returns 0 when the text does not fit and the
// string is then empty; both layouts fit the 64-byte buffer.
std::string localTime(TimeText layout)
{
    const std::tm parts = platform::localTimeOf(std::time(nullptr));
    char text[64] = {};
    const std::size_t length = layout == TimeText::Line
                                   ? std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts)
                                   : std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &parts);
    return std::string(text, length);
}

// True when the name ends in ".txt"; a name shorter than four characters never matches. Outside
// Windows the match is case-sensitive, so "OLD.TXT" does not count.
bool isTextFileName(const std::string &name)
{
    static const std::string extension = ".txt";
    if (name.size() < extension.size())
        return false;
    std::string tail = name.substr(name.size() - extension.size());
#ifdef _WIN32
    // File names are case-insensitive here, as the system's own "*.txt" match is.
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
#endif
    return tail == extension;
}

} // namespace

// queueLock guards queue and the clearing of running, fileLock guards out and the settings,
// consoleLock guards the console stream. The worker takes fileLock before queueLock (inside
// takeRecord), and the synchronous path and stop take only fileLock.
struct RunLogger::Engine
{
    LogRecord makeRecord(int level, const char *sourceFile, const char *function, int line,
                         const std::string &message) const;
    void writeToConsole(const LogRecord &record);
    std::size_t queued();
    void stopWorker();
    // The steps below run with fileLock held.
    void openFile();
    void writeLineToFile(const LogRecord &record);
    void rotateIfTooLarge();
    void removeOldFiles();
    bool takeRecord(LogRecord *record);
    void workerLoop();

    std::ofstream out;
    std::string fileName = "runlog.txt";
    std::string directory = "./";
    bool filePrivate = false; // the file was made owner-only since the last init
    int maxFileMiB = 10;
    // Until init, only level 4 and above pass; write drops everything before init anyway, since
    // running, synchronous and console all start false.
    int minLevel = 4;
    bool synchronous = false;
    int keepFiles = 10;
    bool console = false;
    bool toFile = true;
    std::unique_ptr<WorkerThread> worker;
    // Set by init just before the worker starts and cleared by stopWorker under queueLock; write
    // and workerLoop read it without a lock.
    std::atomic<bool> running{false};
    // A level outside 1..5 finds no name here, and its line carries an empty level field.
    const std::map<int, std::string> levelNames{
        {1, "DEBUG "}, {2, "INFO  "}, {3, "WARN  "}, {4, "ERROR "}, {5, "CRITIC"}};
    std::deque<LogRecord> queue;

    Lock queueLock;
    Lock consoleLock;
    Lock fileLock;
    Wakeup workerWakeup; // ends the worker's idle wait when it is stopped
    std::ostream *consoleStream = nullptr;
};

// Null source or function pointers become empty strings. Time, process and thread are taken here,
// on the writer's thread, so a queued line shows when and where it was written, not when the
// worker wrote it.
LogRecord RunLogger::Engine::makeRecord(int level, const char *sourceFile, const char *function,
                                        int line, const std::string &message) const
{
    LogRecord record;
    const auto name = levelNames.find(level);
    if (name != levelNames.end())
        record.levelName = name->second;
    record.sourceFile = sourceFile ? sourceFile : "";
    record.function = function ? function : "";
    record.line = line;
    record.message = message;
    record.timeStamp = localTime(TimeText::Line);
    record.processId = currentProcessId();
    record.threadId = currentThreadId();
    return record;
}

void RunLogger::Engine::writeToConsole(const LogRecord &record)
{
    // The console pads the level name to eight characters: " INFO   ".
    const std::string text = formatLine(record, ' ' + record.levelName + ' ');
    // The line is formatted before the lock, so only the stream write is serialised; std::endl
    // flushes each line.
    std::lock_guard<Lock> lock(consoleLock);
    std::ostream &stream = consoleStream ? *consoleStream : std::cout;
    stream << text << std::endl;
}

std::size_t RunLogger::Engine::queued()
{
    std::lock_guard<Lock> lock(queueLock);
    return queue.size();
}

// Clearing running under queueLock means the worker is either before its check of running or
// already waiting, so notifyAll cannot fall between the check and the wait and be lost. join then
// waits for the worker's final drain and file close. worker must be non-null.
void RunLogger::Engine::stopWorker()
{
    {
        std::lock_guard<Lock> lock(queueLock);
        running = false;
    }
    workerWakeup.notifyAll();
    worker->join();
    worker.reset();
}

void RunLogger::Engine::openFile()
{
    const fs::path path = fs::path(directory) / fileName;
    // A synchronous log reopens its file for every line: the file is made owner-only once per
    // start, and again only when it is new (after a rotation or a removal).
    std::error_code error;
    // An error from exists counts as absent, and the file is made owner-only again.
    if (!filePrivate || !fs::exists(path, error)) {
        platform::makePrivateFile(path.string());
        filePrivate = true;
    }
    // Append mode, so a restart continues the same file.
    out.open(path, std::ios::out | std::ios::app);
}

void RunLogger::Engine::writeLineToFile(const LogRecord &record)
{
    // A failed open leaves out closed, and the next line tries again.
    if (!out.is_open())
        openFile();
    if (!out.is_open())
        return; // the line is lost; the caller carries on
    out << formatLine(record, record.levelName) << std::endl;
    // Checked after every line, so a file passes the limit by at most one line before it is
    // renamed.
    rotateIfTooLarge();
    // rotateIfTooLarge may already have closed out; otherwise a synchronous log closes here so the
    // next line reopens the file.
    if (synchronous && out.is_open())
        out.close();
}

void RunLogger::Engine::rotateIfTooLarge()
{
    if (!out.is_open())
        return;
    // After seeking to the end, tellp gives the whole file size, including lines from earlier runs
    // kept by append mode.
    out.seekp(0, std::ios::end);
    const std::streamoff size = out.tellp();
    const std::uintmax_t limit = static_cast<std::uintmax_t>(maxFileMiB) * kMiB;
    // Rotation needs strictly more than the limit: with maxFileMiB 10, a file of exactly 10485760
    // bytes stays. A failing tellp (-1) skips rotation.
    if (size < 0 || static_cast<std::uintmax_t>(size) <= limit)
        return;

    const std::string stamp = localTime(TimeText::FileName);
    // The name splits at its first dot: "runlog.txt" gives "runlog" and ".txt", and the file
    // becomes "runlog_" plus the 14-digit stamp plus ".txt". A name without a dot gets no
    // extension.
    const std::size_t dot = fileName.find('.');
    const std::string base = fileName.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot);

    // The stream closes before the rename; the next write reopens a new file through openFile,
    // which makes it owner-only because it does not exist yet.
    out.close();
    std::error_code error;
    const fs::path folder(directory);
    fs::rename(folder / fileName, folder / (base + "_" + stamp + extension), error);
    if (error)
        return; // the file grows on; removing old files now could take the live one
    removeOldFiles();
}

// Every non-directory entry in the folder whose name ends in .txt counts, whatever its base name;
// an error while listing ends the listing with what was found so far.
void RunLogger::Engine::removeOldFiles()
{
    std::vector<std::pair<std::string, fs::path>> files;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        if (it->is_directory(typeError))
            continue;
        const std::string name = it->path().filename().u8string();
        if (isTextFileName(name))
            files.emplace_back(name, it->path());
    }
    // Name order puts the oldest rotated files first, since their stamps run from year to second.
    std::sort(files.begin(), files.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });

    const std::size_t count = files.size();
    const std::size_t keep = static_cast<std::size_t>(keepFiles);
    if (count < keep)
        return;
    // The live file has just been renamed away, so one place is left for it: with keepFiles 10 and
    // 10 files found, 10 - 10 + 1 = 1 is removed, leaving 9 plus the next runlog.txt. Removal
    // errors are ignored.
    const std::size_t removeCount = count - keep + 1;
    for (std::size_t i = 0; i < removeCount; ++i) {
        std::error_code removeError;
        fs::remove(files[i].second, removeError);
    }
}

// Takes queueLock itself, so the caller must not already hold it.
bool RunLogger::Engine::takeRecord(LogRecord *record)
{
    std::lock_guard<Lock> lock(queueLock);
    if (queue.empty())
        return false;
    *record = std::move(queue.front());
    queue.pop_front();
    return true;
}

// The emptiness check and the take use separate lock scopes, so writers can queue while a line is
// written. Only the worker takes records off, so a queue seen non-empty stays non-empty until
// takeRecord. An empty queue or an ended wait goes back to the check of running.
void RunLogger::Engine::workerLoop()
{
    while (running) {
        {
            std::unique_lock<Lock> lock(queueLock);
            if (queue.empty()) {
                if (running)
                    workerWakeup.waitFor(lock, kWorkerIdleWait);
                continue;
            }
        }
        // fileLock is held through the whole write, so init cannot change the folder or the limits
        // in the middle of a line.
        std::lock_guard<Lock> file(fileLock);
        if (!out.is_open())
            openFile();
        LogRecord record;
        if (takeRecord(&record))
            writeLineToFile(record);
    }

    // Stopping: what was queued before stoplog still reaches the file.
    std::lock_guard<Lock> file(fileLock);
    LogRecord record;
    // Records queued after running was cleared are written here too, each with the same rotation
    // check.
    while (takeRecord(&record))
        writeLineToFile(record);
    if (out.is_open())
        out.close();
}

RunLogger::RunLogger() : d(std::make_unique<Engine>()) {}

// A worker still running is stopped first, so its thread never outlives the Engine it points to.
RunLogger::~RunLogger()
{
    if (d->worker)
        d->stopWorker();
    std::lock_guard<Lock> file(d->fileLock);
    if (d->out.is_open())
        d->out.close();
}

RunLogger &RunLogger::global()
{
    static RunLogger logger;
    return logger;
}

void RunLogger::init(const char *directory, int maxFileMiB, int minLevel, int keepFiles,
                     bool synchronous, bool console, bool toFile)
{
    // A null directory becomes empty, which makes write drop every line.
    std::string folder = directory ? directory : "";
#ifndef _WIN32
    // Fixed relative folders such as ".\\logs" use backslashes: separators on every system.
    std::replace(folder.begin(), folder.end(), '\\', '/');
#endif
    // The log holds the IMEI, the phone number and raw answers: owner-only. A failure shows
    // as lost lines later.
    if (!folder.empty())
        platform::makePrivateDirectory(folder);

    {
        std::lock_guard<Lock> file(d->fileLock); // the worker reads these while it writes
        d->directory = folder;
        // Reset so that the first open after init makes the file owner-only again, even in a new
        // folder.
        d->filePrivate = false;
        // 0 or 100, for example, keeps the previous value, 10 at first.
        if (maxFileMiB >= 1 && maxFileMiB <= 99)
            d->maxFileMiB = maxFileMiB;
        if (minLevel >= 1 && minLevel <= 4)
            d->minLevel = minLevel;
        if (keepFiles >= 1 && keepFiles <= 99)
            d->keepFiles = keepFiles;
        d->synchronous = synchronous;
        d->console = console;
        d->toFile = toFile;
    }

    // A worker starts only once: a second init while it runs changes the settings alone. If the
    // thread fails to start, running is cleared so write does not queue records that nothing
    // takes.
    if (!d->running && d->toFile && !d->synchronous && !d->worker) {
        d->running = true;
        // The lambda captures the raw Engine pointer; stopWorker joins the thread before the
        // worker is reset, and the destructor stops it before the Engine goes.
        Engine *engine = d.get();
        d->worker = std::make_unique<WorkerThread>([engine] { engine->workerLoop(); });
        if (!d->worker->started()) {
            d->running = false;
            d->worker.reset();
        }
    }
}

void RunLogger::write(int level, const char *sourceFile, const char *function, int line,
                      const std::string &message)
{
    Engine &e = *d;
    // Level 5 always passes, since minLevel is at most 4.
    if (level < e.minLevel)
        return;
    // Asynchronous file output without a worker, and no console, has nowhere to go.
    if (!e.running && !e.synchronous && !e.console)
        return;
    // An empty folder silences the console as well.
    if (e.directory.empty())
        return;
    if (!e.console && !e.toFile)
        return;

    // Back-pressure: a writer waits while the worker is behind.
    while (e.running && e.queued() > kQueueLimit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // Built after any back-pressure wait, so the stamp is when the line was accepted. Through
    // writelog, apiLock keeps other writers out during the wait, so the queue holds at most 101
    // records.
    LogRecord record = e.makeRecord(level, sourceFile, function, line, message);

    if (e.console)
        e.writeToConsole(record);

    if (e.toFile) {
        if (e.synchronous) {
            std::lock_guard<Lock> file(e.fileLock);
            e.writeLineToFile(record);
        } else if (e.running) {
            // Only a running worker takes records off the queue; queued without one, they
            // would pile up and the back-pressure wait would hold the caller for good.
            std::lock_guard<Lock> lock(e.queueLock);
            e.queue.push_back(std::move(record));
        }
    }
}

// Without a running worker and file output this does nothing; a synchronous log has already closed
// its file after each line.
void RunLogger::stop()
{
    if (!(d->running && d->toFile))
        return;
    if (!d->synchronous && d->worker)
        d->stopWorker();
    std::lock_guard<Lock> file(d->fileLock);
    if (d->out.is_open())
        d->out.close();
}

std::string RunLogger::formatLine(const LogRecord &record, const std::string &levelText)
{
    std::ostringstream line;
    line << '[' << record.timeStamp << "] [" << levelText << "] [" << record.processId << "] ["
         << record.threadId << "] -- " << record.message << " [" << record.sourceFile << '('
         << record.line << "):" << record.function << ']';
    return line.str();
}

// The getters lock fileLock because init writes these fields under it.
std::string RunLogger::directory() const
{
    std::lock_guard<Lock> file(d->fileLock);
    return d->directory;
}

int RunLogger::maxFileMiB() const
{
    std::lock_guard<Lock> file(d->fileLock);
    return d->maxFileMiB;
}

int RunLogger::minLevel() const
{
    std::lock_guard<Lock> file(d->fileLock);
    return d->minLevel;
}

int RunLogger::keepFiles() const
{
    std::lock_guard<Lock> file(d->fileLock);
    return d->keepFiles;
}

// running is atomic and read without a lock.
bool RunLogger::isRunning() const
{
    return d->running;
}

std::size_t RunLogger::queuedRecords() const
{
    return d->queued();
}

// Under consoleLock, so the stream never changes in the middle of a console line.
void RunLogger::setConsoleStream(std::ostream *stream)
{
    std::lock_guard<Lock> lock(d->consoleLock);
    d->consoleStream = stream;
}

void initlog(const char *directory, int maxFileMiB, int minLevel, int keepFiles, bool synchronous,
             bool console, bool toFile)
{
    std::lock_guard<Lock> lock(apiLock());
    RunLogger::global().init(directory, maxFileMiB, minLevel, keepFiles, synchronous, console,
                             toFile);
}

// A null format is dropped. The va_list is copied for the measuring call because vsnprintf
// consumes the list it is given: "SendAT --> %s" with "AT" measures 13, the buffer takes 14 with
// the terminator, and the message keeps 13.
void writelog(int level, const char *sourceFile, const char *function, int line, const char *format,
              ...)
{
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    va_list measuring;
    va_copy(measuring, args);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length < 0) {
        va_end(args);
        return; // a format that cannot be expanded is dropped
    }
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    const int written = std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    if (written < 0)
        return;

    const std::string message(buffer.data(), static_cast<std::size_t>(length));
    // apiLock is taken only after formatting, so a long format does not hold other callers.
    std::lock_guard<Lock> lock(apiLock());
    RunLogger::global().write(level, sourceFile, function, line, message);
}

// After this, asynchronous file lines are dropped until initlog starts a worker again.
void stoplog()
{
    std::lock_guard<Lock> lock(apiLock());
    RunLogger::global().stop();
}
