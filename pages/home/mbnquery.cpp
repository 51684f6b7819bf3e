#include "pages/home/mbnquery.h"

#include "platform/interpreter.h"

#include <QProcess>

MbnQuery::MbnQuery(QObject *parent) : QObject(parent) {}

MbnQuery::~MbnQuery()
{
    close();
}

void MbnQuery::start()
{
    m_process = platform::startCommandInterpreter(this);
    if (!m_process)
        return;
    connect(m_process, &QProcess::readyReadStandardOutput, this, &MbnQuery::readOutput);
    if (m_process->state() != QProcess::NotRunning)
        m_process->write("chcp 437\r\n");
}

void MbnQuery::ask()
{
    if (m_process && m_process->state() != QProcess::NotRunning)
        m_process->write(QStringLiteral("netsh mbn show interface\r\n").toLatin1());
}

void MbnQuery::close()
{
    if (m_process)
        m_process->close();
}

void MbnQuery::readOutput()
{
    if (!m_process)
        return;
    m_buffer.append(QString::fromLocal8Bit(m_process->readAllStandardOutput()));
    const auto entries = takeMbnEntries(m_buffer);
    emit entriesRead(entries);
}

#include "moc_mbnquery.cpp"
