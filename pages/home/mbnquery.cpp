// The mobile-broadband query of the Home page: a command interpreter kept running as a child,
// into which readConnectStatus types the interface-list command; the entry that carries this
// device's IMEI gives the connection state.
#include "pages/home/home.h"

#include "pages/home/mbnparser.h"
#include "platform/interpreter.h"

#include <QProcess>

void Home::startMbnProcess()
{
    process = platform::startCommandInterpreter(this);
    if (!process)
        return;
    connect(process, &QProcess::readyReadStandardOutput, this, &Home::read_MBNdata);
    // The interface list is parsed by its English labels: US code page.
    if (process->state() != QProcess::NotRunning)
        process->write("chcp 437\r\n");
}

void Home::read_MBNdata()
{
    if (!process)
        return;
    mbnBuffer.append(QString::fromLocal8Bit(process->readAllStandardOutput()));
    const auto entries = takeMbnEntries(mbnBuffer);
    if (imei.isEmpty())
        return; // no IMEI read: no entry can be this device's
    const QString id = QString::fromLatin1(imei);
    for (const MbnEntry &entry : entries) {
        if (entry.deviceId == id)
            setMbnState(entry.state);
    }
}

void Home::closeMbnProcess()
{
    if (process)
        process->close();
}
