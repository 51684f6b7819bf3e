#pragma once

#include <QDialog>
#include <QString>

class PageHost;
class QCloseEvent;
class Security;

namespace Ui {
class LoginDialog;
}

// The start-up dialog that asks for the ME-PIN, the SIM PIN or the SIM PUK with a new PIN,
// and enters it into the device. Three modes:
//   ME-PIN    only the ME-PIN field is enabled; leaving asks whether to quit the program;
//   SIM PIN   the SIM-PIN/PUK field is enabled; Cancel and closing just close;
//   SIM PUK   the SIM-PIN/PUK and New PIN fields are enabled (pukMode), and a line says that
//             the SIM is blocked and needs its PUK.
// A wrong SIM PIN whose attempts run out moves the dialog from SIM PIN to SIM PUK in place.
// Every code is checked by the rule of device/pincodes.h before it is sent; nothing is sent
// for a code that breaks it. Codes are never written to any log.
//
// The dialog lives in the page library and cannot call the window: what the window must do
// (disable the pages, quit the program) is announced by signals the window connects.
class LoginDialog : public QDialog
{
    Q_OBJECT

public:
    LoginDialog(PageHost &host, Security &security, QWidget *parent = nullptr);
    ~LoginDialog() override;

    // field 1: the ME-PIN field, 2: the SIM-PIN/PUK field, 3: the New PIN field. Enables or
    // disables the field and clears it; pukMode is cleared first, field 3 on sets it again.
    void SetFieldEnabled(int field, bool on);

    // The ME-PIN check found the lock on: OK enters the ME-PIN. lockMode is the lock state it
    // read (1: the device waits for the ME-PIN, 2: on and unlocked).
    void expectMePin(int lockMode);
    // The SIM check found that the SIM waits for a code (or no longer does).
    void expectSimCode(bool needed);
    // The SIM asks for its PUK: OK sends the PUK and the new PIN.
    bool asksForPuk() const { return pukMode; }
    // SIM mode: Cancel and closing just close.
    bool inSimMode() const { return simFieldActive; }

signals:
    // The device refused the ME-PIN outright ("operation not allowed"): the Home, System and
    // Security pages are to be disabled; the program keeps running.
    void pagesLockRequested();
    // The program is to end: the ME-PIN retry limit was reached, or the user chose to quit
    // instead of entering the ME-PIN.
    void quitRequested();

public slots:
    void updateUiLanguage();
    void on_pushButton_clicked(bool checked);
    // A warning box over the dialog: title " ", the text, one OK button.
    void showMessageBox(const QString &strContent);
    void on_pushButton_2_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Esc: the same as Cancel, never a silent close of the ME-PIN question.
    void reject() override;

private:
    void enterMePin();
    void enterSimCode();
    // After a refused SIM code: reads what the SIM now waits for and says so.
    void explainSimRefusal();
    // Shows the PUK line in SIM PUK mode, hides it otherwise.
    void updatePukHint();
    // Asks "Are you sure to close?"; Yes ends the dialog and requests the quit. True on Yes.
    bool confirmQuit();
    // The ME-PIN retry limit is reached: says so and requests the quit.
    void quitAtRetryLimit();
    void information(const QString &text);
    void applyFont();

    QString mePinText;           // the ME-PIN field's text at the last OK
    QString simPinText;          // the SIM-PIN/PUK field's text at the last OK
    QString newPinText;          // the New PIN field's text at the last OK
    bool simPending = false;     // a SIM PIN or PUK is expected (set by the SIM check)
    bool meStep = false;         // the ME-PIN is expected (set by the ME-PIN check)
    bool finished = false;       // the dialog has done its work; closing needs no question
    bool pukMode = false;        // the SIM asks for its PUK: OK sends PUK and new PIN
    int meLockMode = 0;          // the start-up check's lock state when the ME-PIN check began
    bool simFieldActive = false; // SIM mode: Cancel and closing just close

    Ui::LoginDialog *ui = nullptr;
    PageHost &host;
    Security &security;
};
