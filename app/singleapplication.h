#pragma once

#include <QApplication>
#include <QSharedMemory>
#include <QString>

class QLocalServer;
class QLocalSocket;

// The application object of a program that runs as one copy at a time. The first copy holds
// one byte of shared memory under the unique key and listens on a local socket of the same
// name; a later copy finds the key taken, hands its message to the first one and ends.
class SingleApplication : public QApplication
{
    Q_OBJECT

public:
    SingleApplication(int &argc, char **argv, const QString &uniqueKey);

    // True when another copy already runs.
    bool isRunning();
    // Sends one message to the first copy; true when it was written.
    bool sendMessage(const QString &message);

signals:
    void messageAvailable(QString message);

public slots:
    void receiveMessage();

private:
    bool connectToFirstCopy();
    void startServer();

    bool _isRunning = false;
    QString _uniqueKey;
    QSharedMemory sharedMemory;
    QLocalServer *localServer = nullptr;
    // The connection that showed the first copy alive; sendMessage writes through it.
    QLocalSocket *firstCopy = nullptr;
};
