#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;

// One port of the simulated device: a pseudo-terminal whose slave the program opens. The
// simulator keeps a descriptor of the slave open itself, so the program can close and
// reopen its side without the master seeing a hang-up, and sets the slave raw (no echo, no
// line editing). Closing the port closes the master: the program then reads 0 bytes with
// POLLHUP and its writes fail with EIO, as after a USB unplug.
class PtyPort : public QObject
{
    Q_OBJECT

public:
    explicit PtyPort(const QString &description, QObject *parent = nullptr);
    ~PtyPort() override;

    // Opens a new pseudo-terminal whose slave path is none of avoidPaths.
    bool open(const QStringList &avoidPaths, QString *error);
    void close();

    bool isOpen() const { return m_master >= 0; }
    QString path() const { return m_path; }
    QString description() const { return m_description; }

    // Queues bytes for the program; never blocks.
    void write(const QByteArray &bytes);

signals:
    // A command line as received, without its "\r" ("\n" bytes are dropped).
    void commandReceived(const QByteArray &line);
    // The bytes of one read of the port exactly as the program wrote them, line ends
    // included; emitted before the command lines they complete.
    void bytesReceived(const QByteArray &bytes);

private:
    void readMaster();
    void flushOutput();

    static constexpr int kMaxLine = 4096;

    QString m_description;
    QString m_path;
    int m_master = -1;
    int m_slave = -1;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QByteArray m_line;
    QByteArray m_output;
};
