#include "pages/security/security.h"

#include "ui_security.h"

Security::Security(PageHost &pageHost, QWidget *parent)
    : QWidget(parent), host(pageHost), ui(new Ui::Security)
{
    ui->setupUi(this);
    simAutoReadTimer.setInterval(500);
}

Security::~Security()
{
    delete ui;
}

void Security::SetAllControlsEnabled(bool on)
{
    ui->radioButtonMEPINEB->setEnabled(on);
    ui->radioButtonMEPINDB->setEnabled(on);
    ui->checkBox_AutoEntry->setEnabled(on);
    ui->pushButtonMEPIN->setEnabled(on);

    ui->radioButtonSIM1PINEB->setEnabled(on);
    ui->radioButtonSIM1PINDB->setEnabled(on);
    ui->checkBoxSIM1AutoEy->setEnabled(on);
    ui->pushButtonSIM1Change->setEnabled(on);
    ui->pushButtonSIM1Apply->setEnabled(on);

    ui->radioButtonSIM2PINEB->setEnabled(on);
    ui->radioButtonSIM2PINDB->setEnabled(on);
    ui->checkBoxSIM2AutoEy->setEnabled(on);
    ui->pushButtonSIM2Change->setEnabled(on);
    ui->pushButtonSIM2Apply->setEnabled(on);
}

void Security::stopRetries()
{
    simAutoReadTimer.stop();
    simAutoReadTries = 0;
}

void Security::RefreshSecurityPage() {}

void Security::setSIMEnabledStatus() {}

void Security::updateUiLanguag()
{
    ui->retranslateUi(this);
}

// The meta-object code lives in this object file so that the page links on its own.
#include "moc_security.cpp"
