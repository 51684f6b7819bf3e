#pragma once

#include <QDialog>
#include <QString>

class QCloseEvent;

namespace Ui {
class SIMPINChange;
}

// Asks for the current SIM PIN of slot simNum, a new one and its confirmation. The caller
// runs it modally, reads the fields and checks them; closing the window and Esc are a cancel.
class SIMPINChange : public QDialog
{
    Q_OBJECT

public:
    SIMPINChange(QWidget *parent, int simNum);
    ~SIMPINChange() override;

    // Sets the title " " and the texts in the language of the installed translator. The new
    // PIN fields have a placeholder pair of their own for English and for the other language.
    void setLanguage(bool english);

    QString currentPin() const { return typedCurrent; }      // the current SIM-PIN field at OK
    QString newPin() const { return typedNew; }              // the new SIM-PIN field at OK
    QString confirmPin() const { return typedConfirmation; } // the confirmation field at OK
    // Cancel, Esc or the title-bar close ended the dialog.
    bool cancelled() const { return wasCancelled; }
    int simSlot() const { return simNum; } // the slot, 1 or 2, shown in the texts

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private slots:
    void on_pushButton_2_clicked();
    void on_pushButton_clicked();

private:
    void applyTexts(bool english);

    QString typedCurrent;
    QString typedNew;
    QString typedConfirmation;
    bool wasCancelled = false;
    int simNum = 0;
    Ui::SIMPINChange *ui = nullptr;
};
