#pragma once

#include <QDialog>
#include <QString>

class QCloseEvent;

namespace Ui {
class SIMPINDisable;
}

// Asks for the SIM PIN of slot simNum before the SIM lock of one slot is turned off. The caller
// runs it modally and reads the fields; closing the window and Esc are a cancel.
class SIMPINDisable : public QDialog
{
    Q_OBJECT

public:
    SIMPINDisable(QWidget *parent, int simNum);
    ~SIMPINDisable() override;

    // Sets the title " " and the texts in the language of the installed translator; the flag
    // changes nothing in this dialog.
    void setLanguage(bool english);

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

    QString typedPin;
    bool wasCancelled = false;
    int simNum = 0;
    Ui::SIMPINDisable *ui = nullptr;
};
