#include "app/updatelog.h"

#include "device/logmask.h"
#include "platform/paths.h"
#include "platform/privatefiles.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

namespace {

QString &testPath()
{
    static QString path;
    return path;
}

QString typeLabel(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("Debug:");
    case QtWarningMsg:
        return QStringLiteral("Warning:");
    case QtCriticalMsg:
        return QStringLiteral("Critical:");
    case QtFatalMsg:
        return QStringLiteral("Fatal:");
    case QtInfoMsg:
        break;
    }
    return QString();
}

} // namespace

QString updateLogPath()
{
    if (!testPath().isEmpty())
        return testPath();
    return platform::paths::inWorkDir(QStringLiteral("VARL_Update.log"));
}

void setUpdateLogPathForTests(const QString &path)
{
    testPath() = path;
}

bool resetUpdateLog()
{
    // It holds diagnostics with device answers: owner-only.
    platform::makePrivateFile(QFile::encodeName(updateLogPath()).toStdString());
    QFile file(updateLogPath());
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return false;
    file.close();
    return true;
}

void updateLogMessageHandler(QtMsgType type, const QMessageLogContext &context,
                             const QString &message)
{
    static QMutex mutex;
    QMutexLocker locker(&mutex);

    // Codes never reach this log in the clear either. They are masked first, in the message
    // as it was printed (a QByteArray or QString quoted and escaped by the debug stream), before
    // anything else is done to the text.
    const QString masked = QString::fromStdString(maskSecretsInDebugText(message.toStdString()));
    // The text goes through the local 8-bit encoding and is read back as UTF-8: unchanged
    // on UTF-8 systems, altered outside ASCII on others.
    const QByteArray localText = masked.toLocal8Bit();
    const QString timeStamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss "));
    const QString function = context.function ? QString::fromUtf8(context.function) : QString();
    const QString body = typeLabel(type) + QString::fromUtf8(localText);
    const QString line = QStringLiteral("%1 :  %2  %3").arg(timeStamp, function, body);

    platform::makePrivateFile(QFile::encodeName(updateLogPath()).toStdString());
    QFile file(updateLogPath());
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        return; // the line is lost; there is nowhere to report it
    QTextStream stream(&file);
    stream << line << "\n";
    stream.flush();
    file.close();
}
