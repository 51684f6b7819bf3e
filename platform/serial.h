#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The serial link under the AT channel: a thin layer over the operating system's serial
// calls (Win32 comm functions on Windows, termios on POSIX). Every function takes the
// handle returned by serialOpen; kInvalidSerialHandle marks "no port".
namespace platform {

using SerialHandle = std::intptr_t;
inline constexpr SerialHandle kInvalidSerialHandle = -1;

// Opens path for reading and writing, exclusive, existing only.
SerialHandle serialOpen(const std::string &path);

// Aborts and clears both directions.
bool serialPurge(SerialHandle handle);

// Drops whatever has arrived and not been read yet (a late answer to an earlier command).
bool serialDiscardInput(SerialHandle handle);

// Reads return at once with whatever has arrived; a write may take
// writeMsPerByte * bytes + writeConstantMs before it fails.
bool serialSetTimeouts(SerialHandle handle, unsigned writeMsPerByte, unsigned writeConstantMs);

// 8 data bits, no parity, one stop bit, DTR and RTS asserted, binary mode.
bool serialSetLine(SerialHandle handle, int baudRate);

// Writes all of data; false on failure (including a far side that hung up).
bool serialWrite(SerialHandle handle, const char *data, std::size_t length);

// Reads up to maxBytes of what has arrived, possibly none. False when the read call fails,
// which includes a far side that has hung up.
bool serialRead(SerialHandle handle, char *buffer, std::size_t maxBytes, std::size_t *got);

// Queries and clears the line's error state: true when a line error (framing, parity,
// overrun, break) occurred since the last query, or the far side hung up.
bool serialLineError(SerialHandle handle);

// Gives up the exclusive use taken by serialOpen, then closes.
bool serialClose(SerialHandle handle);

// The system error code of the last failed call.
unsigned long serialLastError();

// The device path of port COMn: "COM3", or "\\.\COM12" from 10 on.
std::string comDevicePath(int number);

} // namespace platform
