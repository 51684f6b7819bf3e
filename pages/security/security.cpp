#include "pages/security/security.h"

#include "ui_security.h"

// Not built yet: the operations below are placeholders that send nothing.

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
void Security::ReadLockSnapshot(LockSnapshot *) {}
bool Security::LockSnapshotChanged() const
{
    return false;
}
int Security::QueryActiveSimSlot()
{
    return 0;
}
void Security::GetSecurityBackup(SecurityBackup *, int, int) {}
void Security::ApplySecurityBackup(const SecurityBackup &) {}
void Security::SetSim1LockControlsEnabled(bool) {}
void Security::SetSim1ControlsEnabled(bool) {}
void Security::SetSim2ControlsEnabled(bool) {}
void Security::on_pushButtonMEPIN_clicked() {}
void Security::on_pushButtonSIM1Apply_clicked() {}
void Security::on_pushButtonSIM1Change_clicked() {}
void Security::on_pushButtonSIM2Apply_clicked() {}
void Security::on_pushButtonSIM2Change_clicked() {}
bool Security::CheckMEPINState()
{
    return false;
}
void Security::CheckSIMPINState(int) {}
bool Security::QuerySIMPIN(int)
{
    return false;
}
bool Security::ChangeSIMPIN(int)
{
    return false;
}
void Security::SIMAutoCheck() {}
void Security::CloseSIMAuto() {}
bool Security::EnableMEPIN_Auto()
{
    return false;
}
bool Security::DisableMEPIN_Auto()
{
    return false;
}
bool Security::EnableMEPIN()
{
    return false;
}
bool Security::DisableMEPIN()
{
    return false;
}
bool Security::EnableSIMPIN_Auto(int)
{
    return false;
}
bool Security::DisableSIMPIN_Auto(int)
{
    return false;
}
bool Security::EnableSIMPIN(int)
{
    return false;
}
bool Security::DisableSIMPIN(int)
{
    return false;
}
void Security::on_radioButtonMEPINEB_clicked(bool) {}
void Security::on_radioButtonMEPINDB_clicked(bool) {}
void Security::on_radioButtonSIM1PINEB_clicked(bool) {}
void Security::on_radioButtonSIM1PINDB_clicked(bool) {}
void Security::on_radioButtonSIM2PINEB_clicked(bool) {}
void Security::on_radioButtonSIM2PINDB_clicked(bool) {}
void Security::slotReadSimPin() {}
void Security::slotRefreshSecPara() {}
void Security::showMessageBox(const QString &) {}
void Security::setSIMEnabledStatus() {}

void Security::updateUiLanguag()
{
    ui->retranslateUi(this);
}

// The meta-object code lives in this object file so that the page links on its own.
#include "moc_security.cpp"
