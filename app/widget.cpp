#include "app/widget.h"
#include "ui_widget.h"

#include "app/devicenotices.h"
#include "app/trayicon.h"

#include "firmware/flasher.h"
#include "pages/common/programsettings.h"
#include "pages/common/prompt.h"
#include "pages/home/home.h"
#include "pages/network/network.h"
#include "pages/security/logindialog.h"
#include "pages/security/security.h"
#include "pages/signal/signalwindow.h"
#include "pages/system/system.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/paths.h"
#include "widgets/fonts.h"
#include "widgets/statusstrip.h"
#include "widgets/waitprogresswidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr const char *kManualFile = "./DK412-907_KTR-70HB_User_Manual_r1.1.pdf";
constexpr const char *kSelectedStyle = "background-color:rgb(229,241,251)";
constexpr const char *kUnselectedStyle = "background-color:rgb(225,225,225)";

// Gives font to every label, button, radio button, line edit, combo box and group box
// below root, through nested widgets.
void applyFontBelow(QWidget *root, const QFont &font)
{
    const auto children = root->findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (qobject_cast<QLabel *>(child) || qobject_cast<QPushButton *>(child)
            || qobject_cast<QRadioButton *>(child) || qobject_cast<QLineEdit *>(child)
            || qobject_cast<QComboBox *>(child) || qobject_cast<QGroupBox *>(child)) {
            child->setFont(font);
        }
    }
}

} // namespace

Widget *Widget::s_instance = nullptr;

static void initResources()
{
    // The pictures live in a static library: make sure its resources are registered.
    Q_INIT_RESOURCE(icons);
}

Widget::Widget(QWidget *parent) : QWidget(parent)
{
    initResources();
    installFontFallbacks();
    setFont(programFont(QStringLiteral("Yu Gothic UL"), 11, 45, 14));
    ui = new Ui::Widget;
    ui->setupUi(this);
    applyFontBelow(this, font());
    ui->labelTitle->setFont(programFont(QStringLiteral("Yu Gothic UI"), 35, 60, 17));

    s_instance = this;
    // The channel announces a line error; the window decides what it means.
    command.setLineErrorHandler([this] { stopPolling(); });
    deviceAbsent = false;
    deviceReady = false;
    removalTicks = 0;
    resumePending = false;
    lastSeenDiag = false;

    progressDialog = new QProgressDialog(this);
    setUp();

    connect(ui->helpButton, &QPushButton::clicked, this, [this] {
        setPage(4);
        openManual();
    });
    connect(ui->pushButton_5, &QPushButton::clicked, this, &QWidget::close);
}

Widget::~Widget()
{
    heartTimer.stop();
    initTimer.stop();
    powerIconTimer.stop();
    simCheckTimer.stop();
    delete loginDialog;
    delete ui;
    if (s_instance == this)
        s_instance = nullptr;
}

Widget *Widget::instance()
{
    return s_instance;
}

void Widget::applyFonts()
{
    const QFont font = programFont(QStringLiteral("Yu Gothic UL"), 11, 45, 14);
    setFont(font);
    applyFontBelow(this, font);
    ui->labelTitle->setFont(programFont(QStringLiteral("Yu Gothic UI"), 35, 60, 17));
}

void Widget::setUp()
{
    applyFonts();
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    progressDialog->hide();
    waitWidget = new WaitProgressWidget(this);

    progressDataPath = firmware::progressFilePath();

    setLanguage(0);
    isEnglish = true;
    ui->radioButton->setChecked(false);
    ui->radioButton_2->setChecked(true);

    home = new Home(*this, this);
    security = new Security(*this, this);
    network = new Network(*this, this);
    system = new System(*this, this);
    for (QWidget *page : {static_cast<QWidget *>(home), static_cast<QWidget *>(security),
                          static_cast<QWidget *>(network), static_cast<QWidget *>(system)}) {
        applyFontBelow(page, font());
    }
    ui->stackedWidget->insertWidget(0, home);
    ui->stackedWidget->insertWidget(1, security);
    ui->stackedWidget->insertWidget(2, network);
    ui->stackedWidget->insertWidget(3, system);
    // The SIM check's dialog enters codes for the Security page: it needs the page.
    loginDialog = new LoginDialog(*this, *security);
    connectLoginDialog(loginDialog);

    connect(home, &Home::SetProgressSignal, this, &Widget::stepInitProgress);
    connect(&statusStrip(), &StatusStrip::signalPictureClicked, this, &Widget::openSignalWindow);
    connect(network, &Network::SetProgressSignal, this, &Widget::stepInitProgress);
    connect(system, &System::SetProgressSignal, this, &Widget::stepInitProgress);
    connect(home, &Home::deviceModeRead, system, &System::ShowDeviceMode);
    connect(network, &Network::ReadSIMFinished, security, &Security::setSIMEnabledStatus);
    connect(security, &Security::simPukRequired, this, &Widget::CheckSimPinAtStartup);
    connect(this, &Widget::updateUi, security, &Security::updateUiLanguag);
    connect(this, &Widget::updateUi, system, &System::updateUiLanguag);
    connect(this, &Widget::updateUi, home, &Home::updateUiLanguag);
    connect(this, &Widget::updateUi, network, &Network::updateUiLanguag);
    connect(this, &Widget::updateUi, loginDialog, &LoginDialog::updateUiLanguag);
    connect(this, &Widget::SetProgressSignal, this, &Widget::SetProgressData);
    connect(&initTimer, &QTimer::timeout, this, &Widget::updateInitData);
    connect(&heartTimer, &QTimer::timeout, this, &Widget::updateHeartData);
    connect(&powerIconTimer, &QTimer::timeout, this, &Widget::updatePowerIcon);
    connect(&simCheckTimer, &QTimer::timeout, this, &Widget::checkAutoSimpin);
    connect(system, &System::updateStarting, this, &Widget::stopDeviceTimers);
    connect(system, &System::startProgressSignal, this, &Widget::startProgress);
    connect(system, &System::stopProgressSignal, this, &Widget::stopProgress);
    connect(waitWidget, &WaitProgressWidget::sig_finished, this, &Widget::finshProgress);
    connect(system, &System::fotaStarted, this, &Widget::onFotaStarted);
    connect(waitWidget, &WaitProgressWidget::sig_finished, this, &Widget::fotaWaitFinished);

    setPage(0);
    heartTimer.start(1000);
    on_radioButton_2_clicked();
    setUpTray();
}

