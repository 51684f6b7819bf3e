#pragma once

#include "device/readchain.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class Command;
class Home;
class Network;
class QProgressDialog;
class Security;
class System;
class TimerHold;
class Widget;

// The window's once-a-second routine: it follows the device's presence, opens the AT port when
// the device shows up, lets it settle and runs the initial read of all pages, and turns a
// device that came up as its installer CD-ROM into a modem. It talks to the pages through
// their methods (startPoll, stopPoll, stopRetries...) and to the window through its public
// methods (its start-up PIN check, app/startupcheck.h; the page shown).
//
// The protocol's waits (1 s before and 13 s after the CD-ROM switch, the 6 s settle after an
// arrival, the 1 s between the parts of the initial read) are timer states through
// platform::clock::after: the event loop runs meanwhile. What runs during such a wait is the
// run policy of docs/ARCHITECTURE.md: the pages' timers that talk to the device and the power
// icon are held, the presence check goes on (a removal or re-plug ends the arrival, and the
// next tick starts it over), the progress dialog takes the user's input.
class Heartbeat : public QObject
{
    Q_OBJECT

public:
    Heartbeat(Widget &window, Command &channel, Home &home, Security &security, Network &network,
              System &system);
    ~Heartbeat() override;

    // The once-a-second tick starts (the window's start) or stops (the program ends, or a test
    // drives the ticks itself).
    void start();
    void stop();
    bool isRunning() const { return heartTimer.isActive(); }

    // One tick: while the device is ready a presence check, else a look for the device (the
    // CD-ROM switch, an update's follow-up, the port, or the absence). During a wait of an
    // arrival, and while a user operation runs (Widget::beginDeviceOperation), only the
    // presence check.
    void tick();
    // The initial read, which a tick that found the device starts a second later.
    void runInitialRead();

    // A protocol wait of an arrival or of the initial read is pending, or a part of the initial
    // read is under way: the tick or initial read that began it has not reached its end yet.
    bool isBusy() const { return waitPending || partHold != nullptr || finishChain.isRunning(); }
    // The device's port is open and the initial read has begun (or is over).
    bool isReady() const { return ready; }
    // The last look found no device: its next arrival waits for it to settle.
    bool isAbsent() const { return absent; }
    // A tick found the device: the initial read starts a second later.
    bool initialReadPending() const { return initTimer.isActive(); }

    // The channel lost its port (a line error), or an update takes the device: the polls stop
    // and the next tick starts the device afresh. A wait of an arrival ends with it.
    void portLost();
    // An update takes the device or the program ends: the initial read is not started, the
    // power icon stops.
    void stopDeviceTimers();

    // Holds every timer that talks to the device: the pages' polls, retries and refreshes and
    // the power icon (a wait of the heartbeat, a user operation).
    std::unique_ptr<TimerHold> holdDeviceTimers();

    // The power icon's tick (1 s while the device is ready): the URC port setting and the
    // strip's power picture, as queued exchanges (the event loop runs meanwhile); a tick while
    // the last one's reads are still under way does nothing. powerIconRead tells their end.
    void powerIconTick();
    bool powerIconRunning() const { return powerIconTimer.isActive(); }
    bool powerIconReading() const { return powerChain.isRunning(); }

    // The initial read's progress dialog and its value (0 to 30).
    const QProgressDialog *progressDialog() const { return progress; }
    int progressValue() const { return progressSteps; }
    // One step of the initial read's progress, announced by a page.
    void stepInitProgress();

    // While a firmware update holds the device each tick is the update's: the follower
    // returns true when it took the tick.
    void setUpdateFollower(std::function<bool()> follower) { updateFollower = std::move(follower); }

    // The CD-ROM mode switch: the device's installer volume and the command that turns it
    // into a modem.
    bool findCdromDrive(char *driveLetter);
    bool sendCdromData(char driveLetter);
    // The device node of the volume findCdromDrive found last: what sendCdromData opens where
    // volumes have no drive letters.
    QString cdromDevice() const { return cdromNode; }

signals:
    // A part of the initial read is done: the progress dialog shows value.
    void progressChanged(int value);
    // The four parts of an arrival's initial read are done (the start-up PIN checks follow).
    void deviceRead();
    // The arrival is over: the PIN checks, the radio's switch-on and the polls' start.
    void initialReadDone();
    // A device that was here is gone.
    void deviceLeft();
    // The reads of a power icon tick have ended.
    void powerIconRead();

private:
    // Stops the power icon's timer and its reads (stopPowerReads) when the device goes.
    void stopPowerIcon();
    void stopPowerReads();

    enum class Phase
    {
        Idle,
        CdromSwitch,
        Settling,
        InitialRead
    };

    // The steps of a tick that looks for the device, after the CD-ROM switch.
    void lookForDevice();
    void arrive();
    void deviceMissing();
    // The parts of the initial read, each after its 1 s wait. A part reads with its page's
    // function, which calls back when it is done (at once, when it reads blocking).
    void readPart(int part);
    // A part under way goes no further (the read is given up or started over).
    void dropPart();
    void finishInitialRead();
    // After the power check: the polls start, the SIM check and the Security page's read.
    void finishArrival();

    // A protocol wait of phase, then next (unless the arrival ends meanwhile).
    void waitThen(unsigned ms, Phase phase, std::function<void()> next);
    // Ends a pending wait of an arrival: the device went away or was re-plugged.
    void abandonArrival(const char *why);
    // The presence check during a wait.
    void watchDuringWait();
    // The pages' timers that the initial read starts and that talk to the device, as each page
    // hands them out: held while the heartbeat waits and while the ME-PIN check runs.
    std::vector<QTimer *> pageTimers();

    void showInitProgress();
    void setProgress(int value);
    void hintCdromAccess(int errorCode);

    Widget &window;
    Command &channel;
    Home &home;
    Security &security;
    Network &network;
    System &system;

    QTimer heartTimer;
    QTimer initTimer;
    QTimer powerIconTimer;
    // A child of the window, which outlives the heartbeat.
    QProgressDialog *progress = nullptr;
    int progressSteps = 0;

    bool absent = false;
    bool ready = false;
    Phase phase = Phase::Idle;
    bool waitPending = false;
    // The reads of a power icon tick (one at a time).
    ReadChain powerChain;
    // The power check at the end of the initial read, and whether it wants the radio on.
    ReadChain finishChain;
    bool radioWanted = true;
    // The port was lost (or an update took the device) during the arrival.
    bool lostDuringArrival = false;
    // The parent of a pending wait's timer: deleting it cancels the wait.
    std::unique_ptr<QObject> waitContext;
    // The pages' timers held during a wait.
    std::unique_ptr<TimerHold> waitHold;
    // The page timers, held while a part of the initial read is under way.
    std::unique_ptr<TimerHold> partHold;
    // Counts the parts started, so that the end of one dropped meanwhile does nothing.
    unsigned partsStarted = 0;

    std::function<bool()> updateFollower;
    QString cdromNode;
    bool cdromAccessHinted = false;
};
