/*
 * Runs the start-up code entry against the device. OK copies the three fields and goes either to
 * the ME-PIN step or the SIM step. Each step sends AT commands through the page host, reads the
 * lock state back and ends the dialog as Accepted or Rejected. The window sets the mode first with
 * SetFieldEnabled, expectMePin and expectSimCode. The flags meStep, pukMode, simFieldActive and
 * finished then decide what OK sends and whether Cancel, Esc or closing asks before quitting.
 * Accepted codes go to the Security page, and an accepted ME-PIN also goes to password.ini.
 */
#include "pages/security/logindialog.h"

#include "device/lockanswers.h"
#include "device/pincodes.h"
#include "pages/common/pagehost.h"
#include "pages/common/prompt.h"
#include "pages/security/lockcommands.h"
#include "pages/security/passwordini.h"
#include "pages/security/security.h"
#include "ui_logindialog.h"
#include "widgets/fonts.h"

#include <QCloseEvent>
#include <QDebug>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

constexpr const char *kTitle = " ";

using lockcommands::quoted;

} // namespace

LoginDialog::LoginDialog(PageHost &pageHost, Security &securityPage, QWidget *parent)
    : QDialog(parent), ui(new Ui::LoginDialog), host(pageHost), security(securityPage)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    applyFont();
    // The ME-PIN is six digits; the SIM fields take any text and OK checks it.
    ui->lineEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), this));
    // The validator and length only limit typing; at OK the code is checked again by isValidMePin
    // before anything is sent.
    ui->lineEdit->setMaxLength(6);
    setTabOrder(ui->lineEdit, ui->lineEdit_2);
    setTabOrder(ui->lineEdit_2, ui->lineEdit_3);
    setTabOrder(ui->lineEdit_3, ui->pushButton);
    setTabOrder(ui->pushButton, ui->pushButton_2);
    // The PUK line starts hidden, since pukMode begins false.
    updatePukHint();
}

LoginDialog::~LoginDialog()
{
    delete ui;
}

void LoginDialog::applyFont()
{
    setFont(programFont(QStringLiteral("Yu Gothic UI"), 11, 45, 14));
}

void LoginDialog::updateUiLanguage()
{
    // retranslateUi puts back the form's own texts, so the PUK line's translated text and its
    // visibility are set again after it.
    ui->retranslateUi(this);
    updatePukHint();
}

void LoginDialog::updatePukHint()
{
    ui->labelPukHint->setText(tr("The SIM is blocked: enter its PUK and a new SIM-PIN."));
    ui->labelPukHint->setVisible(pukMode);
}

void LoginDialog::SetFieldEnabled(int field, bool on)
{
    // Every call leaves PUK mode unless it switches field 3 on. Example: (3,true) then (2,true)
    // ends with pukMode false, while (2,true) then (3,true) ends with pukMode and simFieldActive
    // both true.
    pukMode = false;
    switch (field) {
    case 1:
        ui->lineEdit->setEnabled(on);
        ui->lineEdit->clear();
        simFieldActive = false;
        break;
    case 2:
        ui->lineEdit_2->setEnabled(on);
        ui->lineEdit_2->clear();
        // Enabling the SIM field puts the dialog in SIM mode, where Cancel and closing skip the
        // quit question; disabling it leaves SIM mode.
        simFieldActive = on;
        break;
    case 3:
        ui->lineEdit_3->setEnabled(on);
        ui->lineEdit_3->clear();
        // Turning field 3 off clears pukMode but leaves simFieldActive as an earlier call set it.
        pukMode = on;
        if (on)
            simFieldActive = true;
        break;
    default:
        break;
    }
    updatePukHint();
}

void LoginDialog::expectMePin(int lockMode)
{
    meStep = true;
    meLockMode = lockMode;
}

void LoginDialog::expectSimCode(bool needed)
{
    simPending = needed;
}

void LoginDialog::showMessageBox(const QString &strContent)
{
    promptMessage(Prompt::Icon::Warning, this, QString::fromLatin1(kTitle), strContent);
}

void LoginDialog::information(const QString &text)
{
    promptMessage(Prompt::Icon::Information, this, QString::fromLatin1(kTitle), text);
}

void LoginDialog::on_pushButton_clicked(bool checked)
{
    // All three fields are copied at each OK, so enterMePin and enterSimCode work on these members
    // rather than on the widgets.
    Q_UNUSED(checked)
    mePinText = ui->lineEdit->text();
    simPinText = ui->lineEdit_2->text();
    newPinText = ui->lineEdit_3->text();
    // meStep is set by expectMePin and cleared only when the ME-PIN is taken, so after that OK
    // goes to the SIM step.
    if (meStep)
        enterMePin();
    else
        enterSimCode();
}

