#include "app/singleapplication.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <memory>

namespace {
constexpr int kSocketTimeoutMs = 1000;
constexpr unsigned long kConnectRetryMs = 50;
} // namespace

SingleApplication::SingleApplication(int &argc, char **argv, const QString &uniqueKey)
    : QApplication(argc, argv), _uniqueKey(uniqueKey)
{
    sharedMemory.setKey(_uniqueKey);

    if (sharedMemory.attach()) {
        if (connectToFirstCopy()) {
            _isRunning = true;
            return;
        }
        // Nobody answers under the key: the copy that made the segment is gone. On Linux a
        // crashed or killed copy leaves its segment behind, and a plain attach would refuse
        // every later start. Letting go of the last attachment removes the segment.
        sharedMemory.detach();
    }

    if (sharedMemory.create(1)) {
        startServer();
        return;
    }
    if (sharedMemory.error() == QSharedMemory::AlreadyExists) {
        // Someone else still holds the segment (a copy that was too busy to answer, or one
        // starting at this very moment): this copy is the second one.
        _isRunning = true;
        return;
    }
    qDebug("Unable to create single instance.");
}

bool SingleApplication::isRunning()
{
    return _isRunning;
}

bool SingleApplication::sendMessage(const QString &message)
{
    if (!_isRunning)
        return false;

    std::unique_ptr<QLocalSocket> ownSocket;
    QLocalSocket *socket = firstCopy;
    if (!socket || socket->state() != QLocalSocket::ConnectedState) {
        ownSocket = std::make_unique<QLocalSocket>();
        socket = ownSocket.get();
        socket->connectToServer(_uniqueKey, QIODevice::WriteOnly);
        if (!socket->waitForConnected(kSocketTimeoutMs)) {
            qDebug().noquote() << socket->errorString();
            return false;
        }
    }

    socket->write(message.toUtf8());
    if (!socket->waitForBytesWritten(kSocketTimeoutMs)) {
        qDebug().noquote() << socket->errorString();
        return false;
    }
    socket->disconnectFromServer();
    return true;
}

void SingleApplication::receiveMessage()
{
    QLocalSocket *socket = localServer->nextPendingConnection();
    if (!socket)
        return;
    if (socket->bytesAvailable() <= 0 && !socket->waitForReadyRead(kSocketTimeoutMs)) {
        qDebug().noquote() << socket->errorString();
        socket->deleteLater();
        return;
    }
    const QByteArray bytes = socket->readAll();
    emit messageAvailable(QString::fromUtf8(bytes));
    socket->disconnectFromServer();
    socket->deleteLater();
}

// A first copy creates its server right after the shared memory, so a server that is not
// there yet gets a second chance for up to a second before the segment counts as stale.
bool SingleApplication::connectToFirstCopy()
{
    auto *socket = new QLocalSocket(this);
    QElapsedTimer elapsed;
    elapsed.start();
    for (;;) {
        const qint64 left = kSocketTimeoutMs - elapsed.elapsed();
        if (left <= 0)
            break;
        socket->connectToServer(_uniqueKey, QIODevice::WriteOnly);
        if (socket->waitForConnected(static_cast<int>(left))) {
            firstCopy = socket;
            return true;
        }
        socket->abort();
        QThread::msleep(kConnectRetryMs);
    }
    delete socket;
    return false;
}

void SingleApplication::startServer()
{
    localServer = new QLocalServer(this);
    connect(localServer, &QLocalServer::newConnection, this, &SingleApplication::receiveMessage);
    // A socket file left by a copy that was killed would block listening.
    QLocalServer::removeServer(_uniqueKey);
    if (!localServer->listen(_uniqueKey))
        qDebug().noquote() << localServer->errorString();
}
