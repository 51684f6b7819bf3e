#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// A bare client of a simulated port, for the simulator's own tests: opens the slave of the
// pseudo-terminal raw, writes, and reads with a deadline. It tells a hang-up (the device
// went away) apart from silence.
class RawPort
{
public:
    RawPort() = default;
    ~RawPort();
    RawPort(const RawPort &) = delete;
    RawPort &operator=(const RawPort &) = delete;

    bool open(const QString &path);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    QString errorString() const { return m_error; }

    // One write call; false when it fails (EIO after a hang-up).
    bool write(const QByteArray &bytes);

    // Reads until the text read so far contains `until`, the deadline passes or the line
    // hangs up; each read that delivered bytes is one piece, in order.
    QList<QByteArray> readPieces(const QByteArray &until, int timeoutMs);
    QByteArray readUntil(const QByteArray &until, int timeoutMs);
    // Reads until at least `count` bytes have arrived (or the deadline, or a hang-up).
    QByteArray readBytes(int count, int timeoutMs);
    // Reads until a final result ("OK" or an "ERROR" line) has arrived.
    QByteArray readAnswer(int timeoutMs);
    // Writes command + "\r\n" and reads its answer.
    QByteArray exchange(const QByteArray &command, int timeoutMs = 3000);

    // The last read ended because the line hung up (POLLHUP, end of file or EIO).
    bool hungUp() const { return m_hungUp; }

    static bool isComplete(const QByteArray &answer);

private:
    QList<QByteArray> readPiecesWhile(const std::function<bool(const QByteArray &)> &more,
                                      int timeoutMs);

    int m_fd = -1;
    bool m_hungUp = false;
    QString m_error;
};
