#pragma once

#include "pages/common/pagehost.h"
#include "pages/common/signalhistory.h"
#include "widgets/statusstrip.h"

#include <QList>
#include <QStringList>

// A host for a page tested on its own, without the window: a real channel, a status strip
// that nobody shows, English, and the information texts kept in order.
//
//     TestHost host;
//     System page(host);
//     ... host.infoMessages ...
class TestHost : public PageHost
{
public:
    Command &channel() override { return command; }
    StatusStrip &statusStrip() override { return strip; }
    bool showsEnglish() const override { return english; }
    // Kept as the words of the language in use when it was posted.
    void showInfoMessage(const InfoMessage &message) override
    {
        infoMessages << message.text(english);
    }
    int lastUsbPower() const override { return usbPower; }
    SignalHistory &signalHistory() override { return history; }
    // The other pages' backup halves: what a test put in is handed out, what a restore
    // applies is kept.
    void fillSecurityBackup(SecurityBackup &record) override { record = securityHalf; }
    void fillNetworkBackup(NetworkBackup &record) override { record = networkHalf; }
    void applyNetworkBackup(const NetworkBackup &record, std::function<void()> done) override
    {
        appliedNetwork << record;
        done();
    }
    // Counts the operations begun and those still running; no window to cover.
    std::unique_ptr<DeviceOperation> beginDeviceOperation() override
    {
        ++operationsBegun;
        ++operationsRunning;
        return std::make_unique<DeviceOperation>([this] { --operationsRunning; });
    }
    SecurityRestoreResult applySecurityBackup(const SecurityBackup &record) override
    {
        appliedSecurity << record;
        return securityResult;
    }

    Command command;
    StatusStrip strip;
    SignalHistory history;
    bool english = true;
    QStringList infoMessages;
    int usbPower = 2;
    SecurityBackup securityHalf;
    NetworkBackup networkHalf;
    QList<NetworkBackup> appliedNetwork;
    QList<SecurityBackup> appliedSecurity;
    SecurityRestoreResult securityResult; // what applySecurityBackup reports
    int operationsBegun = 0;
    int operationsRunning = 0;
};
