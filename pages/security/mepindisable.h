#pragma once

#include <QDialog>
#include <QString>

class QCloseEvent;

namespace Ui {
class MEPINDisable;
}

// Asks for the ME-PIN before the device lock is turned off. The caller runs it modally and
// reads the fields; closing the window is a cancel.
class MEPINDisable : public QDialog
{
    Q_OBJECT

public:
    explicit MEPINDisable(QWidget *parent = nullptr);
    ~MEPINDisable() override;

    // Sets the title " " and the texts in the language of the installed translator; the flag
    // changes nothing in this dialog.
    void setLanguage(bool english);

    QString pin() const { return typedPin; } // the ME-PIN field at OK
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

    QString typedPin;
    bool wasCancelled = false;
    Ui::MEPINDisable *ui = nullptr;
};
