#include "rawport.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

RawPort::~RawPort()
{
    close();
}

bool RawPort::open(const QString &path)
{
    close();
    m_hungUp = false;
    m_fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        m_error = QStringLiteral("open %1: %2").arg(path, QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    termios tio{};
    if (tcgetattr(m_fd, &tio) == 0) {
        cfmakeraw(&tio);
        tio.c_cflag |= CLOCAL | CREAD;
        tcsetattr(m_fd, TCSANOW, &tio);
    }
    tcflush(m_fd, TCIOFLUSH);
    return true;
}

void RawPort::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool RawPort::write(const QByteArray &bytes)
{
    if (m_fd < 0)
        return false;
    const ssize_t n = ::write(m_fd, bytes.constData(), size_t(bytes.size()));
    if (n != bytes.size()) {
        m_error = QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    return true;
}

QList<QByteArray> RawPort::readPieces(const QByteArray &until, int timeoutMs)
{
    return readPiecesWhile([&](const QByteArray &all) { return !all.contains(until); }, timeoutMs);
}

QByteArray RawPort::readBytes(int count, int timeoutMs)
{
    const QList<QByteArray> pieces =
        readPiecesWhile([&](const QByteArray &all) { return all.size() < count; }, timeoutMs);
    QByteArray all;
    for (const QByteArray &piece : pieces)
        all += piece;
    return all;
}

QList<QByteArray> RawPort::readPiecesWhile(const std::function<bool(const QByteArray &)> &more,
                                           int timeoutMs)
{
    QList<QByteArray> pieces;
    QByteArray all;
    m_hungUp = false;
    const QDeadlineTimer deadline(timeoutMs);
    while (m_fd >= 0 && more(all)) {
        pollfd p{m_fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        if (p.revents & POLLIN) {
            char buffer[1024];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n > 0) {
                pieces.append(QByteArray(buffer, int(n)));
                all += pieces.last();
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
        }
        if (p.revents & (POLLHUP | POLLERR | POLLIN)) {
            // End of file, EIO or POLLHUP without data: the far side has gone.
            m_hungUp = true;
            break;
        }
        if (deadline.hasExpired())
            break;
    }
    return pieces;
}

QByteArray RawPort::readUntil(const QByteArray &until, int timeoutMs)
{
    QByteArray all;
    for (const QByteArray &piece : readPieces(until, timeoutMs))
        all += piece;
    return all;
}

bool RawPort::isComplete(const QByteArray &answer)
{
    if (answer.contains("\r\nOK\r\n"))
        return true;
    const int error = answer.lastIndexOf("ERROR");
    return error >= 0 && answer.indexOf("\r\n", error) >= 0;
}

QByteArray RawPort::readAnswer(int timeoutMs)
{
    QByteArray all;
    m_hungUp = false;
    const QDeadlineTimer deadline(timeoutMs);
    while (!isComplete(all) && !m_hungUp && !deadline.hasExpired()) {
        // Up to the next line end, then a look for the final result.
        all += readUntil(QByteArrayLiteral("\n"), int(deadline.remainingTime()));
    }
    return all;
}

QByteArray RawPort::exchange(const QByteArray &command, int timeoutMs)
{
    if (!write(command + "\r\n"))
        return {};
    return readAnswer(timeoutMs);
}
