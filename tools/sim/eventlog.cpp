#include "eventlog.h"
#include "tools/sim/logescape.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool EventLog::open(const QString &path, QString *error)
{
    m_file.setFileName(path);
    // The log holds every code a program sent: owner-only, also when left from an earlier run.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("cannot write the log %1: %2").arg(path, m_file.errorString());
        return false;
    }
    return true;
}

QByteArray EventLog::escape(const QByteArray &bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(bytes.size() + 8);
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            if (c < 0x20 || c >= 0x7f) {
                out += "\\x";
                out += hex[c >> 4];
                out += hex[c & 0xf];
            } else {
                out += ch;
            }
        }
    }
    return out;
}

QByteArray EventLog::unescape(const QByteArray &text)
{
    return unescapeLogText(text);
}

void EventLog::line(const char *kind, const QByteArray &text)
{
    if (!m_file.isOpen())
        return;
    m_file.write(QByteArray(kind) + '\t' + text + '\n');
    m_file.flush();
}
