#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class Command;
class Home;
class LoginDialog;
class PageHost;
class QWidget;
class Security;

// The start-up PIN check that the heartbeat's last step of the initial read runs once the
// device has answered: the ME-PIN (entered from the stored code when auto entry is on, else
// asked for in a dialog; the retry limit ends the program) and the SIM's PIN or PUK (asked for
// in the SIM dialog, which it owns; a SIM state that cannot be read is read again every 500 ms,
// at most 40 more times, then the user is told).
//
// What the window must do is announced by signals: the quit (the retry limit, or the user
// chose to quit instead of entering the ME-PIN), the pages' lock (the device refused the
// ME-PIN outright), a SIM code being asked for (the tray and the notifications follow it).
class StartupCheck : public QObject
{
    Q_OBJECT

public:
    // window: where the dialogs are centred and the boxes shown; host and security: what the
    // dialogs enter the codes through.
    StartupCheck(QWidget &window, PageHost &host, Command &channel, Home &home, Security &security);
    ~StartupCheck() override;

    // The ME-PIN: a locked device is unlocked with the stored ME-PIN (auto entry) or the user
    // is asked. The quit it may decide is announced (quitRequested) before it returns.
    void checkMePin();
    // A SIM that waits for its PIN (and the device does not enter it itself) or its PUK is
    // asked for it; an unreadable state starts the retries.
    void checkSim();
    // One retry of the SIM check (the retry timer's tick).
    void retrySim();
    // The device is away (or handed to an update, or the program ends): the retries stop.
    void stopSimRetries();

    // What the last SIM check found: whether it could read what the SIM waits for, and
    // whether the SIM waits for a code the user must enter ("PIN" or "PUK", else empty).
    bool simStateRead() const { return stateRead; }
    bool simNeedsCode() const { return needsCode; }
    QString simCodeKind() const { return codeKind; }
    // The retries of an unreadable SIM state: running, their spacing and how many ran.
    bool isRetryingSim() const { return retryTimer.isActive(); }
    int simRetryIntervalMs() const { return retryTimer.interval(); }
    int simRetries() const { return retries; }

    // The SIM dialog (created with the check, kept while it lives, without a parent).
    LoginDialog &simDialog() { return *dialog; }

public slots:
    // The window's language changed: the SIM dialog shows it.
    void retranslate();

signals:
    void quitRequested();
    void pagesLockRequested();
    // The SIM check asks for the SIM's "PIN" or "PUK".
    void simCodeAsked(const QString &kind);

private:
    // Reads the ME-PIN lock state into meLocked and meLockMode.
    void readMeLockState();
    // Connects what a start-up dialog asks of the window.
    void connectDialog(LoginDialog *loginDialog);
    // Places a dialog centred over the window.
    void centreOver(QWidget *shown) const;

    QWidget &window;
    PageHost &host;
    Command &channel;
    Home &home;
    Security &security;

    std::unique_ptr<LoginDialog> dialog;
    QTimer retryTimer;
    int retries = 0;
    bool meLocked = false;  // the ME-PIN lock is on (waiting, or unlocked)
    int meLockMode = 0;     // 0 lock off, 1 waiting for the ME-PIN, 2 on and unlocked
    bool needsCode = false; // the SIM waits for a code the user must enter
    bool stateRead = false; // the last SIM check could read what the SIM waits for
    QString codeKind;       // "PIN" or "PUK" when needsCode
    // The SIM dialog is being run: a further SIM check asks through it.
    bool dialogRunning = false;
};
