#pragma once

#include <QDialog>
#include <QString>

class QCloseEvent;

namespace Ui {
class SIMPINEnable;
}

// Asks for the SIM PIN of slot simNum before the SIM lock of one slot is turned on, or before the
// device's auto entry gets the PIN. The caller runs it modally and reads the fields; closing the
// window and Esc are a cancel.
class SIMPINEnable : public QDialog
{
    Q_OBJECT

public:
    SIMPINEnable(QWidget *parent, int simNum);
    ~SIMPINEnable() override;

    // Sets the title " " and the texts in the language of the installed translator; the flag
    // changes nothing in this dialog.
    void setLanguage(bool english);
    // Shows the configured default SIM-PIN as text below the field, which stays empty: the
    // user types the PIN (the default or another), nothing is entered for them.
    void showDefaultPin(const QString &code);

    QString pin() const { return typedPin; } // the SIM-PIN field at OK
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
    void applyTexts();

    QString defaultPin; // shown below the field when not empty
    QString typedPin;
    bool wasCancelled = false;
    int simNum = 0;
    Ui::SIMPINEnable *ui = nullptr;
};
