// The start-up PIN check: the window's ME-PIN and SIM checks that the initial read runs once
// the device has answered, and the quit they may decide on.
#include "app/widget.h"

#include "device/lockanswers.h"
#include "device/pincodes.h"
#include "pages/common/prompt.h"
#include "pages/home/home.h"
#include "pages/network/network.h"
#include "pages/security/logindialog.h"
#include "pages/security/passwordini.h"
#include "pages/security/security.h"
#include "pages/system/system.h"

#include <QCoreApplication>
#include <QDebug>

void Widget::connectLoginDialog(LoginDialog *dialog)
{
    connect(dialog, &LoginDialog::pagesLockRequested, this, &Widget::lockPages);
    connect(dialog, &LoginDialog::quitRequested, this, &Widget::quitProgram);
}

void Widget::centreOver(QWidget *dialog) const
{
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    dialog->move(topLeft.x() + (width() - dialog->width()) / 2,
                 topLeft.y() + (height() - dialog->height()) / 2);
}

void Widget::quitProgram()
{
    quitting = true;
    stopDeviceTimers();
    heartTimer.stop();
    home->stopInfoTimer();
    command.CloseCom();
    // Also ends a modal loop that is running (the start-up dialog's).
    QCoreApplication::exit(0);
}

void Widget::lockPages()
{
    home->clearDeviceInfo(false);
    system->EnableControls(false);
    security->SetAllControlsEnabled(false);
}

void Widget::ReadMePinLockState()
{
    meLocked = false;
    QByteArray answer;
    if (!command.SendAT("AT^DEVLOCK=1\r\n", &answer, 3000, "OK", "ERROR"))
        return;
    const Answers::MeLockAnswer lock = Answers::parseMeLock(answer);
    if (!lock.hasFields())
        return;
    switch (lock.state) {
    case '0':
        meLocked = false;
        meLockMode = 0;
        break;
    case '1':
        meLockMode = 1;
        meLocked = true;
        break;
    case '2':
        meLockMode = 2;
        meLocked = true;
        break;
    default:
        break;
    }
}

void Widget::CheckMePinAtStartup()
{
    LoginDialog dialog(*this, *security);
    connectLoginDialog(&dialog);
    centreOver(&dialog);

    ReadMePinLockState();
    if (!meLocked)
        return;
    dialog.meStep = true;
    dialog.meLockMode = meLockMode;

    QByteArray answer;
    command.SendAT("AT^DEVLOCK=1\r\n", &answer, 3000, "OK", "ERROR");
    const Answers::MeLockAnswer lock = Answers::parseMeLock(answer);
    if (!lock.hasFields())
        return;
    const QString retryLimit = tr("The upper limit of ME-PIN code retries has been reached. "
                                  "\nClose Link Panel");
    const PasswordIni ini;
    if (lock.attemptsExhausted()
        || ini.readValue(PasswordIni::kGroup, PasswordIni::kLimitTimesKey)
               == QLatin1String("true")) {
        promptMessage(Prompt::Icon::Warning, this, QStringLiteral(" "), retryLimit);
        quitProgram();
        return;
    }
    // Lock on, but the device is already unlocked.
    if (meLockMode != 1)
        return;

    const QString autoEntry = ini.readValue(PasswordIni::kGroup, PasswordIni::kAutoEntryKey);
    bool ask = autoEntry.isEmpty() || autoEntry == QLatin1String("false");
    if (!ask) {
        const QString stored = ini.readValue(PasswordIni::kGroup, PasswordIni::kPasswordKey);
        // An automatic entry sends only a well-formed code and never spends the last attempt:
        // a stale code would otherwise lock the device for good without the user being asked.
        if (!isValidMePin(stored) || lock.attemptsLeft.value_or(0) <= 1) {
            ask = true;
        } else {
            const QByteArray unlock = "AT^DEVLOCK=1,2,\"" + stored.toLatin1() + "\"\r\n";
            QByteArray unlockAnswer;
            if (command.SendAT(unlock.constData(), &unlockAnswer, 3000, "OK", "ERROR")) {
                security->mePinAccepted(stored);
            } else {
                promptMessage(Prompt::Icon::Information, this, QStringLiteral(" "),
                              tr("Please enter the correct password!"));
                ask = true;
            }
            home->readSimState();
        }
    }
    if (!ask)
        return;

    dialog.SetFieldEnabled(1, true);
    dialog.SetFieldEnabled(2, false);
    dialog.SetFieldEnabled(3, false);
    Prompt::current().runDialog(&dialog);
}

void Widget::CheckSimPinAtStartup()
{
    // A check while the dialog is being run (the device came back, or the Security page found
    // the SIM waiting for its PUK) asks through that run: running the dialog a second time
    // inside the first would return at once and ask nothing.
    if (!simDialogRunning) {
        if (loginDialog->isVisible())
            loginDialog->done(QDialog::Rejected);
        centreOver(loginDialog);
    }

    simNeedsCode = false;
    simCodeKind.clear();
    QByteArray answer;
    if (!command.SendAT("AT^CPIN?\r\n", &answer, 3000, "OK", "ERROR")) {
        simStateRead = true;
    } else {
        using Code = Answers::SimCodeAnswer::Code;
        const Code code = Answers::parseSimCode(answer).code;
        if (code == Code::Pin) {
            QByteArray autoEntry;
            if (!command.SendAT("at+mgop=autocpin\r\n", &autoEntry, 3000, "OK", "ERROR")) {
                simStateRead = false;
            } else if (Answers::parseAutoEntryOn(autoEntry)) {
                // The device enters the SIM PIN itself.
                simNeedsCode = false;
                simStateRead = true;
            } else {
                simNeedsCode = true;
                simCodeKind = QStringLiteral("PIN");
                simStateRead = true;
            }
        } else if (code == Code::Puk) {
            simNeedsCode = true;
            simCodeKind = QStringLiteral("PUK");
            simStateRead = true;
        } else {
            simNeedsCode = false;
            simStateRead = true;
        }
    }

    if (!simStateRead) {
        if (!simCheckTimer.isActive()) {
            simCheckTries = 0;
            simCheckTimer.start(500);
        }
        return;
    }

    loginDialog->simPending = simNeedsCode;
    // A SIM PIN is kept only once this arrival's SIM has taken it.
    security->forgetSimPins();
    if (!simNeedsCode) {
        // Nothing to ask any more: a dialog still open for an earlier question closes.
        if (simDialogRunning)
            loginDialog->done(QDialog::Rejected);
        return;
    }
    const bool puk = simCodeKind == QLatin1String("PUK");
    loginDialog->SetFieldEnabled(1, false);
    loginDialog->SetFieldEnabled(2, true);
    loginDialog->SetFieldEnabled(3, puk);
    // The retry timer must not fire while the dialog waits: each tick would open it again.
    simCheckTimer.stop();
    // The open dialog asks the question of the device that is there now.
    if (simDialogRunning)
        return;
    emit simCodeAsked(simCodeKind);
    simDialogRunning = true;
    Prompt::current().runDialog(loginDialog);
    simDialogRunning = false;
}

void Widget::checkAutoSimpin()
{
    CheckSimPinAtStartup();
    if (simStateRead) {
        simCheckTimer.stop();
        simCheckTries = 0;
        return;
    }
    simCheckTries += 1;
    if (simCheckTries > 40) {
        // Stopped before the box: a tick during the box would show another one.
        simCheckTimer.stop();
        promptMessage(Prompt::Icon::Information, this, QString(),
                      tr("Failed to query device simpin parameters, please check device "
                         "status"));
    }
}
