#pragma once

#include "answershaper.h"

#include <QString>
#include <QStringList>

class DeviceState;

// What the control commands act on (controllanguage.h); the simulator implements it:
//   the device's state and the fault armed for its next answer;
//   its modes, whether it is plugged in and answering, its first port;
//   unplugging, plugging in, restarting, quitting;
//   the next step of an over-the-air update;
//   the SCSI commands its CD-ROM drive takes.
class ControlTarget
{
public:
    virtual ~ControlTarget() = default;

    virtual DeviceState &state() = 0;
    virtual AnswerShaper::Fault &armedFault() = 0;

    // Every mode "mode MODE" takes.
    virtual QStringList modeNames() const = 0;
    virtual bool isPlugged() const = 0;
    // Plugged in with the port that answers commands (mode "normal").
    virtual bool hasAtPort() const = 0;
    // The first listed port, "-" when none is listed.
    virtual QString firstPortPath() const = 0;

    // Unplugs the device and cancels a pending restart or update.
    virtual void unplug() = 0;
    // The mode the next plug() plugs the device in.
    virtual void setMode(const QString &mode) = 0;
    // Plugs the device in (new ports, power-up); false when a port could not be made.
    virtual bool plug() = 0;
    // Restarts the device as after AT+RESET.
    virtual void reboot() = 0;
    // The over-the-air update under way takes its next step now; false when none is due.
    virtual bool fotaNext() = 0;
    // Asks the program to quit once this reply is out.
    virtual void quit() = 0;
    // A SCSI command sent to the CD-ROM drive (the command bytes): the reply line.
    virtual QString scsi(const QByteArray &cdb) = 0;
};
