#include "platform/interpreter.h"

#include "platform/fsredirect.h"

namespace platform {

QProcess *startCommandInterpreter(QObject *parent)
{
    // In a 32-bit build on 64-bit Windows the system folder would otherwise be redirected to
    // SysWOW64: the child would be the 32-bit cmd.exe with the 32-bit tools. The process is
    // created inside start(), so the redirection is back on before this returns.
    const FsRedirectionOff redirectionOff;
    auto *process = new QProcess(parent);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QStringLiteral("cmd.exe"), QStringList(), QIODevice::ReadWrite);
    return process;
}

} // namespace platform
