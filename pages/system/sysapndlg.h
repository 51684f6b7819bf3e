#pragma once

#include "device/profilevalues.h"

#include <QDialog>
#include <QString>

class PageHost;

namespace Ui {
class sysApnDlg;
}

// The APN profile dialog of the System page: shows the device's data-connection profile and
// writes a changed one back with "at+mgop=profile,...". The name of an existing profile is
// kept; every value is checked by the profile rule (device/profilevalues.h) before anything
// is sent, and a value that breaks it gets "Required item has not been entered.".
class sysApnDlg : public QDialog
{
    Q_OBJECT

public:
    explicit sysApnDlg(PageHost &host, QWidget *parent = nullptr);
    ~sysApnDlg() override;

    // Fills the controls from a profile text: the device's answer to "at+mgop=profile", or a
    // set command it accepted. A text without a whole profile leaves the controls empty,
    // the profile number 1 and the name editable.
    void setProfile(const QString &text);
    // The profile the dialog was opened with, or the last one the device accepted from it.
    QString text() const { return profileText; }
    int profileNumber() const { return apnId; }

public slots:
    // Save: checks the values, sends them (10 s) and says how it went. The dialog stays open.
    void on_pushButton_clicked();
    // Cancel: closes the dialog.
    void on_pushButton_2_clicked();

private:
    // The profile as the controls hold it, texts trimmed.
    ProfileValues::ApnProfile enteredProfile() const;
    void setButtonsEnabled(bool on);

    PageHost &host;
    Ui::sysApnDlg *ui = nullptr;
    int apnId = 1;
    QString profileText;
};
