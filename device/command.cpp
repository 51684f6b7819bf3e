#include "device/command.h"

#include "device/logmask.h"
#include "device/portproblem.h"
#include "platform/clock.h"
#include "platform/ports.h"
#include "runlog/runlog.h"

#include <QDebug>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <algorithm>
#include <deque>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kReadChunk = 500;
constexpr unsigned kReadSpacingMs = 50;
constexpr unsigned kSearchWindowMs = 50;
constexpr unsigned kSearchSleepMs = 10;

bool contains(const std::string &text, const char *part)
{
    return part && *part && text.find(part) != std::string::npos;
}

// Searches for token in text, looking only where a match can have been completed by the
// bytes appended since the previous search.
bool containsFrom(const QByteArray &text, const char *token, int newFrom)
{
    if (!token || !*token)
        return false;
    const int from = qMax(0, newFrom - static_cast<int>(std::strlen(token)) + 1);
    return text.indexOf(token, from) >= 0;
}

} // namespace

Command::~Command()
{
    // The pending steps and callbacks go with the queue.
    queue.reset();
    if (handle != platform::kInvalidSerialHandle)
        platform::serialClose(handle);
}

int Command::portNumberOf(const std::string &portName)
{
    if (portName.size() <= 3)
        return 0;
    return std::atoi(portName.c_str() + 3);
}

std::string Command::devicePathFor(const std::string &portName, const std::string &location,
                                   int number)
{
    const bool comName = portName.size() > 3 && portName.compare(0, 3, "COM") == 0
                         && portName[3] >= '0' && portName[3] <= '9';
    if (comName)
        return platform::comDevicePath(number);
    return location.empty() ? portName : location;
}

bool Command::OpenComm()
{
    if (opened)
        return true;
    if (!FindATPort(&portNumber, kSearchWindowMs)) {
        hasOpenFailure = false;
        return false;
    }
    comNumber = portNumber;
    baudRate = 115200;
    parity = 0;
    byteSize = 8;
    stopBits = 0;
    opened = false;
    return OpenCommNew() == 0;
}

int Command::OpenCommNew()
{
    const std::string path = devicePathFor(atPortName, atPortLocation, comNumber);
    handle = platform::serialOpen(path);
    if (handle == platform::kInvalidSerialHandle) {
        const unsigned long error = platform::serialLastError();
        RUNLOG_INFO("Command::OpenCommNew", "Open com fail");
        noteOpenFailure(path, error);
        return -1;
    }
    hasOpenFailure = false;
    RUNLOG_INFO("Command::OpenCommNew", "Open com succes");
    platform::serialPurge(handle);
    platform::serialSetTimeouts(handle, 100, 1000);
    platform::serialSetLine(handle, baudRate);
    opened = true;
    return 0;
}

void Command::noteOpenFailure(const std::string &path, unsigned long systemError)
{
    if (hasOpenFailure && lastOpenFailure.path == path
        && lastOpenFailure.systemError == systemError) {
        return;
    }
    // The search for the reason reads /proc and sysfs: once per episode, not every second.
    lastOpenFailure = platform::explainOpenError(path, systemError);
    hasOpenFailure = lastOpenFailure.kind != platform::PortAccessKind::None;
    if (hasOpenFailure) {
        RUNLOG_INFO("Command::OpenCommNew", "%s",
                    PortProblem::describe(lastOpenFailure, PortProblem::Language::English)
                        .toUtf8()
                        .constData());
    }
}

int Command::CloseCom()
{
    opened = false;
    // A handle is released by the close call even when it reports an error, so it is never
    // closed twice. Closing when no port is open fails like any other failed close.
    const bool closed = platform::serialClose(handle);
    handle = platform::kInvalidSerialHandle;
    if (!closed) {
        std::printf("Error closing handle: %lu\n", platform::serialLastError());
        return -1;
    }
    RUNLOG_INFO("Command::CloseCom", "close com");
    return 0;
}

void Command::closeHandleQuietly()
{
    if (handle != platform::kInvalidSerialHandle)
        platform::serialClose(handle);
    handle = platform::kInvalidSerialHandle;
    opened = false;
}

void Command::portLost(bool inSequence)
{
    if (inSequence)
        stalled = sequenceDepth > 0;
    if (lineErrorHandler)
        lineErrorHandler();
}