void LoginDialog::enterMePin()
{
    if (!isValidMePin(mePinText)) {
        showMessageBox(tr("Enter any numeric 6-digit ME-PIN code."));
        return;
    }
    // Lock on but the device already unlocked: there is nothing to enter.
    if (meLockMode != 1)
        return;

    const QByteArray unlock = "AT^DEVLOCK=1,2," + quoted(mePinText) + "\r\n";
    QByteArray answer;
    // Success needs a sent command whose answer holds OK, then a lock read showing state '2'. Any
    // other outcome falls through with answer holding the last reply, which the refusal checks
    // below search.
    if (sendAt(host, unlock.constData(), &answer) && answer.contains("OK")) {
        if (!sendAt(host, "AT^DEVLOCK=1\r\n", &answer))
            return;
        // An answer without lock fields ends the step silently, and the dialog stays open for
        // another OK.
        const Answers::MeLockAnswer lock = Answers::parseMeLock(answer);
        if (!lock.hasFields())
            return;
        if (lock.state == '2') {
            qDebug() << "MePin Enable Success";
            security.mePinAccepted(mePinText);
            information(tr("Confirmed the ME-PIN code."));
            meStep = false;
            // finished is set before done so that any later close or Esc passes straight through
            // closeEvent and reject.
            finished = true;
            const PasswordIni ini;
            // The PIN is written first, and the auto entry flag only if that write succeeded, so
            // auto entry is recorded as off next to the PIN.
            const bool saved =
                ini.writeValue(PasswordIni::kGroup, PasswordIni::kPasswordKey, mePinText)
                && ini.writeValue(PasswordIni::kGroup, PasswordIni::kAutoEntryKey,
                                  QStringLiteral("false"));
            // A failed save is reported, but the dialog is still accepted because the device has
            // already taken the PIN.
            if (!saved)
                showMessageBox(tr("The ME-PIN could not be saved in password.ini."));
            done(QDialog::Accepted);
            return;
        }
    }

    // This refusal asks the window to lock the pages but does not end the program.
    if (answer.contains("operation not allowed")) {
        showMessageBox(tr("Please enter the correct password!"));
        finished = true;
        emit pagesLockRequested();
        done(QDialog::Rejected);
        return;
    }
    // On these refusals the lock is read once more to find the attempts left.
    if (answer.contains("Parameters error") || answer.contains("incorrect password")) {
        QByteArray state;
        sendAt(host, "AT^DEVLOCK=1\r\n", &state);
        const Answers::MeLockAnswer lock = Answers::parseMeLock(state);
        if (!lock.hasFields())
            return;
        // At the retry limit the dialog requests the quit instead of offering another attempt.
        if (lock.attemptsExhausted()) {
            quitAtRetryLimit();
            return;
        }
        // A device that does not print the attempts left gets no message.
        if (lock.attemptsField.isEmpty())
            return;
        showMessageBox(tr("Please enter the correct ME-PIN code.\nME-PIN number of remaining "
                          "attempts:%1")
                           .arg(QString::fromLatin1(lock.attemptsField)));
        // The wrong code is cleared so the next OK starts a fresh attempt.
        ui->lineEdit->clear();
    }
}

void LoginDialog::enterSimCode()
{
    // With no SIM code expected, OK just closes the dialog as Rejected.
    if (!simPending) {
        finished = true;
        done(QDialog::Rejected);
        return;
    }
    // In PUK mode the SIM field holds the PUK, and both it and the new PIN must pass the SIM-PIN
    // check.
    if (!isValidSimPin(simPinText) || (pukMode && !isValidSimPin(newPinText))) {
        showMessageBox(tr("Enter any numeric 4-8 digits for SIM-PIN"));
        return;
    }

    // Example: PUK mode sends the quoted PUK and the quoted new PIN separated by a comma;
    // otherwise only the quoted PIN is sent.
    const QByteArray command =
        pukMode ? "AT^CPIN=" + quoted(simPinText) + "," + quoted(newPinText) + "\r\n"
                : "AT^CPIN=" + quoted(simPinText) + "\r\n";
    QByteArray answer;
    if (sendAt(host, command.constData(), &answer)) {
        const bool read = sendAt(host, "AT^CPIN?\r\n", &answer);
        // The code counts as taken only when the follow-up query parses as Ready. If the first
        // send worked, answer now holds that query's reply.
        if (read && Answers::parseSimCode(answer).code == Answers::SimCodeAnswer::Code::Ready) {
            // Kept for the slot in use: only this SIM's auto entry may get it.
            security.simPinAcceptedInUse(pukMode ? newPinText : simPinText);
            qDebug() << "SimPin Enable Success";
            information(pukMode ? tr("Unlock the SIM-PUK.") : tr("Confirmed the SIM-PIN code."));
            finished = true;
            done(QDialog::Accepted);
            return;
        }
    }

    // A reply holding neither text leaves the dialog as it is, with no message.
    if (!answer.contains("incorrect password") && !answer.contains("ERROR"))
        return;
    if (answer.contains("SIM failure")) {
        promptMessage(Prompt::Icon::Critical, this, QString::fromLatin1(kTitle),
                      tr("SIM card is no longer available.\nPlease contact the provider of the "
                         "SIM card."));
        finished = true;
        // Only slot 1's controls on the Security page are switched off here.
        security.setSimControlsEnabled(1, false);
        done(QDialog::Rejected);
        return;
    }
    explainSimRefusal();
}

