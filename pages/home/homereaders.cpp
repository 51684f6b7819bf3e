// The Home page's device readers: each asks the device, hands the answer to its parser in
// device/answers and shows the result.
#include "pages/home/home.h"
#include "ui_home.h"

#include "device/answers.h"
#include "pages/common/version.h"
#include "pages/home/mbnquery.h"

#include <QDebug>

namespace {
const QString kNone = QStringLiteral("-");
}

void Home::readPhoneNumber()
{
    QByteArray answer;
    std::optional<QByteArray> number;
    if (send("AT+CNUM\r\n", &answer))
        number = Answers::parsePhoneNumber(answer);
    if (!number) {
        ui->labelTelNumber->setText(kNone);
        return;
    }
    phoneNumber = *number;
    ui->labelTelNumber->setText(QString::fromUtf8(phoneNumber));
}

void Home::readImei()
{
    QByteArray answer;
    std::optional<Answers::ImeiAnswer> read;
    if (send("AT+GSN\r\n", &answer))
        read = Answers::parseImei(answer);
    if (!read) {
        ui->labelIMEI->setText(kNone);
        return;
    }
    qDebug() << read->firstLine;
    imei = read->imei;
    ui->labelIMEI->setText(QString::fromUtf8(imei));
}

void Home::readConnectStatus()
{
    // In Modem mode (or when the mode is unknown) the system's mobile-broadband tool knows
    // the connection; its answer comes back through read_MBNdata.
    if (netMode != 0) {
        mbn->ask();
        return;
    }

    QByteArray answer;
    std::optional<Answers::ConnectionStatus> status;
    if (send("AT+MGOP=connstat\r\n", &answer))
        status = Answers::parseConnectStatus(answer);
    if (!status) {
        ui->labelConStatus->setText(kNone);
        return;
    }
    qDebug() << status->stateField;

    showConnectionState(status->state);
    const QString error = QString::fromUtf8(status->error);
    if (status->errorSet)
        ui->labelErrorCode->setText(error);
    setStatusSlot(error, 4);
    setStatusSlot(error, 5);
    if (status->state == Answers::ConnState::Connected)
        ui->labelErrorCode->setText(QString());
}

void Home::showConnectionState(Answers::ConnState state)
{
    switch (state) {
    case Answers::ConnState::Disconnected:
        ui->labelConStatus->setText(tr("Disconnected"));
        setStatusSlot(QStringLiteral("Disconnected"), 2);
        setStatusSlot(QStringLiteral("切断"), 3);
        break;
    case Answers::ConnState::Connected:
        ui->labelConStatus->setText(tr("Connected"));
        setStatusSlot(QStringLiteral("Connected"), 2);
        setStatusSlot(QStringLiteral("接続"), 3);
        break;
    case Answers::ConnState::Connecting:
        ui->labelConStatus->setText(tr("Connecting"));
        setStatusSlot(QStringLiteral("Connecting"), 2);
        setStatusSlot(QStringLiteral("Connecting"), 3);
        break;
    }
}

void Home::setMbnState(const QString &state)
{
    if (state == QLatin1String("Connected")) {
        showConnectionState(Answers::ConnState::Connected);
        ui->labelErrorCode->setText(QString());
        return;
    }
    showConnectionState(Answers::ConnState::Disconnected);

    // Why the connection is down: the device's last error report.
    QByteArray answer;
    if (!send("AT+CEER\r\n", &answer))
        return;
    if (const auto report = Answers::parseErrorReport(answer))
        ui->labelErrorCode->setText(QString::fromUtf8(*report));
}

void Home::readEthStatus()
{
    if (netMode == 1)
        return;
    QByteArray answer;
    if (!send("AT+MGOP=ethstat\r\n", &answer))
        return;
    qDebug() << answer;
    // The Ethernet state is asked for the device's sake; this page does not show it.
    const std::optional<int> ethernet = Answers::parseEthStatus(answer);
    Q_UNUSED(ethernet)
}

void Home::readSimState()
{
    // An empty answer (the exchange failed) matches nothing.
    QByteArray answer;
    send("AT+CPIN?\r\n", &answer);
    QString text;
    switch (Answers::parseSimState(answer)) {
    case Answers::SimState::Ready:
        text = tr("SIM Card Working Normally");
        break;
    case Answers::SimState::PinRequired:
        text = tr("SIM PIN required");
        break;
    case Answers::SimState::PukRequired:
        text = tr("SIM PUK required");
        break;
    case Answers::SimState::Unknown:
        break;
    }
    if (!text.isEmpty()) {
        setStatusSlot(text, 0);
        setStatusSlot(text, 1);
    }
    showInfoMessage(text);
}

void Home::readVersion()
{
    QByteArray answer;
    std::optional<QByteArray> version;
    if (send("ati\r\n", &answer))
        version = Answers::parseVersion(answer);
    if (version) {
        fwVersion = QString::fromUtf8(*version);
        ui->labelFWVersion->setText(fwVersion);
    } else {
        fwVersion = kNone;
        qDebug() << "Version initialize error!";
    }
    ui->labelUtilityVersion->setText(kUtilityVersion);
}

void Home::readNetMode()
{
    QByteArray answer;
    if (!send("AT+MGOP=usbnetmod\r\n", &answer))
        return;
    const auto mode = Answers::parseNetMode(answer);
    if (!mode)
        return;
    qDebug() << mode->field;
    switch (mode->mode) {
    case Answers::DeviceMode::Router:
        ui->labelModeType->setText(tr("Router"));
        netMode = 0;
        emit deviceModeRead(false);
        break;
    case Answers::DeviceMode::Modem:
        ui->labelModeType->setText(tr("Modem"));
        netMode = 1;
        emit deviceModeRead(true);
        break;
    case Answers::DeviceMode::Unknown:
        ui->labelModeType->setText(kNone);
        netMode = -1;
        break;
    }
}

int Home::readTemperature()
{
    QByteArray answer;
    if (!send("AT+TEMP\r\n", &answer)) {
        qDebug() << "AT+TEMP error!";
        return -1;
    }
    return Answers::parseTemperature(answer).value_or(-1);
}