void Widget::setUpTray()
{
    Q_INIT_RESOURCE(iconsources);
    tray = new TrayIcon(*this);
    notices = new DeviceNotices(*this);
    notices->setFallback(
        [this](const QString &title, const QString &body) { tray->showMessage(title, body); });
    for (auto signal :
         {&Widget::deviceRead, &Widget::initialReadDone, &Widget::deviceLeft, &Widget::updateUi}) {
        connect(this, signal, tray, &TrayIcon::refresh);
    }
    connect(this, &Widget::simCodeAsked, tray, &TrayIcon::refresh);
    connect(this, &Widget::firmwareUpdateEnded, tray, &TrayIcon::refresh);
    connect(this, &Widget::updateUi, tray, &TrayIcon::retranslate);
    connect(system, &System::updateStarting, tray, &TrayIcon::refresh);
    connect(tray, &TrayIcon::showWindowRequested, this, &Widget::showFromTray);
    connect(tray, &TrayIcon::messageClicked, this, &Widget::showFromTray);
    connect(notices, &DeviceNotices::activated, this, &Widget::showFromTray);
    connect(tray, &TrayIcon::quitRequested, this, [this] {
        quitFromTray = true;
        showFromTray();
        close();
        quitFromTray = false;
    });
}

void Widget::addTrayWindowAction(QAction *action)
{
    tray->addWindowAction(action);
}

