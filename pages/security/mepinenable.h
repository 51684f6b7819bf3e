#pragma once

#include <QDialog>
#include <QString>

class QCloseEvent;

namespace Ui {
class MEPINEnable;
}

// Asks for a new ME-PIN and its confirmation before the device lock is turned on. The caller
// runs it modally, reads the fields and compares them; closing the window is a cancel.
class MEPINEnable : public QDialog
{
    Q_OBJECT

public:
    explicit MEPINEnable(QWidget *parent = nullptr);
    ~MEPINEnable() override;

    // Sets the title " " and the texts in the language of the installed translator; the flag
    // changes nothing in this dialog.
    void setLanguage(bool english);

    QString confirmMePin() const { return typedConfirmation; } // the confirmation field at OK
    QString newMePin() const { return typedNewPin; }           // the new ME-PIN field at OK
    // Cancel or the title-bar close ended the dialog.
    bool cancelled() const { return wasCancelled; }

protected:
    void closeEvent(QCloseEvent *event) override;
    // Esc is a cancel as well.
    void reject() override;

private slots:
    void on_pushButton_2_clicked();
    void on_pushButton_clicked();

private:
    void applyTexts();

    QString typedConfirmation;
    QString typedNewPin;
    bool wasCancelled = false;
    Ui::MEPINEnable *ui = nullptr;
};
