#include "ptyport.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A new master with its slave path, or -1 with the reason.
int openMaster(QString *path, QString *error)
{
    const int fd = posix_openpt(O_RDWR | O_NOCTTY);
    if (fd < 0) {
        *error = QStringLiteral("posix_openpt: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return -1;
    }
    char name[128] = {};
    if (grantpt(fd) != 0 || unlockpt(fd) != 0 || ptsname_r(fd, name, sizeof name) != 0) {
        *error = QStringLiteral("pseudo-terminal set-up: %1")
                     .arg(QString::fromLocal8Bit(strerror(errno)));
        ::close(fd);
        return -1;
    }
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    *path = QString::fromLocal8Bit(name);
    return fd;
}

} // namespace

PtyPort::PtyPort(const QString &description, QObject *parent)
    : QObject(parent), m_description(description)
{
}

PtyPort::~PtyPort()
{
    close();
}

bool PtyPort::open(const QStringList &avoidPaths, QString *error)
{
    close();
    // A path still listed in avoidPaths is held open while another one is taken, so the
    // kernel hands out a different number: every plug-in is a new device node.
    QList<int> held;
    int master = -1;
    QString path;
    for (int tries = 0; tries < 32; ++tries) {
        master = openMaster(&path, error);
        if (master < 0 || !avoidPaths.contains(path))
            break;
        held.append(master);
        master = -1;
    }
    for (int fd : held)
        ::close(fd);
    if (master < 0) {
        if (error->isEmpty())
            *error = QStringLiteral("no new pseudo-terminal");
        return false;
    }

    const int slave = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        *error = QStringLiteral("open %1: %2").arg(path, QString::fromLocal8Bit(strerror(errno)));
        ::close(master);
        return false;
    }
    termios tio{};
    if (tcgetattr(slave, &tio) == 0) {
        cfmakeraw(&tio);
        tio.c_cflag |= CLOCAL | CREAD;
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        cfsetispeed(&tio, B115200);
        cfsetospeed(&tio, B115200);
        tcsetattr(slave, TCSANOW, &tio);
    }
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

    m_master = master;
    m_slave = slave;
    m_path = path;
    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, [this] { readMaster(); });
    m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, [this] { flushOutput(); });
    return true;
}

void PtyPort::close()
{
    // The notifiers may be the ones whose signal is being delivered right now.
    for (QSocketNotifier *n : {m_readNotifier, m_writeNotifier}) {
        if (n) {
            n->setEnabled(false);
            n->deleteLater();
        }
    }
    m_readNotifier = nullptr;
    m_writeNotifier = nullptr;
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = -1;
    m_slave = -1;
    m_line.clear();
    m_output.clear();
}

void PtyPort::write(const QByteArray &bytes)
{
    if (m_master < 0)
        return;
    m_output += bytes;
    flushOutput();
}

void PtyPort::flushOutput()
{
    while (m_master >= 0 && !m_output.isEmpty()) {
        const ssize_t n = ::write(m_master, m_output.constData(), size_t(m_output.size()));
        if (n > 0) {
            m_output.remove(0, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Nobody reads the slave: keep the rest until there is room.
            if (m_writeNotifier)
                m_writeNotifier->setEnabled(true);
            return;
        }
        m_output.clear();
    }
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(false);
}

void PtyPort::readMaster()
{
    QList<QByteArray> lines;
    QByteArray raw;
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        raw.append(buffer, int(n));
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (c == '\r') {
                lines.append(m_line);
                m_line.clear();
            } else if (c != '\n' && m_line.size() < kMaxLine) {
                m_line += c;
            }
        }
    }
    if (!raw.isEmpty())
        emit bytesReceived(raw);
    for (const QByteArray &line : lines)
        emit commandReceived(line);
}
