#pragma once

#include "device/answers.h"
#include "device/mbnparser.h"
#include "device/readchain.h"
#include "pages/common/infomessage.h"
#include "pages/home/stripreaders.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MbnQuery;
class PageHost;

namespace Ui {
class Home;
}

// Page 0: what the device is and how it is connected, with the one information line on which
// every page posts its event texts. It also fills the temperature and power pictures of the
// window's status strip (StripReaders) and asks the system's mobile-broadband tool for the
// connection state in USB-modem mode (MbnQuery).
//
// home.cpp: construction, initial read, poll cycle, information line, language;
// homereaders.cpp: the device readers.
class Home : public QWidget
{
    Q_OBJECT

public:
    explicit Home(PageHost &host, QWidget *parent = nullptr);
    ~Home() override;

    // Puts "-" into every device value and blanks the strip; the argument makes no
    // difference. Always true.
    bool clearDeviceInfo(bool enable);
    // The page's part of the initial read after the device has arrived: eight readers, each
    // one a step of the window's progress counter (SetProgressSignal), as one chain of queued
    // requests; done is called at its end. A second call drops a read still under way (its
    // done is not called).
    void loadDeviceInfo(std::function<void()> done);

    // Device readers; each asks the device and shows what it answered.
    void readPhoneNumber();
    void readImei();
    // From the device in Router mode, else through the mobile-broadband query.
    void readConnectStatus();
    void readEthStatus();
    void readSimState();
    void readVersion();
    void readNetMode();
    // The "modem-skin-usr" temperature, -1 when the device did not answer.
    int readTemperature();
    // The connection state the mobile-broadband query found for this device.
    void setMbnState(const QString &state);

    // Status strip: temperature warning and USB power pictures (StripReaders).
    void readTempWarnLevel() { strip.readTempWarnLevel(); }
    // True when a power picture was set.
    bool readUsbPower() { return strip.readUsbPower(); }
    // Re-sends the URC port setting and refreshes the power picture.
    void configUrcPort() { strip.configUrcPort(); }
    void configUrcPortQueued(QObject *context, std::function<void()> done)
    {
        strip.configUrcPortQueued(context, std::move(done));
    }
    // The device has just arrived: its power warning is due again, held back until the
    // initial read is over (initialReadDone shows it).
    void deviceArrived() { strip.deviceArrived(); }
    void initialReadDone() { strip.initialReadDone(); }
    qint16 usbPower() const { return strip.usbPower(); }

    // Shows message on the information line unless it is the message shown last.
    void showInfoMessage(const InfoMessage &message);
    // Shows message and keeps it past the line's 30 seconds, for as long as the state it
    // explains lasts: until another message replaces it or releaseInfoMessage() ends it.
    void holdInfoMessage(const InfoMessage &message);
    // The state a held message explained is over: the message leaves the line.
    void releaseInfoMessage();
    // What the information line shows now: empty once the message has expired.
    InfoMessage infoMessage() const { return shownInfo; }
    // The connection state the status label shows; none while it shows "-".
    std::optional<Answers::ConnState> connectionState() const { return shownConnection; }
    // Shows the mode, the connection state and the information message in the language now in
    // use (after a language switch). The error code and the other values are the device's
    // own words and stay as they are.
    void reRenderLanguage();
    // Ends the command-interpreter child of the mobile-broadband query.
    void closeMbnProcess();
    MbnQuery *mbnQuery() const { return mbn; }

    // The 3-second poll, which runs only while this page is shown. Starting it resets the
    // cycle, so that its first tick does the full read.
    void startPoll();
    void stopPoll();
    bool isPolling() const { return pollTimer.isActive(); }
    // The poll's timer, for a hold while an operation has the device (app/timerhold.h).
    QTimer *pollingTimer() { return &pollTimer; }
    void resetPollCycle() { pollTicks = 0; }
    // The 1-second check that lets the information line expire.
    void startInfoTimer() { infoTimer.start(); }
    void stopInfoTimer() { infoTimer.stop(); }
    bool infoTimerActive() const { return infoTimer.isActive(); }

    // pollTimer: 150-second and 15-second work, as a chain of queued exchanges (the event loop
    // runs between and during them; the same questions in the same order as the blocking
    // readers, the rest not sent after a time-out, their readers told of the failure); a tick while
    // the last one's chain is under way does nothing. pollRead tells the chain's end. infoTimer:
    // expiry of the information line.
    void pollTick();
    bool isPollReading() const { return pollChain.isRunning(); }
    void infoTick();