void LoginDialog::explainSimRefusal()
{
    QByteArray answer;
    // The SIM is asked again so that the message matches what it waits for now.
    sendAt(host, "AT^CPIN?\r\n", &answer);
    const Answers::SimCodeAnswer sim = Answers::parseSimCode(answer);
    using Code = Answers::SimCodeAnswer::Code;
    const QString attempts = QString::fromLatin1(sim.attemptsField);
    // A field the answer does not have matches nothing.
    if (sim.code == Code::Pin && !sim.attemptsField.isEmpty() && sim.attemptsField != "0") {
        showMessageBox(tr("Please enter the correct SIM-PIN.\nSIM-PIN number of remaining "
                          "attempts:%1")
                           .arg(attempts));
        ui->lineEdit_3->setEnabled(false);
        ui->lineEdit_2->clear();
    } else if (sim.code == Code::Puk && sim.attemptsField == "10") {
        // The PIN attempts are used up: the same dialog now asks for the PUK.
        pukMode = true;
        // Only the exact text "10" selects this branch. Any other PUK count falls to the branch
        // below, which also needs a second field other than "0".
        showMessageBox(tr("It becomes SIM-PIN lock.\nPlease enter the SIM-PUK code."));
        ui->lineEdit_2->clear();
        ui->lineEdit_3->setEnabled(true);
        updatePukHint();
    } else if (sim.code == Code::Puk && sim.hasField2 && sim.field2 != "0") {
        ui->lineEdit_2->clear();
        pukMode = true;
        showMessageBox(tr("Please enter the correct SIM-PUK.\nSIM-PUK number of remaining "
                          "attempts:%1")
                           .arg(attempts));
        // Both PUK branches open the new PIN field and show the PUK line, so the next OK sends the
        // PUK and a new PIN.
        ui->lineEdit_3->setEnabled(true);
        updatePukHint();
    }
}

void LoginDialog::on_pushButton_2_clicked()
{
    // In SIM mode Cancel closes without asking; in the ME-PIN step it asks whether to quit the
    // program.
    if (simFieldActive) {
        done(QDialog::Rejected);
        return;
    }
    confirmQuit();
}

void LoginDialog::reject()
{
    // Esc closes at once in SIM mode or after the work is done; in the ME-PIN step it goes through
    // the quit question.
    if (simFieldActive || finished) {
        QDialog::reject();
        return;
    }
    confirmQuit();
}

void LoginDialog::closeEvent(QCloseEvent *event)
{
    if (simFieldActive || finished) {
        QDialog::closeEvent(event);
        return;
    }
    // On No the event is ignored and the window stays; on Yes confirmQuit has already ended the
    // dialog.
    if (!confirmQuit())
        event->ignore();
}

bool LoginDialog::confirmQuit()
{
    const auto answer =
        promptMessage(Prompt::Icon::Question, this, QString::fromLatin1(kTitle),
                      tr("Are you sure to close?"), QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    // finished is set so that any later close or Esc passes through without the question.
    finished = true;
    done(QDialog::Rejected);
    // The signal follows done, so the dialog is already closed when the window acts on it.
    emit quitRequested();
    return true;
}

void LoginDialog::quitAtRetryLimit()
{
    promptMessage(Prompt::Icon::Warning, this, QString::fromLatin1(kTitle),
                  tr("The upper limit of ME-PIN code retries has been reached. \nClose Link "
                     "Panel"));
    finished = true;
    done(QDialog::Rejected);
    emit quitRequested();
}

// The meta-object code lives in this object file so that the dialog links on its own.
#include "moc_logindialog.cpp"
