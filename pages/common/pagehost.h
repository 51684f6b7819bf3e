#pragma once

#include "device/command.h"
#include "pages/common/backuprecords.h"
#include "pages/common/infomessage.h"

#include <QByteArray>

#include <functional>
#include <memory>

class QString;
class SignalHistory;
class StatusStrip;

// A user operation's hold on the window, from PageHost::beginDeviceOperation: while it lives
// the operation's steps have the device to themselves and the user waits (see "Run policy"
// in docs/ARCHITECTURE.md). Its end gives both back.
class DeviceOperation
{
public:
    explicit DeviceOperation(std::function<void()> end) : atEnd(std::move(end)) {}
    ~DeviceOperation()
    {
        if (atEnd)
            atEnd();
    }
    DeviceOperation(const DeviceOperation &) = delete;
    DeviceOperation &operator=(const DeviceOperation &) = delete;

private:
    std::function<void()> atEnd;
};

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

    // A user operation runs its steps on the channel (Command::request, Command::Run) until
    // the token ends: the pages' timers that talk to the device and the power icon are held,
    // the busy overlay takes the mouse and the keyboard, the heartbeat only checks that the
    // device is still there. Tokens nest; the last one to end gives the window back.
    virtual std::unique_ptr<DeviceOperation> beginDeviceOperation() = 0;

    // The settings backup and restore, run by the System page, gather and replay the halves
    // that the Security and Network pages keep. Both halves of a restore are applied quietly
    // (no box, no dialog); the Security half tells what it restored and what not, for the
    // restore's final message.
    virtual void fillSecurityBackup(SecurityBackup &record) = 0;
    virtual void fillNetworkBackup(NetworkBackup &record) = 0;
    // The Network half runs its steps while the event loop runs: done is called once at its
    // end (also when nothing was sent).
    virtual void applyNetworkBackup(const NetworkBackup &record, std::function<void()> done) = 0;
    virtual SecurityRestoreResult applySecurityBackup(const SecurityBackup &record) = 0;
};

// One exchange with the device on the host's channel: ok token "OK", error token "ERROR",
// 3 s unless the operation says otherwise.
inline bool sendAt(PageHost &host, const char *command, QByteArray *answer,
                   unsigned timeoutMs = 3000)
{
    return host.channel().SendAT(command, answer, timeoutMs, "OK", "ERROR");
}
