#include "device/command.h"

#include "device/logmask.h"
#include "device/portproblem.h"
#include "platform/clock.h"
#include "platform/ports.h"
#include "runlog/runlog.h"

#include <QDebug>
#include <QString>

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

void Command::portLost()
{
    stalled = sequenceDepth > 0;
    if (lineErrorHandler)
        lineErrorHandler();
}

bool Command::SendAT(const char *command, QByteArray *answer, unsigned timeoutMs,
                     const char *okToken, const char *errorToken)
{
    // A sequence that already waited for a silent or lost device asks no further.
    if (stalled) {
        if (answer)
            answer->clear();
        qDebug() << "skipped after a time-out:" << maskSecrets(command).c_str();
        return false;
    }
    // A closed channel looks for the AT port and opens it before writing anything.
    if (!OpenComm())
        return false;

    if (answer)
        answer->clear();
    // The whole answer is kept: each read brings at most 500 bytes and the number of reads
    // is bounded by the timeout, so the buffer stays bounded without cutting off the end.
    QByteArray collected;

    // A late answer to an earlier command must not be taken for this one's.
    platform::serialDiscardInput(handle);
    const std::size_t length = std::strlen(command);
    if (!platform::serialWrite(handle, command, length)) {
        closeHandleQuietly();
        RUNLOG_INFO("Command::SendAT", "sendAT fail");
        // The device went away, perhaps to come back at once as a new port: the window
        // starts it afresh.
        portLost();
        return false;
    }
    const std::string commandText(command, length);
    RUNLOG_INFO("Command::SendAT", "SendAT --> %s", maskSecrets(commandText).c_str());

    platform::clock::sleepMs(kReadSpacingMs);
    if (platform::serialLineError(handle)) {
        CloseCom();
        portLost();
        return false;
    }

    const unsigned tries = timeoutMs / kReadSpacingMs;
    const bool lastChunkOnly = commandText.find("AT+MGBTUPDATE") != std::string::npos;
    char chunk[kReadChunk];
    bool complete = false;
    for (unsigned read = 1; read <= tries; ++read) {
        if (lastChunkOnly)
            collected.clear();
        std::size_t got = 0;
        if (!platform::serialRead(handle, chunk, kReadChunk, &got)) {
            closeHandleQuietly();
            portLost();
            return false;
        }
        const int before = collected.size();
        // A C-string channel cannot carry NUL bytes; a sound answer never holds one.
        for (std::size_t i = 0; i < got; ++i) {
            if (chunk[i] != '\0')
                collected.append(chunk[i]);
        }
        if (collected.size() > before
            && (containsFrom(collected, okToken, before)
                || containsFrom(collected, errorToken, before))) {
            complete = true;
            break;
        }
        platform::clock::sleepMs(kReadSpacingMs);
        platform::serialLineError(handle);
    }
    if (!complete) {
        stalled = sequenceDepth > 0;
        return false;
    }

    RUNLOG_INFO("Command::SendAT", "recv <-- %s", maskSecrets(collected.toStdString()).c_str());
    if (answer)
        answer->append(QString::fromUtf8(collected).toUtf8());
    return !collected.contains("ERROR") && !collected.contains("error");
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
    const std::int64_t start = platform::clock::tickMs();
    bool seen = false;
    do {
        if (anyDescriptionContains(kAtPortText))
            seen = true;
        platform::clock::sleepMs(kSearchSleepMs);
    } while (platform::clock::tickMs() - start < static_cast<std::int64_t>(kSearchWindowMs));
    if (seen)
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
