#include "fotaprogress.h"

#include "devicestate.h"
#include "eventlog.h"

namespace {

// The step where the device leaves to install.
const char *const kLeave = "@leave";

bool isFinalStatus(const QString &status)
{
    return status.contains(QLatin1String("successed"))
           || status.contains(QLatin1String("completed"));
}

} // namespace

FotaProgress::FotaProgress(DeviceState &state, EventLog &log, QObject *parent)
    : QObject(parent), m_state(state), m_log(log)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
}

void FotaProgress::start()
{
    const QString result = m_state.str(QStringLiteral("fota.result"));
    if (!m_state.flag(QStringLiteral("apn.present"))) {
        m_steps = QStringList{QStringLiteral("detecting"), QStringLiteral("Get the APN Failed")};
    } else if (result == QLatin1String("no new version") || result == QLatin1String("detect failed")
               || result == QLatin1String("Get the APN Failed")) {
        m_steps = QStringList{QStringLiteral("detecting"), result};
    } else if (result == QLatin1String("download failed")
               || result == QLatin1String("download pending")) {
        m_steps = QStringList{QStringLiteral("detecting"), QStringLiteral("found new version"),
                              QStringLiteral("downloading"), result};
    } else {
        // The device installs: it leaves, shows only its "DIAG 901D" port while it flashes,
        // and comes back with the result (and the new firmware when it succeeded).
        m_steps = QStringList{QStringLiteral("detecting"),
                              QStringLiteral("found new version"),
                              QStringLiteral("downloading"),
                              QStringLiteral("download successed"),
                              QStringLiteral("installing"),
                              QString::fromLatin1(kLeave),
                              result};
    }
    m_index = 0;
    m_away = false;
    m_log.event(QStringLiteral("fota start"));
    step();
}

void FotaProgress::resumeInstall()
{
    if (!m_away)
        return;
    m_log.event(QStringLiteral("fota resume"));
    m_timer.start(qMax(0, m_state.number(QStringLiteral("fota.installMs"))));
}

bool FotaProgress::next()
{
    if (!m_timer.isActive())
        return false;
    m_timer.stop();
    step();
    return true;
}

void FotaProgress::cancel()
{
    m_timer.stop();
    m_steps.clear();
    m_index = 0;
    m_away = false;
}

void FotaProgress::step()
{
    if (m_index >= m_steps.size())
        return;
    const QString step = m_steps.at(m_index++);
    const int stepMs = qMax(0, m_state.number(QStringLiteral("fota.stepMs")));
    if (step == QLatin1String(kLeave)) {
        m_away = true;
        emit leaveRequested();
        m_timer.start(qMax(0, m_state.number(QStringLiteral("fota.installMs"))));
        return;
    }
    m_state.setStr(QStringLiteral("fota.status"), step);
    m_log.event(QStringLiteral("fota %1").arg(step));
    if (m_index == m_steps.size() && m_away) {
        m_away = false;
        if (isFinalStatus(step))
            m_state.setStr(QStringLiteral("firmware"),
                           m_state.str(QStringLiteral("fota.newFirmware")));
        emit returnRequested();
        return;
    }
    if (m_index < m_steps.size())
        m_timer.start(stepMs);
}
