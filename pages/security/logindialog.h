#pragma once

#include <QDialog>

namespace Ui {
class LoginDialog;
}

// The start-up dialog that asks for the ME-PIN, the SIM PIN or the SIM PUK with a new PIN.
class LoginDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LoginDialog(QWidget *parent = nullptr);
    ~LoginDialog() override;

public slots:
    void updateUiLanguag();

private:
    Ui::LoginDialog *ui = nullptr;
};
