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
} // namespace

// The poll's questions, asked by the blocking readers and by the queued poll alike.
const char *const Home::kPhoneNumberQuery = "AT+CNUM\r\n";
const char *const Home::kImeiQuery = "AT+GSN\r\n";
const char *const Home::kConnectStatusQuery = "AT+MGOP=connstat\r\n";
const char *const Home::kEthStatusQuery = "AT+MGOP=ethstat\r\n";
const char *const Home::kVersionQuery = "ati\r\n";
const char *const Home::kNetModeQuery = "AT+MGOP=usbnetmod\r\n";
const char *const Home::kTemperatureQuery = "AT+TEMP\r\n";
const char *const Home::kSimStateQuery = "AT+CPIN?\r\n";

void Home::readPhoneNumber()
{
    QByteArray answer;
    const bool answered = send(kPhoneNumberQuery, &answer);
    takePhoneNumber(answered, answer);
}

void Home::takePhoneNumber(bool answered, const QByteArray &answer)
{
    std::optional<QByteArray> number;
    if (answered)
        number = Answers::parsePhoneNumber(answer);
    if (!number) {
        ui->labelTelNumber->setText(kNone);
        return;
    }
    phoneNumber = *number;
    // The parser turns the closing quote into a carriage return; the label (and what a screen
    // reader reads from it) shows the number without it.
    ui->labelTelNumber->setText(QString::fromUtf8(phoneNumber).remove(QLatin1Char('\r')));
}

void Home::readImei()
{
    QByteArray answer;
    const bool answered = send(kImeiQuery, &answer);
    takeImei(answered, answer);
}

void Home::takeImei(bool answered, const QByteArray &answer)
{
    std::optional<Answers::ImeiAnswer> read;
    if (answered)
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
    const bool answered = send(kConnectStatusQuery, &answer);
    takeConnectStatus(answered, answer);
}

void Home::takeConnectStatus(bool answered, const QByteArray &answer)
{
    std::optional<Answers::ConnectionStatus> status;
    if (answered)
        status = Answers::parseConnectStatus(answer);
    if (!status) {
        showConnectionState(std::nullopt);
        return;
    }
    qDebug() << status->stateField;

    showConnectionState(status->state);
    const QString error = QString::fromUtf8(status->error);
    if (status->errorSet)
        ui->labelErrorCode->setText(error);
    if (status->state == Answers::ConnState::Connected)
        ui->labelErrorCode->setText(QString());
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
    const bool answered = send(kEthStatusQuery, &answer);
    takeEthStatus(answered, answer);
}

void Home::takeEthStatus(bool answered, const QByteArray &answer)
{
    if (!answered)
        return;
    qDebug() << answer;
    // The Ethernet state is asked for the device's sake; this page does not show it.
    const std::optional<int> ethernet = Answers::parseEthStatus(answer);
    Q_UNUSED(ethernet)
}

void Home::readSimState()
{
    QByteArray answer;
    send(kSimStateQuery, &answer);
    takeSimState(answer);
}

void Home::takeSimState(const QByteArray &answer)
{
    // An empty answer (the exchange failed) matches nothing.
    const char *text = nullptr;
    switch (Answers::parseSimState(answer)) {
    case Answers::SimState::Ready:
        text = QT_TR_NOOP("SIM Card Working Normally");
        break;
    case Answers::SimState::PinRequired:
        text = QT_TR_NOOP("SIM PIN required");
        break;
    case Answers::SimState::PukRequired:
        text = QT_TR_NOOP("SIM PUK required");
        break;
    case Answers::SimState::Unknown:
        break;
    }
    // No state matched: the line is emptied like by any other message.
    showInfoMessage(text ? InfoMessage::translated(staticMetaObject.className(), text)
                         : InfoMessage());
}

void Home::readVersion()
{
    QByteArray answer;
    const bool answered = send(kVersionQuery, &answer);
    takeVersion(answered, answer);
}

void Home::takeVersion(bool answered, const QByteArray &answer)
{
    std::optional<QByteArray> version;
    if (answered)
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
    const bool answered = send(kNetModeQuery, &answer);
    takeNetMode(answered, answer);
}

void Home::takeNetMode(bool answered, const QByteArray &answer)
{
    if (!answered)
        return;
    const auto mode = Answers::parseNetMode(answer);
    if (!mode)
        return;
    qDebug() << mode->field;
    showMode(mode->mode);
    switch (mode->mode) {
    case Answers::DeviceMode::Router:
        netMode = 0;
        emit deviceModeRead(false);
        break;
    case Answers::DeviceMode::Modem:
        netMode = 1;
        emit deviceModeRead(true);
        break;
    case Answers::DeviceMode::Unknown:
        netMode = -1;
        break;
    }
}

int Home::readTemperature()
{
    QByteArray answer;
    const bool answered = send(kTemperatureQuery, &answer);
    return takeTemperature(answered, answer);
}

int Home::takeTemperature(bool answered, const QByteArray &answer)
{
    if (!answered) {
        qDebug() << "AT+TEMP error!";
        return -1;
    }
    return Answers::parseTemperature(answer).value_or(-1);
}
