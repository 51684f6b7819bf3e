#pragma once

#include "device/command.h"
#include "pages/common/backuprecords.h"
#include "pages/common/infomessage.h"

#include <QByteArray>

class QString;
class SignalHistory;
class StatusStrip;

// What a page may ask of the window it lives in. The window implements it and hands it to
// every page it builds; a page never includes the window. What one page needs from another
// is a signal of the page that the window connects.
class PageHost
{
public:
    virtual ~PageHost() = default;

    // The one AT channel to the device.
    virtual Command &channel() = 0;
    // The window's status strip (SIM, network type, signal, operator, temperature, power).
    virtual StatusStrip &statusStrip() = 0;
    // True while the window shows English, false in Japanese.
    virtual bool showsEnglish() const = 0;
    // Posts an event on the Home page's information line; the line shows it in the language
    // in use, also after a switch.
    virtual void showInfoMessage(const InfoMessage &message) = 0;
    // The number of the Home page's last USB power reading ("at+mgop=usbpwrnow": 90 for a
    // 2.5 W host), 0 before the first.
    virtual int lastUsbPower() const = 0;
    // Every signal reading of the strip for the last 24 hours; whoever reads ^HCSQ adds to it.
    virtual SignalHistory &signalHistory() = 0;

    // The settings backup and restore, run by the System page, gather and replay the halves
    // that the Security and Network pages keep. Both halves of a restore are applied quietly
    // (no box, no dialog); the Security half tells what it restored and what not, for the
    // restore's final message.
    virtual void fillSecurityBackup(SecurityBackup &record) = 0;
    virtual void fillNetworkBackup(NetworkBackup &record) = 0;
    virtual void applyNetworkBackup(const NetworkBackup &record) = 0;
    virtual SecurityRestoreResult applySecurityBackup(const SecurityBackup &record) = 0;
};

// One exchange with the device on the host's channel: ok token "OK", error token "ERROR",
// 3 s unless the operation says otherwise.
inline bool sendAt(PageHost &host, const char *command, QByteArray *answer,
                   unsigned timeoutMs = 3000)
{
    return host.channel().SendAT(command, answer, timeoutMs, "OK", "ERROR");
}
