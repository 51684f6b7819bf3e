#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;

// The simulator's control socket: a local socket that takes one command per line and
// answers each with one line ("ok ..." or "error ...").
class ControlServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<QString(const QString &line)>;

    explicit ControlServer(Handler handler, QObject *parent = nullptr);
    ~ControlServer() override;

    bool listen(const QString &path, QString *error);
    // Sends what is still buffered, then closes every connection and the socket file.
    void close();

private:
    void accept();
    void readFrom(QLocalSocket *socket);

    Handler m_handler;
    QLocalServer *m_server = nullptr;
};
