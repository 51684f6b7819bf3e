// The serial link on Windows: the Win32 communications functions.
#include "platform/serial.h"
#include "platform/widen_win.h"

#include <windows.h>

#include <map>
#include <string>

namespace platform {

namespace {

HANDLE toHandle(SerialHandle handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// Line errors that a read's check of the port collected and cleared, kept for the next
// serialLineError, so that none is lost.
SRWLOCK g_lock = SRWLOCK_INIT;
std::map<SerialHandle, DWORD> g_pendingErrors;

class Locked
{
public:
    Locked() { AcquireSRWLockExclusive(&g_lock); }
    ~Locked() { ReleaseSRWLockExclusive(&g_lock); }
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;
};

// Queries and clears the port's error state. False when the query itself fails: the port
// has gone (a far side that hung up, a removed USB device: ERROR_NOT_READY and the like; the
// system's error code stays set).
bool queryErrors(SerialHandle handle, DWORD *errors)
{
    COMSTAT status{};
    *errors = 0;
    return ClearCommError(toHandle(handle), errors, &status) != 0;
}

} // namespace

SerialHandle serialOpen(const std::string &path)
{
    HANDLE h = CreateFileW(widen(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return kInvalidSerialHandle;
    return reinterpret_cast<SerialHandle>(h);
}

bool serialPurge(SerialHandle handle)
{
    return PurgeComm(toHandle(handle),
                     PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR)
           != 0;
}

bool serialDiscardInput(SerialHandle handle)
{
    return PurgeComm(toHandle(handle), PURGE_RXCLEAR) != 0;
}

bool serialSetTimeouts(SerialHandle handle, unsigned writeMsPerByte, unsigned writeConstantMs)
{
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = 0;
    timeouts.WriteTotalTimeoutMultiplier = writeMsPerByte;
    timeouts.WriteTotalTimeoutConstant = writeConstantMs;
    return SetCommTimeouts(toHandle(handle), &timeouts) != 0;
}

bool serialSetLine(SerialHandle handle, int baudRate)
{
    DCB dcb{};
    dcb.DCBlength = sizeof(DCB);
    GetCommState(toHandle(handle), &dcb);
    dcb.DCBlength = sizeof(DCB);
    dcb.BaudRate = static_cast<DWORD>(baudRate);
    dcb.fParity = FALSE;
    dcb.fBinary = TRUE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    return SetCommState(toHandle(handle), &dcb) != 0;
}

bool serialWrite(SerialHandle handle, const char *data, std::size_t length)
{
    DWORD written = 0;
    if (!WriteFile(toHandle(handle), data, static_cast<DWORD>(length), &written, nullptr))
        return false;
    return written == length;
}

bool serialRead(SerialHandle handle, char *buffer, std::size_t maxBytes, std::size_t *got)
{
    DWORD read = 0;
    *got = 0;
    if (!ReadFile(toHandle(handle), buffer, static_cast<DWORD>(maxBytes), &read, nullptr))
        return false;
    if (read == 0) {
        // A port whose far side has gone may go on answering reads with nothing, successfully
        // (Wine on a hung-up pseudo-terminal does): only the error query tells the two apart.
        DWORD errors = 0;
        if (!queryErrors(handle, &errors))
            return false;
        if (errors) {
            const Locked lock;
            g_pendingErrors[handle] |= errors;
        }
    }
    *got = read;
    return true;
}

bool serialLineError(SerialHandle handle)
{
    DWORD errors = 0;
    if (!queryErrors(handle, &errors))
        return true;
    const Locked lock;
    const auto pending = g_pendingErrors.find(handle);
    if (pending != g_pendingErrors.end()) {
        errors |= pending->second;
        g_pendingErrors.erase(pending);
    }
    return errors != 0;
}

bool serialClose(SerialHandle handle)
{
    if (handle == kInvalidSerialHandle) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    {
        const Locked lock;
        g_pendingErrors.erase(handle);
    }
    return CloseHandle(toHandle(handle)) != 0;
}

unsigned long serialLastError()
{
    return GetLastError();
}

} // namespace platform
