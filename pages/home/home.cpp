#include "pages/home/home.h"
#include "ui_home.h"

#include "app/widget.h"
#include "pages/home/homeexchange.h"
#include "pages/home/statuspicture.h"

#include <QLabel>
#include <QPalette>

Home::Home(QWidget *parent) : QWidget(parent), ui(new Ui::Home)
{
    ui->setupUi(this);

    // The operator name is drawn on the strip's dark background.
    if (QLabel *operatorName = Widget::instance()->operatorNameLabel()) {
        QPalette palette = operatorName->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        operatorName->setPalette(palette);
    }

    readVersion();

    infoTimer.setInterval(1000);
    pollTimer.setInterval(3000);
    connect(&infoTimer, &QTimer::timeout, this, &Home::infoTick);
    connect(&pollTimer, &QTimer::timeout, this, &Home::pollTick);

    startMbnProcess();
}

Home::~Home()
{
    closeMbnProcess();
    delete ui;
}

bool Home::clearDeviceInfo(bool /*enable*/)
{
    Widget *window = Widget::instance();
    window->operatorNameLabel()->setText(QString());
    const QString none = QStringLiteral("-");
    ui->labelModeType->setText(none);
    ui->labelConStatus->setText(none);
    ui->labelErrorCode->setText(none);
    ui->labelFWVersion->setText(none);
    ui->labelIMEI->setText(none);
    ui->labelTelNumber->setText(none);
    for (QLabel *label :
         {window->temperatureLabel(), window->levelLabel(), window->simStatusLabel(),
          window->connectModeLabel(), window->powerModeLabel()}) {
        showStatusPicture(label, kBlankPicture);
    }
    return true;
}

void Home::stepProgress()
{
    Widget::instance()->progressValue += 1;
    emit SetProgressSignal();
}

void Home::loadDeviceInfo()
{
    // One connection however often the device arrives.
    connect(this, &Home::SetProgressSignal, Widget::instance(), &Widget::SetProgressData,
            Qt::UniqueConnection);
    readSimState();
    stepProgress();
    readNetMode();
    stepProgress();
    readPhoneNumber();
    stepProgress();
    readImei();
    stepProgress();
    readConnectStatus();
    stepProgress();
    readTempWarnLevel();
    stepProgress();
    readUsbPower();
    stepProgress();
    readEthStatus();
    stepProgress();
}

void Home::pollTick()
{
    ++pollTicks;
    // The first tick after a reset, then every 150 s.
    if (pollTicks % 50 == 1) {
        readTemperature(); // asked for the device's sake; the page does not show it
        readPhoneNumber();
        readImei();
        readEthStatus();
        readVersion();
        ui->labelFWVersion->setText(fwVersion);
        ui->labelUtilityVersion->setText(kUtilityVersion);
        readNetMode();
        readUsbPower();
    }
    // The first tick after a reset, then every 15 s.
    if (pollTicks % 5 == 1) {
        readNetMode();
        readTempWarnLevel();
        readConnectStatus();
    }
}

void Home::showInfoMessage(const QString &text)
{
    if (text == lastInfo)
        return;
    infoShown = true;
    infoTime = QDateTime::currentDateTimeUtc();
    ui->labelInfor->setText(text);
    lastInfo = text;
}

void Home::infoTick()
{
    // lastInfo stays: the same message is not shown again until another came in between.
    if (infoShown && infoTime.secsTo(QDateTime::currentDateTimeUtc()) > 30) {
        ui->labelInfor->setText(QString());
        setStatusSlot(QString(), 0);
        setStatusSlot(QString(), 1);
    }
}

void Home::setStatusSlot(const QString &text, int index)
{
    if (index >= 0 && index < 6)
        statusSlots[index] = text;
}

QString Home::statusSlot(int index) const
{
    return index >= 0 && index < 6 ? statusSlots[index] : QString();
}

void Home::showStatusText(const QString &text, int index)
{
    if (index == 2 || index == 3)
        ui->labelConStatus->setText(text);
    else if (index == 4 || index == 5)
        ui->labelErrorCode->setText(text);
}

void Home::reRenderLanguage()
{
    const int language = Widget::instance()->isEnglish ? 0 : 1;
    showInfoMessage(statusSlot(language));
    showStatusText(statusSlot(2 + language), 2 + language);
    const QString error = statusSlot(4 + language);
    if (!error.isEmpty())
        showStatusText(error, 4 + language);
}

void Home::updateUiLanguag()
{
    ui->retranslateUi(this);
    update();
    ui->labelFWVersion->setText(fwVersion);
    ui->labelUtilityVersion->setText(kUtilityVersion);
    pollTicks = 0;
}

void Home::on_pushButtonSIM1Change_clicked() {}

// The meta-object code lives in this object file so that the page links on its own.
#include "moc_home.cpp"
