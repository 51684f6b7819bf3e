// The serial link of platform/serial_win.cpp against the simulated device: the channel's open
// sequence, exchanges as the channel runs them (write, the line check 50 ms later, reads
// 50 ms apart until "OK" or "ERROR"), a device that hangs up, a port that has gone.
#include "checks.h"

#include "platform/serial.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace wintest {

namespace {

using platform::SerialHandle;

constexpr unsigned kReadSpacingMs = 50;
constexpr std::size_t kReadChunk = 500;

// What one exchange came to.
struct Exchange
{
    bool complete = false; // "OK" or "ERROR" arrived
    std::string lostAt;    // where the port was found gone ("" while it was not)
    unsigned long error = 0;
    std::string answer;
    double ms = 0;      // from the write to the complete answer, or to the loss
    unsigned reads = 0; // reads made
    double firstBytesMs = -1;
};

// One exchange the way the AT channel makes it: input that arrived before is dropped, the
// command written in one call, the line's error state queried 50 ms later, then reads of at
// most 500 bytes 50 ms apart (each followed by a line check whose result the channel does not
// examine) until the answer holds "OK" or "ERROR" or timeoutMs / 50 reads have been made.
Exchange exchange(SerialHandle handle, const std::string &command, unsigned timeoutMs)
{
    Exchange result;
    platform::serialDiscardInput(handle);
    const double start = nowMs();
    if (!platform::serialWrite(handle, command.data(), command.size())) {
        result.lostAt = "the write";
        result.error = platform::serialLastError();
        result.ms = nowMs() - start;
        return result;
    }
    Sleep(kReadSpacingMs);
    if (platform::serialLineError(handle)) {
        result.lostAt = "the line check after the write";
        result.error = platform::serialLastError();
        result.ms = nowMs() - start;
        return result;
    }
    const unsigned tries = timeoutMs / kReadSpacingMs;
    char chunk[kReadChunk];
    for (unsigned read = 1; read <= tries; ++read) {
        std::size_t got = 0;
        result.reads = read;
        if (!platform::serialRead(handle, chunk, kReadChunk, &got)) {
            result.lostAt = format("read %u", read);
            result.error = platform::serialLastError();
            result.ms = nowMs() - start;
            return result;
        }
        if (got && result.firstBytesMs < 0)
            result.firstBytesMs = nowMs() - start;
        result.answer.append(chunk, got);
        if (result.answer.find("OK") != std::string::npos
            || result.answer.find("ERROR") != std::string::npos) {
            result.complete = true;
            result.ms = nowMs() - start;
            return result;
        }
        Sleep(kReadSpacingMs);
        platform::serialLineError(handle);
    }
    result.ms = nowMs() - start;
    return result;
}

// The answer with its line ends shown, for the report.
std::string shown(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// The channel's open sequence: open by the COM path, purge both directions, time-outs
// (reads return at once; writes 100 ms a byte plus 1000 ms), 115200 8N1 with DTR and RTS.
SerialHandle openLikeTheChannel(int port)
{
    const std::string path = platform::comDevicePath(port);
    const SerialHandle handle = platform::serialOpen(path);
    if (!check(handle != platform::kInvalidSerialHandle, "CreateFileW " + path,
               handle != platform::kInvalidSerialHandle
                   ? "opened"
                   : format("failed, error %lu", platform::serialLastError()))) {
        return handle;
    }
    check(platform::serialPurge(handle), "PurgeComm (all four flags)", "done");
    check(platform::serialSetTimeouts(handle, 100, 1000), "SetCommTimeouts MAXDWORD/0/0, 100/1000",
          "set");
    check(platform::serialSetLine(handle, 115200), "GetCommState/SetCommState 115200 8N1", "set");
    return handle;
}

} // namespace

int serialOpenSequence(int port)
{
    const std::string path = platform::comDevicePath(port);
    check(path == (port >= 10 ? "\\\\.\\COM" : "COM") + std::to_string(port), "device path", path);
    const SerialHandle handle = openLikeTheChannel(port);
    if (handle == platform::kInvalidSerialHandle)
        return failures();
    HANDLE h = reinterpret_cast<HANDLE>(handle);

    // What the port holds now is what the open sequence programmed.
    COMMTIMEOUTS timeouts{};
    const bool haveTimeouts = GetCommTimeouts(h, &timeouts) != 0;
    check(haveTimeouts && timeouts.ReadIntervalTimeout == MAXDWORD
              && timeouts.ReadTotalTimeoutMultiplier == 0 && timeouts.ReadTotalTimeoutConstant == 0
              && timeouts.WriteTotalTimeoutMultiplier == 100
              && timeouts.WriteTotalTimeoutConstant == 1000,
          "time-outs read back",
          format("read %lu/%lu/%lu, write %lu/%lu", timeouts.ReadIntervalTimeout,
                 timeouts.ReadTotalTimeoutMultiplier, timeouts.ReadTotalTimeoutConstant,
                 timeouts.WriteTotalTimeoutMultiplier, timeouts.WriteTotalTimeoutConstant));
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    const bool haveState = GetCommState(h, &dcb) != 0;
    check(haveState && dcb.BaudRate == CBR_115200 && dcb.ByteSize == 8 && dcb.Parity == NOPARITY
              && dcb.StopBits == ONESTOPBIT && dcb.fBinary && !dcb.fParity
              && dcb.fDtrControl == DTR_CONTROL_ENABLE && dcb.fRtsControl == RTS_CONTROL_ENABLE,
          "line state read back",
          format("%lu baud, %u data bits, parity %u, stop bits %u, binary %u, DTR %u, RTS %u",
                 dcb.BaudRate, dcb.ByteSize, dcb.Parity, dcb.StopBits, dcb.fBinary, dcb.fDtrControl,
                 dcb.fRtsControl));

    // A read with nothing there returns at once, successfully, with nothing.
    char buffer[kReadChunk];
    std::size_t got = 99;
    double start = nowMs();
    const bool read = platform::serialRead(handle, buffer, sizeof buffer, &got);
    const double readMs = nowMs() - start;
    check(read && got == 0 && readMs < 1000, "ReadFile with nothing arrived",
          format("%s, %zu bytes, %.1f ms", read ? "success" : "failed", got, readMs));
    check(!platform::serialLineError(handle), "ClearCommError on a quiet line", "no error");

    // Both purges drop an answer that has arrived and not been read.
    for (const bool all : {true, false}) {
        const char command[] = "AT+CGMI\r\n";
        platform::serialWrite(handle, command, sizeof command - 1);
        Sleep(300);
        const bool purged =
            all ? platform::serialPurge(handle) : platform::serialDiscardInput(handle);
        got = 99;
        platform::serialRead(handle, buffer, sizeof buffer, &got);
        check(purged && got == 0,
              all ? "PurgeComm drops an unread answer" : "PurgeComm RXCLEAR drops an unread answer",
              format("%zu bytes left", got));
    }

    start = nowMs();
    const bool closed = platform::serialClose(handle);
    const double closeMs = nowMs() - start;
    check(closed, "CloseHandle", format("%.1f ms", closeMs));
    const bool closedAgain = platform::serialClose(platform::kInvalidSerialHandle);
    const unsigned long closeError = platform::serialLastError();
    check(!closedAgain && closeError == ERROR_INVALID_HANDLE, "close without a port",
          format("fails, error %lu", closeError));
    return failures();
}

int serialExchanges(int port, int count)
{
    const SerialHandle handle = openLikeTheChannel(port);
    if (handle == platform::kInvalidSerialHandle)
        return failures();

    struct Case
    {
        const char *command;
        const char *expected; // a piece of the answer
        bool error;
    };
    const Case cases[] = {
        {"ATI\r\n", "Model: KTR-70HB", false},
        {"AT+GSN\r\n", "\r\n356789012345675\r\n", false},
        {"AT+CPIN?\r\n", "+CPIN: READY", false},
        {"AT+NOSUCH\r\n", "ERROR", true},
    };
    std::vector<double> times;
    int wrong = 0;
    int atFirstRead = 0;
    for (int i = 0; i < count; ++i) {
        const Case &c = cases[static_cast<std::size_t>(i) % (sizeof cases / sizeof cases[0])];
        const Exchange e = exchange(handle, c.command, 3000);
        const bool right = e.complete && e.lostAt.empty()
                           && e.answer.find(c.expected) != std::string::npos
                           && (e.answer.find("OK") != std::string::npos) != c.error;
        if (!right) {
            ++wrong;
            fail("exchange " + shown(c.command),
                 format("complete %d, lost at '%s' (error %lu), after %u reads: ", e.complete,
                        e.lostAt.c_str(), e.error, e.reads)
                     + shown(e.answer));
        }
        times.push_back(e.ms);
        atFirstRead += e.complete && e.reads == 1;
    }
    std::sort(times.begin(), times.end());
    check(wrong == 0,
          format("%d exchanges through %s", count, platform::comDevicePath(port).c_str()),
          format("%d complete at the first read; min %.1f ms, median %.1f ms, max %.1f ms "
                 "(floor 50 ms: the first read comes 50 ms after the write)",
                 atFirstRead, times.front(), times[times.size() / 2], times.back()));

    // An answer that came after its exchange gave up is never taken for the next one's.
    const char late[] = "AT+CNUM\r\n";
    platform::serialWrite(handle, late, sizeof late - 1);
    Sleep(300);
    const Exchange next = exchange(handle, "AT+CGMM\r\n", 3000);
    check(next.complete && next.answer.find("+CNUM") == std::string::npos
              && next.answer.find("KTR-70HB") != std::string::npos,
          "an unread earlier answer is dropped before the write", shown(next.answer));

    check(platform::serialClose(handle), "CloseHandle", "closed");
    return failures();
}

int serialHangUpAtOnce(int port)
{
    const SerialHandle handle = openLikeTheChannel(port);
    if (handle == platform::kInvalidSerialHandle)
        return failures();
    // The device writes the first half of its answer and hangs up at once: the line check
    // 50 ms after the write must see it, so that the channel closes the port.
    const Exchange e = exchange(handle, "ATI\r\n", 3000);
    check(e.lostAt == "the line check after the write", "hang-up seen by the line-error query",
          e.lostAt.empty()
              ? format("not seen: %u reads, complete %d, %.1f ms", e.reads, e.complete, e.ms)
              : format("at %s, %.1f ms after the write", e.lostAt.c_str(), e.ms));
    std::size_t got = 0;
    char buffer[kReadChunk];
    const bool read = platform::serialRead(handle, buffer, sizeof buffer, &got);
    const unsigned long readError = platform::serialLastError();
    check(!read, "a read after the hang-up fails",
          read ? format("succeeded with %zu bytes", got) : format("error %lu", readError));
    const bool wrote = platform::serialWrite(handle, "AT\r\n", 4);
    const unsigned long writeError = platform::serialLastError();
    check(!wrote, "a write after the hang-up fails", format("error %lu", writeError));
    check(platform::serialClose(handle), "CloseHandle after the hang-up", "closed");
    return failures();
}

int serialHangUpMidAnswer(int port, unsigned hangUpMs)
{
    const SerialHandle handle = openLikeTheChannel(port);
    if (handle == platform::kInvalidSerialHandle)
        return failures();
    // The device writes the first half of its answer, and hangs up hangUpMs later: the reads
    // take the first half, and the first read after the hang-up fails.
    const Exchange e = exchange(handle, "ATI\r\n", 3000);
    check(e.firstBytesMs >= 0 && !e.complete, "first half read before the hang-up",
          format("%zu bytes by %.1f ms: ", e.answer.size(), e.firstBytesMs) + shown(e.answer));
    const double bound = hangUpMs + kReadSpacingMs + 150.0;
    check(e.lostAt.rfind("read ", 0) == 0 && e.ms >= hangUpMs && e.ms <= bound,
          "hang-up seen by the first read after it",
          e.lostAt.empty()
              ? format("not seen: %u reads returned success over %.1f ms", e.reads, e.ms)
              : format("%s failed (error %lu) %.1f ms after the write; the device hung up "
                       "%u ms after its first half, reads are %u ms apart",
                       e.lostAt.c_str(), e.error, e.ms, hangUpMs, kReadSpacingMs));
    check(platform::serialClose(handle), "CloseHandle after the hang-up", "closed");
    return failures();
}

int serialVanished(int port, int unmappedPort)
{
    // The device of port went away after the port was mapped. Windows refuses the open. Wine
    // opens its own device object for the name all the same, and every call on it fails: the
    // channel loses such a port at its first write, and the line-error query reports it.
    const std::string path = platform::comDevicePath(port);
    const SerialHandle handle = platform::serialOpen(path);
    const unsigned long openError = platform::serialLastError();
    if (handle == platform::kInvalidSerialHandle) {
        pass("open of a port whose device has gone",
             path + format(": fails, error %lu", openError));
    } else {
        note("this system opened " + path
             + " although its device has gone (Wine keeps a device object for the name)");
        const bool wrote = platform::serialWrite(handle, "AT\r\n", 4);
        const unsigned long writeError = platform::serialLastError();
        check(!wrote, "the first write on a port whose device has gone fails",
              format("error %lu", writeError));
        check(platform::serialLineError(handle), "the line-error query reports it", "reported");
        platform::serialClose(handle);
    }

    // A COM name that names nothing at all.
    const std::string unmapped = platform::comDevicePath(unmappedPort);
    const SerialHandle none = platform::serialOpen(unmapped);
    const unsigned long noneError = platform::serialLastError();
    check(none == platform::kInvalidSerialHandle, "open of an unknown port",
          unmapped + format(": error %lu", noneError));
    if (none != platform::kInvalidSerialHandle)
        platform::serialClose(none);

    // The channel's close of a port it never opened fails; the handle stays invalid.
    const bool closed = platform::serialClose(platform::kInvalidSerialHandle);
    const unsigned long closeError = platform::serialLastError();
    check(!closed && closeError == ERROR_INVALID_HANDLE, "close after the failed open",
          format("error %lu", closeError));
    return failures();
}

} // namespace wintest