// ---- one exchange's steps (SendAT and the queue)

struct Command::Exchange
{
    std::string command;
    QByteArray okToken;
    QByteArray errorToken;
    unsigned tries = 0;
    unsigned read = 0;
    bool lastChunkOnly = false;
    // SendAT's exchanges: a lost port or time-out stops the current Sequence.
    bool inSequence = false;
    QByteArray collected;
    Result result = Result::Skipped;
    QByteArray answer;
};

Command::Step Command::beginExchange(Exchange &exchange)
{
    // A closed channel looks for the AT port and opens it before writing anything.
    if (!OpenComm()) {
        exchange.result = Result::PortLost;
        return Step::Ended;
    }
    // The whole answer is kept: each read brings at most 500 bytes and the number of reads
    // is bounded by the timeout, so the buffer stays bounded without cutting off the end.
    exchange.collected.clear();
    exchange.read = 0;

    // A late answer to an earlier command must not be taken for this one's.
    platform::serialDiscardInput(handle);
    if (!platform::serialWrite(handle, exchange.command.data(), exchange.command.size())) {
        closeHandleQuietly();
        RUNLOG_INFO("Command::SendAT", "sendAT fail");
        // The device went away, perhaps to come back at once as a new port: the window
        // starts it afresh.
        exchange.result = Result::PortLost;
        portLost(exchange.inSequence);
        return Step::Ended;
    }
    RUNLOG_INFO("Command::SendAT", "SendAT --> %s", maskSecrets(exchange.command).c_str());
    exchange.lastChunkOnly = exchange.command.find("AT+MGBTUPDATE") != std::string::npos;
    return Step::Wait;
}

Command::Step Command::readStep(Exchange &exchange)
{
    if (handle == platform::kInvalidSerialHandle) {
        // The port was closed meanwhile (the device went away during a queued exchange).
        exchange.result = Result::PortLost;
        opened = false;
        portLost(exchange.inSequence);
        return Step::Ended;
    }
    if (exchange.read == 0) {
        if (platform::serialLineError(handle)) {
            CloseCom();
            exchange.result = Result::PortLost;
            portLost(exchange.inSequence);
            return Step::Ended;
        }
    } else {
        platform::serialLineError(handle);
    }
    if (++exchange.read > exchange.tries) {
        if (exchange.inSequence)
            stalled = sequenceDepth > 0;
        exchange.result = Result::TimedOut;
        return Step::Ended;
    }
    if (exchange.lastChunkOnly)
        exchange.collected.clear();
    char chunk[kReadChunk];
    std::size_t got = 0;
    if (!platform::serialRead(handle, chunk, kReadChunk, &got)) {
        closeHandleQuietly();
        exchange.result = Result::PortLost;
        portLost(exchange.inSequence);
        return Step::Ended;
    }
    QByteArray &collected = exchange.collected;
    const int before = collected.size();
    // A C-string channel cannot carry NUL bytes; a sound answer never holds one.
    for (std::size_t i = 0; i < got; ++i) {
        if (chunk[i] != '\0')
            collected.append(chunk[i]);
    }
    if (collected.size() > before
        && (containsFrom(collected, exchange.okToken.constData(), before)
            || containsFrom(collected, exchange.errorToken.constData(), before))) {
        RUNLOG_INFO("Command::SendAT", "recv <-- %s", maskSecrets(collected.toStdString()).c_str());
        exchange.answer = QString::fromUtf8(collected).toUtf8();
        exchange.result = !collected.contains("ERROR") && !collected.contains("error")
                              ? Result::Answered
                              : Result::Refused;
        return Step::Ended;
    }
    return Step::Wait;
}

// ---- the queue

struct Command::RunState
{
    bool stalled = false;
    bool skipsAfterFailure = true;
};

struct Command::Pending
{
    Exchange exchange;
    bool hasContext = false;
    QPointer<QObject> context;
    Done done;
    std::shared_ptr<RunState> run;
};

