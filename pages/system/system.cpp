#include "pages/system/system.h"

#include "ui_system.h"

#include "pages/common/version.h"

System::System(PageHost &pageHost, QWidget *parent)
    : QWidget(parent), appVersion(kUtilityVersion), host(pageHost), ui(new Ui::System)
{
    ui->setupUi(this);
    deviceModeRetryTimer.setInterval(100);
    refreshTimer.setInterval(5000);
}

System::~System()
{
    delete ui;
}

void System::EnableControls(bool on)
{
    ui->radioButtonClassA->setEnabled(on);
    ui->radioButtonClassB->setEnabled(on);
    ui->radioButtonUSBModem->setEnabled(on);
    ui->radioButtonRouter->setEnabled(on);
    ui->radioButtonAutoInstallEnable->setEnabled(on);
    ui->radioButtonAutoInstallDisable->setEnabled(on);
    ui->radioButtonAutoUpdateEnable->setEnabled(on);
    ui->radioButtonAutoUpdateDisable->setEnabled(on);
    ui->pushButtonFWUpdate_Local->setEnabled(on);
    ui->pushButtonFWUpdate->setEnabled(on);
    ui->pushButtonReset->setEnabled(on);
    ui->pushButtonRestore->setEnabled(on);
    ui->pushButtonBackup->setEnabled(on);
    ui->pushButtonProfileSetting->setEnabled(on);
    ui->radioButtonBridgeModeEnable->setEnabled(on);
    ui->radioButtonBridgeDisable->setEnabled(on);
    ui->labelVersion->clear();
}

void System::enableLocalUpdateOnly()
{
    ui->pushButtonFWUpdate_Local->setEnabled(true);
}

void System::stopRetries()
{
    deviceModeRetryTimer.stop();
    deviceModeRetries = 0;
}

void System::InitSystemPara() {}

void System::reRenderLanguage() {}

void System::updateUiLanguag()
{
    ui->retranslateUi(this);
}

// The meta-object code lives in this object file so that the page links on its own.
#include "moc_system.cpp"
