/*
 * Reads a run log from disk on every call, splits it into messages at each "] -- " that ends a
 * line's head, and cuts each message where its source field begins; the public lists trim or
 * filter those raw messages.
 */
#include "tests/support/runlogreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

RunLogReader::RunLogReader(const QString &filePath) : m_path(filePath) {}

RunLogReader RunLogReader::inWorkDir(const QString &workDir)
{
    return RunLogReader(QDir(workDir).filePath(QStringLiteral("logs/runlog.txt")));
}

bool RunLogReader::exists() const
{
    return QFileInfo::exists(m_path);
}

QString RunLogReader::text() const
{
    QFile file(m_path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList RunLogReader::rawMessages() const
{
    // "] -- " ends the head of each line; what comes before the first one is no message.
    const QStringList pieces = text().split(QStringLiteral("] -- "));
    QStringList messages;
    // Example: "[t] [I] [1] [2] -- SendAT --> AT+GSN\r\n [x.cpp(5):f]" splits into a head piece
    // and one message piece, and section keeps "SendAT --> AT+GSN\r\n" before " [".
    for (int i = 1; i < pieces.size(); ++i)
        messages << pieces.at(i).section(QStringLiteral(" ["), 0, 0);
    return messages;
}

QStringList RunLogReader::messages() const
{
    QStringList messages;
    for (const QString &raw : rawMessages()) {
        const QString message = raw.trimmed();
        if (!message.isEmpty())
            messages << message;
    }
    return messages;
}

QStringList RunLogReader::messagesAfter(const QString &prefix) const
{
    QStringList found;
    for (const QString &raw : rawMessages()) {
        // Trimming after the prefix is cut keeps an empty answer as an empty string, whereas
        // messages() drops empty ones.
        if (raw.startsWith(prefix))
            found << raw.mid(prefix.size()).trimmed();
    }
    return found;
}

QStringList RunLogReader::sentCommands() const
{
    return messagesAfter(QStringLiteral("SendAT --> "));
}

QStringList RunLogReader::answers() const
{
    return messagesAfter(QStringLiteral("recv <-- "));
}
