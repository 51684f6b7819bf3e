#include "pages/home/home.h"

#include "ui_home.h"

Home::Home(QWidget *parent) : QWidget(parent), ui(new Ui::Home)
{
    ui->setupUi(this);
    pollTimer.setInterval(3000);
    infoTimer.setInterval(1000);
}

Home::~Home()
{
    delete ui;
}

void Home::clearDeviceInfo(bool /*enable*/)
{
    const QString none = QStringLiteral("-");
    ui->labelModeType->setText(none);
    ui->labelConStatus->setText(none);
    ui->labelErrorCode->setText(none);
    ui->labelFWVersion->setText(none);
    ui->labelIMEI->setText(none);
    ui->labelTelNumber->setText(none);
}

void Home::loadDeviceInfo() {}

void Home::configUrcPort() {}

void Home::showInfoMessage(const QString &text)
{
    ui->labelInfor->setText(text);
}

void Home::reRenderLanguage() {}

void Home::closeMbnProcess() {}

void Home::updateUiLanguag()
{
    ui->retranslateUi(this);
}

// The meta-object code lives in this object file so that the page links on its own.
#include "moc_home.cpp"