struct Command::Queue
{
    // The parent of the read spacings' timers: it outlives every exchange it serves.
    QObject stepOwner;
    std::deque<Pending> waiting;
    // The exchange in flight.
    std::unique_ptr<Pending> current;
    // The open runs, oldest first: the oldest owns the channel.
    std::vector<std::shared_ptr<RunState>> runs;
    // Counts the exchanges that ended: a read spacing's timer set for an exchange that has
    // ended meanwhile (SendAT finished it) finds another number and does nothing.
    std::uint64_t ended = 0;
};

bool Command::SendAT(const char *command, QByteArray *answer, unsigned timeoutMs,
                     const char *okToken, const char *errorToken)
{
    if (answer)
        answer->clear();
    // A sequence that already waited for a silent or lost device asks no further.
    if (stalled) {
        qDebug() << "skipped after a time-out:" << maskSecrets(command).c_str();
        return false;
    }
    // An operation's run has the channel: nothing is written between its bytes.
    if (!queue->runs.empty()) {
        qDebug() << "channel busy, not sent:" << maskSecrets(command).c_str();
        return false;
    }
    // A queued read outside any run is in flight: it ends first (its remaining reads at once,
    // as this exchange will wait for its own), so the two never share the line. Those queued
    // behind it go after this one.
    if (queue->current)
        finishCurrentNow();
    Exchange exchange;
    exchange.command = command;
    exchange.okToken = okToken;
    exchange.errorToken = errorToken;
    exchange.tries = timeoutMs / kReadSpacingMs;
    exchange.inSequence = true;
    if (beginExchange(exchange) == Step::Wait)
        readToEnd(exchange);
    if (answer)
        answer->append(exchange.answer);
    if (!queue->waiting.empty()) {
        // The queue goes on from the event loop, after the caller's own steps.
        QMetaObject::invokeMethod(
            &queue->stepOwner, [this] { pump(); }, Qt::QueuedConnection);
    }
    return exchange.result == Result::Answered;
}

Command::Command() : queue(std::make_shared<Queue>()) {}

bool Command::isBusy() const
{
    return queue->current || !queue->waiting.empty() || !queue->runs.empty();
}

Command::Pending Command::pendingExchange(const QByteArray &command, unsigned timeoutMs,
                                          const char *okToken, const char *errorToken,
                                          QObject *context, Done done)
{
    Pending pending;
    pending.exchange.command = command.toStdString();
    pending.exchange.okToken = okToken;
    pending.exchange.errorToken = errorToken;
    pending.exchange.tries = timeoutMs / kReadSpacingMs;
    pending.hasContext = context != nullptr;
    pending.context = context;
    pending.done = std::move(done);
    return pending;
}

void Command::request(QByteArray command, unsigned timeoutMs, const char *okToken,
                      const char *errorToken, QObject *context, Done done)
{
    enqueue(pendingExchange(command, timeoutMs, okToken, errorToken, context, std::move(done)));
}

void Command::enqueue(Pending pending)
{
    queue->waiting.push_back(std::move(pending));
    pump();
}

void Command::pump()
{
    while (!queue->current) {
        // While a run is open only its requests go.
        const std::shared_ptr<RunState> owner = queue->runs.empty() ? nullptr : queue->runs.front();
        auto next = std::find_if(
            queue->waiting.begin(), queue->waiting.end(),
            [&owner](const Pending &pending) { return !owner || pending.run == owner; });
        if (next == queue->waiting.end())
            return;
        queue->current = std::make_unique<Pending>(std::move(*next));
        queue->waiting.erase(next);
        Pending &pending = *queue->current;
        // The caller has gone before its exchange began: nothing is sent for it.
        if (pending.hasContext && !pending.context) {
            queue->current.reset();
            continue;
        }
        if (pending.run && pending.run->stalled) {
            qDebug() << "skipped after a time-out:"
                     << maskSecrets(pending.exchange.command).c_str();
            finishInFlight();
            continue;
        }
        if (beginExchange(pending.exchange) == Step::Ended) {
            finishInFlight();
            continue;
        }
        scheduleRead();
    }
}

void Command::scheduleRead()
{
    platform::clock::after(kReadSpacingMs, &queue->stepOwner, [this, ended = queue->ended] {
        if (!queue->current || queue->ended != ended)
            return;
        if (readStep(queue->current->exchange) == Step::Wait) {
            scheduleRead();
            return;
        }
        finishInFlight();
        pump();
    });
}

