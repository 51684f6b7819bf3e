#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class DeviceState;
class EventLog;

// The over-the-air update after AT+MGOP=directupd (tools/sim/README.md, "Over time"):
//   start()              picks the steps from fota.result and shows the first
//   stop()               drops the steps still to come
//   leaveRequested()     the device leaves to install and lists only its "DIAG 901D" port
//   returnRequested()    the device comes back, installed, as a normal device that powers up
//   resumeInstall()      unplugged while installing and plugged in again: it installs for
//                        another fota.installMs and comes back
//   next()               the step that is due comes now (control "fota next")
// Each step sets fota.status and logs "fota <step>", one every fota.stepMs; installing takes
// fota.installMs.
class FotaProgress : public QObject
{
    Q_OBJECT

public:
    FotaProgress(DeviceState &state, EventLog &log, QObject *parent = nullptr);

    void start();
    // Pauses the steps still to come (the device was unplugged or restarts).
    void stop() { m_timer.stop(); }
    // Between the device's leaving to install and its return with the result.
    bool isInstalling() const { return m_away; }
    void resumeInstall();
    // The step that is due comes now, the ones after it at their usual pace; false when no
    // step is due (no update, or one paused while the device is unplugged).
    bool next();
    // Drops the update: nothing of it is left to resume.
    void cancel();

signals:
    void leaveRequested();
    void returnRequested();

private:
    void step();

    DeviceState &m_state;
    EventLog &m_log;
    QStringList m_steps;
    int m_index = 0;
    // Between the device's leaving to install and the last step, which brings it back.
    bool m_away = false;
    QTimer m_timer;
};
