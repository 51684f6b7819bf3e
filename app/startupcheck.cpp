// The start-up PIN check (startupcheck.h): the ME-PIN and SIM checks that the initial read
// runs once the device has answered, and the quit they may decide on. Its texts keep the
// window's translation context.
#include "app/startupcheck.h"

#include "device/command.h"
#include "device/lockanswers.h"
#include "device/pincodes.h"
#include "pages/common/prompt.h"
#include "pages/home/home.h"
#include "pages/security/logindialog.h"
#include "pages/security/passwordini.h"
#include "pages/security/security.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

constexpr int kSimRetryMs = 500;
// Retries of an unreadable SIM state before the user is told.
constexpr int kSimRetries = 40;

} // namespace

StartupCheck::StartupCheck(QWidget &mainWindow, PageHost &pageHost, Command &atChannel,
                           Home &homePage, Security &securityPage)
    : window(mainWindow), host(pageHost), channel(atChannel), home(homePage), security(securityPage)
{
    // The SIM check's dialog enters codes for the Security page: it needs the page.
    dialog = std::make_unique<LoginDialog>(host, security);
    connectDialog(dialog.get());
    connect(&retryTimer, &QTimer::timeout, this, &StartupCheck::retrySim);
}

StartupCheck::~StartupCheck()
{
    retryTimer.stop();
}

void StartupCheck::retranslate()
{
    dialog->updateUiLanguage();
}

void StartupCheck::connectDialog(LoginDialog *loginDialog)
{
    connect(loginDialog, &LoginDialog::pagesLockRequested, this, &StartupCheck::pagesLockRequested);
    connect(loginDialog, &LoginDialog::quitRequested, this, &StartupCheck::quitRequested);
}

void StartupCheck::centreOver(QWidget *shown) const
{
    const QPoint topLeft = window.mapToGlobal(QPoint(0, 0));
    shown->move(topLeft.x() + (window.width() - shown->width()) / 2,
                topLeft.y() + (window.height() - shown->height()) / 2);
}

void StartupCheck::readMeLockState()
{
    meLocked = false;
    QByteArray answer;
    if (!channel.SendAT("AT^DEVLOCK=1\r\n", &answer, 3000, "OK", "ERROR"))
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

void StartupCheck::checkMePin()
{
    LoginDialog meDialog(host, security);
    connectDialog(&meDialog);
    centreOver(&meDialog);

    readMeLockState();
    if (!meLocked)
        return;
    meDialog.expectMePin(meLockMode);

    QByteArray answer;
    channel.SendAT("AT^DEVLOCK=1\r\n", &answer, 3000, "OK", "ERROR");
    const Answers::MeLockAnswer lock = Answers::parseMeLock(answer);
    if (!lock.hasFields())
        return;
    const QString retryLimit = QCoreApplication::translate(
        "Widget", "The upper limit of ME-PIN code retries has been reached. "
                  "\nClose Link Panel");
    const PasswordIni ini;
    if (lock.attemptsExhausted()
        || ini.readValue(PasswordIni::kGroup, PasswordIni::kLimitTimesKey)
               == QLatin1String("true")) {
        promptMessage(Prompt::Icon::Warning, &window, QStringLiteral(" "), retryLimit);
        emit quitRequested();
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
            if (channel.SendAT(unlock.constData(), &unlockAnswer, 3000, "OK", "ERROR")) {
                security.mePinAccepted(stored);
            } else {
                promptMessage(
                    Prompt::Icon::Information, &window, QStringLiteral(" "),
                    QCoreApplication::translate("Widget", "Please enter the correct password!"));
                ask = true;
            }
            home.readSimState();
        }
    }
    if (!ask)
        return;

    meDialog.SetFieldEnabled(1, true);
    meDialog.SetFieldEnabled(2, false);
    meDialog.SetFieldEnabled(3, false);
    Prompt::current().runDialog(&meDialog);
}

void StartupCheck::checkSim()
{
    // A check while the dialog is being run (the device came back, or the Security page found
    // the SIM waiting for its PUK) asks through that run: running the dialog a second time
    // inside the first would return at once and ask nothing.
    if (!dialogRunning) {
        if (dialog->isVisible())
            dialog->done(QDialog::Rejected);
        centreOver(dialog.get());
    }

    needsCode = false;
    codeKind.clear();
    QByteArray answer;
    if (!channel.SendAT("AT^CPIN?\r\n", &answer, 3000, "OK", "ERROR")) {
        stateRead = true;
    } else {
        using Code = Answers::SimCodeAnswer::Code;
        const Code code = Answers::parseSimCode(answer).code;
        if (code == Code::Pin) {
            QByteArray autoEntry;
            if (!channel.SendAT("at+mgop=autocpin\r\n", &autoEntry, 3000, "OK", "ERROR")) {
                stateRead = false;
            } else if (Answers::parseAutoEntryOn(autoEntry)) {
                // The device enters the SIM PIN itself.
                needsCode = false;
                stateRead = true;
            } else {
                needsCode = true;
                codeKind = QStringLiteral("PIN");
                stateRead = true;
            }
        } else if (code == Code::Puk) {
            needsCode = true;
            codeKind = QStringLiteral("PUK");
            stateRead = true;
        } else {
            needsCode = false;
            stateRead = true;
        }
    }

    if (!stateRead) {
        if (!retryTimer.isActive()) {
            retries = 0;
            retryTimer.start(kSimRetryMs);
        }
        return;
    }

    dialog->expectSimCode(needsCode);
    // A SIM PIN is kept only once this arrival's SIM has taken it.
    security.forgetSimPins();
    if (!needsCode) {
        // Nothing to ask any more: a dialog still open for an earlier question closes.
        if (dialogRunning)
            dialog->done(QDialog::Rejected);
        return;
    }
    const bool puk = codeKind == QLatin1String("PUK");
    dialog->SetFieldEnabled(1, false);
    dialog->SetFieldEnabled(2, true);
    dialog->SetFieldEnabled(3, puk);
    // The retry timer must not fire while the dialog waits: each tick would open it again.
    retryTimer.stop();
    // The open dialog asks the question of the device that is there now.
    if (dialogRunning)
        return;
    emit simCodeAsked(codeKind);
    dialogRunning = true;
    Prompt::current().runDialog(dialog.get());
    dialogRunning = false;
}

void StartupCheck::retrySim()
{
    checkSim();
    if (stateRead) {
        retryTimer.stop();
        retries = 0;
        return;
    }
    retries += 1;
    if (retries > kSimRetries) {
        // Stopped before the box: a tick during the box would show another one.
        retryTimer.stop();
        promptMessage(Prompt::Icon::Information, &window, QString(),
                      QCoreApplication::translate(
                          "Widget", "Failed to query device simpin parameters, please check device "
                                    "status"));
    }
}

void StartupCheck::stopSimRetries()
{
    retryTimer.stop();
    retries = 0;
}
