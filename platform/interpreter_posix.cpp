#include "platform/interpreter.h"

#include "platform/paths.h"

#include <QProcessEnvironment>

namespace platform {

namespace {

// Used when the program itself was started without a PATH.
const char kDefaultPath[] = "/usr/local/bin:/usr/bin:/bin";

} // namespace

QProcess *startCommandInterpreter(QObject *parent)
{
    auto *process = new QProcess(parent);
    process->setProcessChannelMode(QProcess::MergedChannels);

    // The query line names "netsh" as on Windows: our stand-in, found first, prints the same
    // interface list from what this system knows about the modem.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString standins = platform::paths::inToolDir(QStringLiteral("netsh-standin"));
    QString path = environment.value(QStringLiteral("PATH"));
    if (path.isEmpty())
        path = QString::fromLatin1(kDefaultPath);
    environment.insert(QStringLiteral("PATH"), standins + QLatin1Char(':') + path);
    process->setProcessEnvironment(environment);

    process->start(QStringLiteral("/bin/sh"), QStringList(), QIODevice::ReadWrite);
    return process;
}

} // namespace platform
