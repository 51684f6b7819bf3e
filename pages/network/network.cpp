#include "pages/network/network.h"

#include "ui_network.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

Network::Network(PageHost &pageHost, QWidget *parent)
    : QWidget(parent), host(pageHost), ui(new Ui::Network)
{
    ui->setupUi(this);
    pollTimer.setInterval(5000);

    // Only dotted-quad text can be typed into the address fields.
    const QRegularExpression dottedQuad(QStringLiteral(
        "^((25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.){3}(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)$"));
    ui->subMaskIPlineEdit->setValidator(new QRegularExpressionValidator(dottedQuad, this));
    ui->checkIPAddressEdit->setValidator(new QRegularExpressionValidator(dottedQuad, this));
}

Network::~Network()
{
    delete ui;
}

void Network::setControlsEnabled(bool on)
{
    ui->networkModecomBox->setEnabled(on);
    if (!on) {
        ui->subnetMaskcomBox->setEnabled(false);
        ui->subMaskIPlineEdit->setEnabled(false);
        ui->subMaskApplyBtn->setEnabled(false);
    }

    ui->primarySIMCB->setEnabled(on);
    ui->autoSwitchCB->setEnabled(on);
    ui->monitoringTimeCB->setEnabled(on);
    ui->signalStrJudgementCB->setEnabled(on);
    ui->signalStrThresholdCB->setEnabled(on);
    ui->checkIPAddressEdit->setEnabled(on);
    ui->numberOfPINGCB->setEnabled(on);
    ui->monitoringCycleCB->setEnabled(on);
    ui->connectTimeMonitoringCB->setEnabled(on);
    ui->connectTimeCombox->setEnabled(on);
    ui->SIMApplyBtn->setEnabled(on);

    if (on) {
        // Index 1 is "Disable": the value it governs is not used then.
        ui->signalStrThresholdCB->setEnabled(ui->signalStrJudgementCB->currentIndex() != 1);
        ui->connectTimeCombox->setEnabled(ui->connectTimeMonitoringCB->currentIndex() != 1);
    }
}

void Network::loadNetworkData() {}

void Network::updateUiLanguag()
{
    // Re-translating the subnet choice empties the mask field through the form's connection,
    // so the user's entries are put back afterwards.
    const QString mask = ui->subMaskIPlineEdit->text();
    const QString checkAddress = ui->checkIPAddressEdit->text();
    const QString connectTime = ui->connectTimeCombox->currentText();
    ui->retranslateUi(this);
    ui->subMaskIPlineEdit->setText(mask);
    ui->checkIPAddressEdit->setText(checkAddress);
    ui->connectTimeCombox->setCurrentText(connectTime);
}

// The meta-object code lives in this object file so that the page links on its own.
#include "moc_network.cpp"
