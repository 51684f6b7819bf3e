// The serial link on POSIX systems: a tty in raw mode, 115200 8N1, read without waiting.
#include "platform/serial.h"

#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/serial.h>
#endif

namespace platform {

namespace {

struct LinkState
{
    unsigned writeMsPerByte = 100;
    unsigned writeConstantMs = 1000;
#ifdef __linux__
    serial_icounter_struct counters{};
    bool haveCounters = false;
#endif
};

std::mutex g_mutex;
std::map<SerialHandle, LinkState> g_links;
thread_local unsigned long g_lastError = 0;

int fdOf(SerialHandle handle)
{
    return static_cast<int>(handle);
}

bool fail()
{
    g_lastError = static_cast<unsigned long>(errno);
    return false;
}

// True when the far side has gone: the master of a pseudo-terminal closed, or the USB
// device was unplugged. Both look like reads of 0 bytes to read() alone.
bool hungUp(int fd)
{
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) < 0)
        return false;
    return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

#ifdef __linux__
bool readCounters(int fd, serial_icounter_struct *out)
{
    // Pseudo-terminals have no counters (ENOTTY): that is not a line error.
    return ::ioctl(fd, TIOCGICOUNT, out) == 0;
}
#endif

} // namespace

SerialHandle serialOpen(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        fail();
        return kInvalidSerialHandle;
    }
    if (::ioctl(fd, TIOCEXCL) != 0 && errno != ENOTTY) {
        fail();
        ::close(fd);
        return kInvalidSerialHandle;
    }
    LinkState state;
#ifdef __linux__
    state.haveCounters = readCounters(fd, &state.counters);
#endif
    std::lock_guard<std::mutex> lock(g_mutex);
    g_links[fd] = state;
    return fd;
}

bool serialPurge(SerialHandle handle)
{
    if (::tcflush(fdOf(handle), TCIOFLUSH) != 0)
        return fail();
    return true;
}

bool serialDiscardInput(SerialHandle handle)
{
    if (::tcflush(fdOf(handle), TCIFLUSH) != 0)
        return fail();
    return true;
}

bool serialSetTimeouts(SerialHandle handle, unsigned writeMsPerByte, unsigned writeConstantMs)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_links.find(handle);
    if (it == g_links.end()) {
        g_lastError = EBADF;
        return false;
    }
    it->second.writeMsPerByte = writeMsPerByte;
    it->second.writeConstantMs = writeConstantMs;
    return true;
}

bool serialSetLine(SerialHandle handle, int baudRate)
{
    const int fd = fdOf(handle);
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0)
        return fail();
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    const speed_t speed = baudRate == 115200 ? B115200 : B9600;
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    if (::tcsetattr(fd, TCSANOW, &tio) != 0)
        return fail();
    int lines = TIOCM_DTR | TIOCM_RTS;
    if (::ioctl(fd, TIOCMBIS, &lines) != 0 && errno != ENOTTY && errno != EINVAL)
        return fail();
    return true;
}

bool serialWrite(SerialHandle handle, const char *data, std::size_t length)
{
    const int fd = fdOf(handle);
    unsigned perByte = 100;
    unsigned constant = 1000;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = g_links.find(handle);
        if (it != g_links.end()) {
            perByte = it->second.writeMsPerByte;
            constant = it->second.writeConstantMs;
        }
    }
    using clock = std::chrono::steady_clock;
    const auto deadline =
        clock::now() + std::chrono::milliseconds(std::uint64_t(perByte) * length + constant);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::write(fd, data + done, length - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return fail();
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
        if (left <= 0) {
            g_lastError = ETIMEDOUT;
            return false;
        }
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, static_cast<int>(left)) < 0 && errno != EINTR)
            return fail();
        if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
            g_lastError = EIO;
            return false;
        }
    }
    return true;
}

bool serialRead(SerialHandle handle, char *buffer, std::size_t maxBytes, std::size_t *got)
{
    const int fd = fdOf(handle);
    *got = 0;
    const ssize_t n = ::read(fd, buffer, maxBytes);
    if (n > 0) {
        *got = static_cast<std::size_t>(n);
        return true;
    }
    if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            return true;
        return fail();
    }
    // Nothing arrived, or the far side is gone: only poll can tell the two apart.
    if (hungUp(fd)) {
        g_lastError = EIO;
        return false;
    }
    return true;
}

bool serialLineError(SerialHandle handle)
{
    const int fd = fdOf(handle);
    if (hungUp(fd))
        return true;
#ifdef __linux__
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_links.find(handle);
    if (it == g_links.end() || !it->second.haveCounters)
        return false;
    serial_icounter_struct now{};
    if (!readCounters(fd, &now))
        return false;
    const serial_icounter_struct &was = it->second.counters;
    const bool error = now.frame != was.frame || now.parity != was.parity
                       || now.overrun != was.overrun || now.brk != was.brk
                       || now.buf_overrun != was.buf_overrun;
    it->second.counters = now;
    return error;
#else
    return false;
#endif
}

bool serialClose(SerialHandle handle)
{
    if (handle == kInvalidSerialHandle) {
        g_lastError = EBADF;
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_links.erase(handle);
    }
    // The exclusive flag belongs to the tty, not to this descriptor: it lasts until the last
    // of its users closes it. Cleared here, so that a port another program also has open is
    // not left locked against everyone but root, this program's next open included.
    ::ioctl(fdOf(handle), TIOCNXCL);
    if (::close(fdOf(handle)) != 0)
        return fail();
    return true;
}

unsigned long serialLastError()
{
    return g_lastError;
}

} // namespace platform
