#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The simulator's log: one line per event, flushed at once so a test can read it while the
// simulator runs. "rx\t<command>" for each command received, "tx\t<bytes>" for each write
// to the program, "ev\t<what>" for plug-ins, unplugs and mode changes; with --log-bytes also
// "in\t<bytes>" for each read of a port, the bytes exactly as the program wrote them. Carriage
// return, line feed, tab and backslash are written as \r \n \t \\, other control and
// non-ASCII bytes as \xNN.
class EventLog
{
public:
    bool open(const QString &path, QString *error);

    void rx(const QByteArray &bytes) { line("rx", escape(bytes)); }
    void in(const QByteArray &bytes) { line("in", escape(bytes)); }
    void tx(const QByteArray &bytes) { line("tx", escape(bytes)); }
    void event(const QString &text) { line("ev", text.toUtf8()); }

    static QByteArray escape(const QByteArray &bytes);
    static QByteArray unescape(const QByteArray &text);

private:
    void line(const char *kind, const QByteArray &text);

    QFile m_file;
};
