#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class SIMPINEnable;
}

// Asks for the SIM PIN of slot simNum before the SIM lock of one slot is turned on. The caller runs
// it modally and reads the fields. Closing the window is no cancel: it leaves cancelled false and
// pin empty, which the caller takes for a missing PIN.
class SIMPINEnable : public QDialog
{
    Q_OBJECT

public:
    SIMPINEnable(QWidget *parent, int simNum);
    ~SIMPINEnable() override;

    // Sets the title " " and the texts in the language of the installed translator; the flag
    // changes nothing in this dialog.
    void setLanguage(bool english);
    // Puts a PIN into the SIM-PIN field before the dialog is shown (the user may change it).
    void setPin(const QString &pin);

    QString pin;            // the SIM-PIN field at OK
    bool cancelled = false; // Cancel ended the dialog
    int simNum = 0;         // the slot, 1 or 2, shown in the texts

private slots:
    void on_pushButton_2_clicked();
    void on_pushButton_clicked();

private:
    void applyTexts();

    Ui::SIMPINEnable *ui = nullptr;
};