void Command::readToEnd(Exchange &exchange)
{
    // The blocking form, for the callers not converted to the queue yet.
    Step step = Step::Wait;
    while (step == Step::Wait) {
        platform::clock::sleepMs(kReadSpacingMs);
        step = readStep(exchange);
    }
}

void Command::finishCurrentNow()
{
    readToEnd(queue->current->exchange);
    finishInFlight();
}

void Command::finishInFlight()
{
    ++queue->ended;
    std::unique_ptr<Pending> ended = std::move(queue->current);
    const Result result = ended->exchange.result;
    if (ended->run && ended->run->skipsAfterFailure
        && (result == Result::TimedOut || result == Result::PortLost)) {
        ended->run->stalled = true;
    }
    // The callback comes from the event loop, never from within request(): it is posted.
    auto shared = std::make_shared<Pending>(std::move(*ended));
    QMetaObject::invokeMethod(
        &queue->stepOwner,
        [this, shared] {
            deliver(*shared, Reply{shared->exchange.result, shared->exchange.answer});
        },
        Qt::QueuedConnection);
}

void Command::deliver(Pending &pending, const Reply &reply)
{
    if (pending.hasContext && !pending.context)
        return;
    if (pending.done)
        pending.done(reply);
}

void Command::closeRun(const std::shared_ptr<RunState> &run)
{
    auto &runs = queue->runs;
    runs.erase(std::remove(runs.begin(), runs.end(), run), runs.end());
    auto &waiting = queue->waiting;
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                 [&run](const Pending &pending) { return pending.run == run; }),
                  waiting.end());
    pump();
}

Command::Run::Run(Command &command, AfterFailure afterFailure)
    : channel(command), queue(command.queue), state(std::make_shared<RunState>())
{
    state->skipsAfterFailure = afterFailure == AfterFailure::SkipRest;
    channel.queue->runs.push_back(state);
}

Command::Run::~Run()
{
    if (queue.lock())
        channel.closeRun(state);
}

void Command::Run::request(QByteArray command, unsigned timeoutMs, const char *okToken,
                           const char *errorToken, QObject *context, Done done)
{
    Pending pending =
        pendingExchange(command, timeoutMs, okToken, errorToken, context, std::move(done));
    pending.run = state;
    channel.enqueue(std::move(pending));
}

bool Command::Run::isStalled() const
{
    return state->stalled;
}

void Command::RefreshPortList()
{
    ports.clear();
    for (const auto &port : platform::listSerialPorts())
        ports.push_back({port.name, port.description, port.location});
}

bool Command::FindATPort(int *number, unsigned windowMs)
{
    const std::int64_t start = platform::clock::tickMs();
    bool found = false;
    do {
        RefreshPortList();
        for (const PortEntry &entry : ports) {
            if (contains(entry.description, kAtPortText)) {
                *number = portNumberOf(entry.name);
                atPortName = entry.name;
                atPortLocation = entry.location;
                found = true;
            }
        }
        platform::clock::sleepMs(kSearchSleepMs);
    } while (platform::clock::tickMs() - start < static_cast<std::int64_t>(windowMs));
    return found;
}

bool Command::CheckATPort()
{
    // The kept list is refreshed by the system's notifications: one look is as good as a
    // window of looks, and the GUI thread does not sleep for it every second.
    if (anyDescriptionContains(kAtPortText))
        return true;
    CloseCom();
    return false;
}

bool Command::openPortListed()
{
    if (!opened)
        return false;
    RefreshPortList();
    for (const PortEntry &entry : ports) {
        if (entry.name == atPortName && entry.location == atPortLocation
            && contains(entry.description, kAtPortText)) {
            return true;
        }
    }
    return false;
}

bool Command::anyDescriptionContains(const char *text)
{
    RefreshPortList();
    for (const PortEntry &entry : ports) {
        if (contains(entry.description, text))
            return true;
    }
    return false;
}

bool Command::HasATPort()
{
    return anyDescriptionContains(kAtPortText);
}

bool Command::HasDiagPort()
{
    return anyDescriptionContains(kDiagPortText);
}

bool Command::HasDiagnosticsPort()
{
    return anyDescriptionContains(kDiagnosticsPortText);
}

bool Command::HasDownloadPort()
{
    return anyDescriptionContains(kDownloadPortText);
}