    // What the readers found: the IMEI (empty until read), the device mode (-1 unknown,
    // 0 Router, 1 Modem), when the current information message was shown.
    QByteArray deviceImei() const { return imei; }
    int deviceNetMode() const { return netMode; }
    QDateTime infoShownAt() const { return infoTime; }

    // Test hooks: when the current information message counts as shown; the IMEI the
    // mobile-broadband query looks for; the poll cycle's position.
    void setInfoTimeForTests(const QDateTime &time) { infoTime = time; }
    void setImeiForTests(const QByteArray &value) { imei = value; }
    int pollTicksForTests() const { return pollTicks; }
    void setPollTicksForTests(int ticks) { pollTicks = ticks; }

signals:
    void SetProgressSignal();
    // The device mode was read: true in USB-modem mode, false in router mode. The System page
    // follows it.
    void deviceModeRead(bool isModem);
    // The Signal button was clicked: the window opens the Signal window.
    void signalWindowRequested();
    // The reads of a poll tick have ended.
    void pollRead();

public slots:
    void updateUiLanguage();
    // Interface entries from the mobile-broadband query: the one with this device's IMEI
    // gives the connection state.
    void read_MBNdata(const QVector<MbnEntry> &entries);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The names of all three groups take the width of the widest, so that the values of the
    // groups above each other stand in one column and those beside them as far in.
    void alignValueColumns();
    // The connection status label; none shows "-".
    void showConnectionState(std::optional<Answers::ConnState> state);
    // The mode label; Unknown shows "-".
    void showMode(Answers::DeviceMode mode);
    // One exchange with the device: "OK"/"ERROR", 3 s.
    bool send(const char *command, QByteArray *answer);

    // What the readers do with an answer (answered: the exchange succeeded).
    void takePhoneNumber(bool answered, const QByteArray &answer);
    void takeImei(bool answered, const QByteArray &answer);
    void takeConnectStatus(bool answered, const QByteArray &answer);
    void takeEthStatus(bool answered, const QByteArray &answer);
    void takeVersion(bool answered, const QByteArray &answer);
    void takeNetMode(bool answered, const QByteArray &answer);
    int takeTemperature(bool answered, const QByteArray &answer);
    void takeSimState(const QByteArray &answer);
    static const char *const kPhoneNumberQuery;
    static const char *const kImeiQuery;
    static const char *const kConnectStatusQuery;
    static const char *const kEthStatusQuery;
    static const char *const kVersionQuery;
    static const char *const kNetModeQuery;
    static const char *const kTemperatureQuery;
    static const char *const kSimStateQuery;

    // A step of chain: one exchange whose answer goes to take.
    ReadChain::Step chainRead(ReadChain &chain, const char *command,
                              void (Home::*take)(bool, const QByteArray &));
    // The steps the poll and the initial read share: the connection state (from the
    // mobile-broadband tool in Modem mode), the Ethernet state (not in Modem mode), the strip's
    // temperature warning and USB power (nothing written once the chain is stalled).
    ReadChain::Step connectStatusStep(ReadChain &chain);
    ReadChain::Step ethStatusStep(ReadChain &chain);
    ReadChain::Step tempWarnStep(ReadChain &chain);
    ReadChain::Step usbPowerStep(ReadChain &chain);

    QString fwVersion;      // firmware revision read by readVersion, "-" when unknown
    bool infoShown = false; // an information message has been shown since start
    QDateTime infoTime;     // when the current information message was shown
    InfoMessage lastInfo;   // the information message shown last (kept after it expired)
    QByteArray phoneNumber;
    QByteArray imei;
    int netMode = -1; // -1 unknown, 0 Router, 1 Modem

    PageHost &host;
    Ui::Home *ui = nullptr;
    StripReaders strip;
    MbnQuery *mbn = nullptr;
    // Poll ticks since the cycle was last reset; the tick after a reset does the full read.
    int pollTicks = 0;
    QTimer infoTimer;
    QTimer pollTimer;
    // The poll under way (one at a time).
    ReadChain pollChain;
    // The page's part of the initial read under way.
    ReadChain loadChain;
    // What the language-dependent labels show, kept as state so that a language switch
    // shows it again in the other language at once.
    Answers::DeviceMode shownMode = Answers::DeviceMode::Unknown;
    std::optional<Answers::ConnState> shownConnection;
    InfoMessage shownInfo;
    // shownInfo is held: it does not expire.
    bool infoHeld = false;
};
