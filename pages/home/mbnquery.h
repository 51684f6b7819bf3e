#pragma once

#include "device/mbnparser.h"

#include <QObject>
#include <QString>
#include <QVector>

class QProcess;

// The mobile-broadband query: a command interpreter kept running as a child, into which the
// interface-list command is typed; its output is gathered and cut into interface entries.
class MbnQuery : public QObject
{
    Q_OBJECT

public:
    explicit MbnQuery(QObject *parent = nullptr);
    ~MbnQuery() override;

    // Starts the interpreter and switches it to the US code page: the list is parsed by its
    // English labels.
    void start();
    // Types "netsh mbn show interface" into the interpreter; nothing when it is not running.
    void ask();
    // Ends the interpreter.
    void close();

    // The interpreter, nullptr when it could not be started.
    QProcess *process() const { return m_process; }
    // Its output not yet consumed.
    const QString &buffer() const { return m_buffer; }

signals:
    // Complete interface entries, in the order the list gave them.
    void entriesRead(const QVector<MbnEntry> &entries);

private:
    void readOutput();

    QProcess *m_process = nullptr;
    QString m_buffer;
};