void Widget::showFromTray()
{
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void Widget::setPage(int index)
{
    if (index < 0 || index > 4)
        index = 0;
    ui->stackedWidget->show();
    if (index < ui->stackedWidget->count())
        ui->stackedWidget->setCurrentIndex(index);
    QPushButton *buttons[] = {ui->HomeButton, ui->SecurityButton, ui->NetworkButton,
                              ui->SystemButton, ui->helpButton};
    for (int i = 0; i < 5; ++i) {
        buttons[i]->setStyleSheet(QLatin1String(i == index ? kSelectedStyle : kUnselectedStyle));
    }
}

void Widget::setLanguage(int language)
{
    const QString file =
        platform::paths::inDataDir(QLatin1String(language == 1 ? "Japanese.qm" : "English.qm"));
    const bool loaded = translator.load(file);
    if (!loaded)
        qApp->removeTranslator(&translator);
    else
        qApp->installTranslator(&translator);
    // Qt's own catalogue for its dialogs' buttons, with our Japanese only (without it the
    // window stays English throughout); English needs none.
    if (language == 1 && loaded
        && qtTranslator.load(QStringLiteral("qtbase_ja"),
                             QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
        qApp->installTranslator(&qtTranslator);
    } else {
        qApp->removeTranslator(&qtTranslator);
    }
    // The pages re-translate on updateUi and show their values in the language now in use.
    isEnglish = language != 1;
    ui->retranslateUi(this);
    emit updateUi();
}

void Widget::reRenderLanguage()
{
    system->reRenderLanguage();
    home->reRenderLanguage();
    // Every text is shown again after a switch, the operator's name read afresh with them.
    if (deviceReady)
        network->refreshOperator();
}

void Widget::on_radioButton_2_clicked()
{
    if (isEnglish)
        setLanguage(1);
    isEnglish = false;
    reRenderLanguage();
}

void Widget::on_radioButton_clicked()
{
    if (!isEnglish)
        setLanguage(0);
    isEnglish = true;
    reRenderLanguage();
}

void Widget::on_HomeButton_clicked()
{
    setPage(0);
}

void Widget::on_SecurityButton_clicked()
{
    setPage(1);
}

void Widget::on_NetworkButton_clicked()
{
    setPage(2);
}

void Widget::on_SystemButton_clicked()
{
    setPage(3);
}

void Widget::stopPolling()
{
    // The pages read the device while they are being built, before the window holds them.
    if (home)
        home->stopPoll();
    if (network)
        network->stopPoll();
    deviceReady = false;
}

void Widget::stopDeviceTimers()
{
    stopPolling();
    initTimer.stop();
    powerIconTimer.stop();
    simCheckTimer.stop();
    simCheckTries = 0;
    security->stopTimers();
    network->stopTimers();
}

void Widget::updatePowerIcon()
{
    home->configUrcPort();
}

void Widget::SetProgressData()
{
    progressDialog->setValue(progressValue);
    if (progressValue >= 30)
        progressDialog->close();
}

void Widget::stepInitProgress()
{
    progressValue += 1;
    SetProgressData();
}

void Widget::startProgress()
{
    waitWidget->setBackgroundColor(QColor(0, 0, 0, 140));
    waitWidget->setText(tr("Please do not shut down the power and do not close the Link Panel "
                           "during update."));
    waitWidget->setTextColor(QStringLiteral("#FFFFFF"));
    updateStartMs = platform::clock::tickMs();
    waitWidget->start(system->fotaRunning ? 1800000 : 900000);
}

void Widget::stopProgress()
{
    waitWidget->stop(true);
}

void Widget::finshProgress(bool isOk)
{
    // The end of a local update's wait (the over-the-air update's is followed on its own).
    if (!system->localUpdateRunning)
        return;
    // A flashing tool still listed after it reported (or one that never did) is ended.
    if (firmware::IsProcessRunning(QLatin1String(firmware::kFlasherName)))
        firmware::endFlasher();
    // Done, failed or timed out: the heartbeat starts the device afresh and the pages come back.
    stopPolling();
    if (!isOk) {
        system->localUpdateRunning = false;
        system->fotaRunning = false;
        promptMessage(Prompt::Icon::Critical, nullptr, QStringLiteral(" "),
                      tr("The firmware update process has timed out.\nPlease check the device "
                         "status and try again."));
        closeAfterUpdateIfAsked();
    }
}

void Widget::closeAfterUpdateIfAsked()
{
    if (!closeAfterUpdate)
        return;
    // Once the tick or the box that ended the update has returned.
    QTimer::singleShot(0, this, [this] {
        if (!closeAfterUpdate || system->localUpdateRunning || system->fotaRunning)
            return;
        closeAfterUpdate = false;
        stopDeviceTimers();
        heartTimer.stop();
        home->stopInfoTimer();
        command.CloseCom();
        home->closeMbnProcess();
        // The user was told it would close: no question now.
        quitting = true;
        close();
    });
}

void Widget::openManual()
{
    const QFileInfo manual(platform::paths::inDataDir(QLatin1String(kManualFile)));
    if (manual.exists())
        platform::desktop::openLocalFile(manual.absoluteFilePath());
}

void Widget::closeEvent(QCloseEvent *event)
{
    // The start-up check has already decided to end the program.
    if (quitting) {
        event->accept();
        return;
    }
    if (!quitFromTray && tray && tray->isShown() && ProgramSettings::keepRunningInTray()) {
        // The program goes on in the tray; its Quit ends it.
        hide();
        event->ignore();
        return;
    }
    if (system->localUpdateRunning || system->fotaRunning) {
        // The update holds the device: the program closes when it has ended.
        closeAfterUpdate = true;
        promptMessage(Prompt::Icon::Information, this, QStringLiteral(" "),
                      tr("A firmware update is running.\nLink Panel closes when the update has "
                         "ended."));
        event->ignore();
        return;
    }
    const auto answer =
        promptMessage(Prompt::Icon::Question, this, QStringLiteral(" "),
                      tr("Are you sure to close?"), QMessageBox::Ok | QMessageBox::Cancel);
    if (answer != QMessageBox::Ok) {
        event->ignore();
        return;
    }
    command.CloseCom();
    home->closeMbnProcess();
    event->accept();
}

StatusStrip &Widget::statusStrip()
{
    return *ui->statusFrame;
}

void Widget::showInfoMessage(const InfoMessage &message)
{
    if (home)
        home->showInfoMessage(message);
}

void Widget::openSignalWindow()
{
    if (!signalWindow)
        signalWindow = new SignalWindow(*this, this);
    signalWindow->refresh();
    signalWindow->show();
    signalWindow->raise();
    signalWindow->activateWindow();
}

int Widget::lastUsbPower() const
{
    return home ? home->usbPower() : 0;
}

void Widget::fillSecurityBackup(SecurityBackup &record)
{
    // The SIM part follows the SIM slots the Network page read (with its SIM-management
    // read): none without a usable slot, else the slot in use.
    security->GetSecurityBackup(&record, network->simCount, network->activeSlot);
}

void Widget::fillNetworkBackup(NetworkBackup &record)
{
    network->GetNetworkBackup(record);
}

void Widget::applyNetworkBackup(const NetworkBackup &record)
{
    network->ApplyNetworkBackup(record);
}

SecurityRestoreResult Widget::applySecurityBackup(const SecurityBackup &record)
{
    return security->ApplySecurityBackup(record);
}
