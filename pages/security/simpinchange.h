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

    QString currentPin;     // the current SIM-PIN field at OK
    QString newPin;         // the new SIM-PIN field at OK
    QString confirmPin;     // the confirmation field at OK
    bool cancelled = false; // Cancel, Esc or the title-bar close ended the dialog
    int simNum = 0;         // the slot, 1 or 2, shown in the texts

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private slots:
    void on_pushButton_2_clicked();
    void on_pushButton_clicked();

private:
    void applyTexts(bool english);

    Ui::SIMPINChange *ui = nullptr;
};
