#include "app/widget.h"
#include "ui_widget.h"

#include "app/devicenotices.h"
#include "app/heartbeat.h"
#include "app/startupcheck.h"
#include "app/timerhold.h"
#include "app/trayicon.h"

#include "firmware/flasher.h"
#include "pages/common/programsettings.h"
#include "pages/common/prompt.h"
#include "pages/home/home.h"
#include "pages/network/network.h"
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
#include <QDebug>
#include <QFileInfo>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QLineEdit>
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
    // The signal history's day files, when the user keeps them (their old ones go now).
    history.setKeptOnDisk(ProgramSettings::keepSignalHistory());
    setUp();
    // A box or dialog runs an event loop of its own: the device waits for it as for a user
    // operation, without the overlay (the box is modal itself).
    Prompt::setLoopGuard(this, [this] {
        std::shared_ptr<DeviceOperation> held = holdDevice(false);
        return [held]() mutable { held.reset(); };
    });

    connect(ui->helpButton, &QPushButton::clicked, this, [this] {
        setPage(4);
        openManual();
    });
    connect(ui->pushButton_5, &QPushButton::clicked, this, &QWidget::close);
}

struct Widget::Operations
{
    Widget *window = nullptr;
    // The holds that run: user operations and the event loops of boxes and dialogs.
    int running = 0;
    // Those of them that show the busy overlay (the user operations).
    int covering = 0;
    std::unique_ptr<TimerHold> hold;
};

Widget::~Widget()
{
    Prompt::clearLoopGuard(this);
    // An operation that ends after the window finds nothing to give back.
    if (operations) {
        if (operations->hold)
            operations->hold->keepStopped();
        operations->hold.reset();
        operations->window = nullptr;
    }
    // Before the pages it talks to.
    beat.reset();
    startup.reset();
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

    waitWidget = new WaitProgressWidget(this);

    progressDataPath = firmware::progressFilePath();

    setLanguage(0);
    isEnglish = true;
    ui->radioButton->setChecked(false);
    ui->radioButton_2->setChecked(true);

    homePage = new Home(*this, this);
    securityPage = new Security(*this, this);
    networkPage = new Network(*this, this);
    systemPage = new System(*this, this);
    for (QWidget *page :
         {static_cast<QWidget *>(homePage), static_cast<QWidget *>(securityPage),
          static_cast<QWidget *>(networkPage), static_cast<QWidget *>(systemPage)}) {
        applyFontBelow(page, font());
    }
    ui->stackedWidget->insertWidget(0, homePage);
    ui->stackedWidget->insertWidget(1, securityPage);
    ui->stackedWidget->insertWidget(2, networkPage);
    ui->stackedWidget->insertWidget(3, systemPage);
    startup = std::make_unique<StartupCheck>(*this, *this, command, *homePage, *securityPage);
    connect(startup.get(), &StartupCheck::pagesLockRequested, this, &Widget::lockPages);
    connect(startup.get(), &StartupCheck::quitRequested, this, &Widget::quitProgram);
    connect(startup.get(), &StartupCheck::simCodeAsked, this, &Widget::simCodeAsked);

    beat = std::make_unique<Heartbeat>(*this, command, *homePage, *securityPage, *networkPage,
                                       *systemPage);
    beat->setUpdateFollower([this] { return followUpdate(); });
    connect(homePage, &Home::SetProgressSignal, beat.get(), &Heartbeat::stepInitProgress);
    connect(networkPage, &Network::SetProgressSignal, beat.get(), &Heartbeat::stepInitProgress);
    connect(systemPage, &System::SetProgressSignal, beat.get(), &Heartbeat::stepInitProgress);
    connect(homePage, &Home::deviceModeRead, systemPage, &System::ShowDeviceMode);
    connect(networkPage, &Network::ReadSIMFinished, securityPage, &Security::setSIMEnabledStatus);
    connect(securityPage, &Security::simPukRequired, startup.get(), &StartupCheck::checkSim);
    connect(this, &Widget::updateUi, securityPage, &Security::updateUiLanguage);
    connect(this, &Widget::updateUi, systemPage, &System::updateUiLanguage);
    connect(this, &Widget::updateUi, homePage, &Home::updateUiLanguage);
    connect(this, &Widget::updateUi, networkPage, &Network::updateUiLanguage);
    connect(this, &Widget::updateUi, startup.get(), &StartupCheck::retranslate);
    connect(beat.get(), &Heartbeat::deviceRead, this, &Widget::deviceRead);
    connect(beat.get(), &Heartbeat::initialReadDone, this, &Widget::initialReadDone);
    connect(beat.get(), &Heartbeat::deviceLeft, this, &Widget::deviceLeft);
    connect(&statusStrip(), &StatusStrip::signalPictureClicked, this, &Widget::openSignalWindow);
    connect(homePage, &Home::signalWindowRequested, this, &Widget::openSignalWindow);
    connect(systemPage, &System::updateStarting, this, &Widget::stopDeviceTimers);
    connect(systemPage, &System::startProgressSignal, this, &Widget::startProgress);
    connect(systemPage, &System::stopProgressSignal, this, &Widget::stopProgress);
    connect(waitWidget, &WaitProgressWidget::sig_finished, this, &Widget::finishLocalUpdateWait);
    connect(systemPage, &System::fotaStarted, this, &Widget::onFotaStarted);
    connect(waitWidget, &WaitProgressWidget::sig_finished, this, &Widget::fotaWaitFinished);

    setPage(0);
    beat->start();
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
    for (auto signal : {&Widget::firmwareUpdateEnded, &Widget::removedDuringUpdate})
        connect(this, signal, tray, &TrayIcon::refresh);
    connect(this, &Widget::localUpdateTimedOut, tray, &TrayIcon::refresh);
    connect(this, &Widget::updateUi, tray, &TrayIcon::retranslate);
    connect(systemPage, &System::updateStarting, tray, &TrayIcon::refresh);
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
    systemPage->reRenderLanguage();
    homePage->reRenderLanguage();
    // Every text is shown again after a switch, the operator's name read afresh with them.
    if (beat->isReady())
        networkPage->refreshOperator();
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
    // The device is gone during a user operation: the held timers go on as they would without
    // it (the polls are stopped below); the operation's pending exchange ends with the port
    // lost, and the overlay shows until the operation has ended.
    if (operations)
        operations->hold.reset();
    // The pages read the device while they are being built, before the window holds them.
    if (homePage)
        homePage->stopPoll();
    if (networkPage)
        networkPage->stopPoll();
    if (beat)
        beat->portLost();
}

QTimer *Widget::signalLiveTimer()
{
    return signalWindow ? signalWindow->liveReadTimer() : nullptr;
}

void Widget::stopDeviceTimers()
{
    stopPolling();
    beat->stopDeviceTimers();
    startup->stopSimRetries();
    securityPage->stopTimers();
    networkPage->stopTimers();
    if (signalWindow)
        signalWindow->setLive(false);
}

int Widget::currentPage() const
{
    return ui->stackedWidget->currentIndex();
}

void Widget::followPageChanges()
{
    // One connection for the window's life, however often the device arrives.
    connect(ui->stackedWidget, &QStackedWidget::currentChanged, this, &Widget::onPageChanged,
            Qt::UniqueConnection);
}

void Widget::onPageChanged(int index)
{
    qDebug() << index;
    if (index == 0)
        homePage->startPoll();
    else
        homePage->stopPoll();
}

bool Widget::followUpdate()
{
    if (systemPage->isUpdating(System::Update::OverTheAir)) {
        fotaHeartbeatTick();
        closeAfterUpdateIfAsked();
        return true;
    }
    if (fota.resumePending && command.HasDiagPort()) {
        fota.removalTicks = 0;
        fota.resumePending = false;
        emit systemPage->startProgressSignal();
        systemPage->setUpdating(System::Update::OverTheAir, true);
        return true;
    }
    if (systemPage->isUpdating(System::Update::Local)) {
        localUpdateHeartbeatTick();
        closeAfterUpdateIfAsked();
        return true;
    }
    return false;
}

void Widget::quitProgram()
{
    quitting = true;
    stopDeviceTimers();
    beat->stop();
    homePage->stopInfoTimer();
    command.CloseCom();
    // Also ends a modal loop that is running (the start-up dialog's).
    QCoreApplication::exit(0);
}

void Widget::lockPages()
{
    homePage->clearDeviceInfo(false);
    systemPage->EnableControls(false);
    securityPage->setAllControlsEnabled(false);
}

void Widget::startProgress()
{
    waitWidget->setBackgroundColor(QColor(0, 0, 0, 140));
    waitWidget->setText(tr("Please do not shut down the power and do not close the Link Panel "
                           "during update."));
    waitWidget->setTextColor(QStringLiteral("#FFFFFF"));
    updateStartMs = platform::clock::tickMs();
    waitWidget->start(systemPage->isUpdating(System::Update::OverTheAir) ? 1800000 : 900000);
}

void Widget::stopProgress()
{
    waitWidget->stop(true);
}

void Widget::finishLocalUpdateWait(bool isOk)
{
    // The end of a local update's wait (the over-the-air update's is followed on its own).
    if (!systemPage->isUpdating(System::Update::Local))
        return;
    // A flashing tool still listed after it reported (or one that never did) is ended.
    if (firmware::IsProcessRunning(QLatin1String(firmware::kFlasherName)))
        firmware::endFlasher();
    // Done, failed or timed out: the heartbeat starts the device afresh and the pages come back.
    stopPolling();
    if (!isOk) {
        systemPage->setUpdating(System::Update::Local, false);
        systemPage->setUpdating(System::Update::OverTheAir, false);
        emit localUpdateTimedOut();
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
        if (!closeAfterUpdate || systemPage->isUpdating())
            return;
        closeAfterUpdate = false;
        stopDeviceTimers();
        beat->stop();
        homePage->stopInfoTimer();
        command.CloseCom();
        homePage->closeMbnProcess();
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
    if (systemPage->isUpdating()) {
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
    homePage->closeMbnProcess();
    event->accept();
}

StatusStrip &Widget::statusStrip()
{
    return *ui->statusFrame;
}

void Widget::showInfoMessage(const InfoMessage &message)
{
    if (homePage)
        homePage->showInfoMessage(message);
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
    return homePage ? homePage->usbPower() : 0;
}

void Widget::fillSecurityBackup(SecurityBackup &record)
{
    // The SIM part follows the SIM slots the Network page read (with its SIM-management
    // read): none without a usable slot, else the slot in use.
    securityPage->GetSecurityBackup(&record, networkPage->simSlotCount(), networkPage->slotInUse());
}

void Widget::fillNetworkBackup(NetworkBackup &record)
{
    networkPage->GetNetworkBackup(record);
}

void Widget::applyNetworkBackup(const NetworkBackup &record, std::function<void()> done)
{
    networkPage->ApplyNetworkBackup(record, std::move(done));
}

std::unique_ptr<DeviceOperation> Widget::beginDeviceOperation()
{
    return holdDevice(true);
}

std::unique_ptr<DeviceOperation> Widget::holdDevice(bool cover)
{
    if (!operations) {
        operations = std::make_shared<Operations>();
        operations->window = this;
    }
    if (operations->running++ == 0 && beat)
        operations->hold = beat->holdDeviceTimers();
    if (cover && operations->covering++ == 0) {
        // Shown without its time limit: the operation ends it (no sig_finished either, which
        // belongs to a firmware update's wait).
        waitWidget->setBackgroundColor(QColor(0, 0, 0, 140));
        waitWidget->setTextColor(QStringLiteral("#FFFFFF"));
        waitWidget->setText(tr("Please wait..."));
        waitWidget->show();
    }
    return std::make_unique<DeviceOperation>([state = operations, cover] {
        if (cover && --state->covering == 0 && state->window)
            state->window->waitWidget->hide();
        if (--state->running == 0)
            state->hold.reset();
    });
}

bool Widget::deviceOperationRunning() const
{
    return operations && operations->running > 0;
}

SecurityRestoreResult Widget::applySecurityBackup(const SecurityBackup &record)
{
    return securityPage->ApplySecurityBackup(record);
}

void Widget::localUpdateHeartbeatTick()
{
    // The limit ends the wait however the tool behaves; the overlay's own timer gives the same
    // end (finishLocalUpdateWait with false) if it comes first.
    if (platform::clock::tickMs() - updateStartMs >= firmware::kLocalUpdateLimitMs) {
        waitWidget->stop(false);
        return;
    }
    switch (firmware::readFlasherState(progressDataPath)) {
    case firmware::FlasherState::Running:
        return;
    case firmware::FlasherState::Done:
        emit systemPage->stopProgressSignal();
        systemPage->setUpdating(System::Update::Local, false);
        emit firmwareUpdateEnded(true);
        promptMessage(Prompt::Icon::Information, this, QStringLiteral(" "),
                      tr("Firmware update completed.\nPlease wait while the device restarts."));
        return;
    case firmware::FlasherState::Failed:
        emit systemPage->stopProgressSignal();
        systemPage->setUpdating(System::Update::Local, false);
        emit firmwareUpdateEnded(false);
        promptMessage(Prompt::Icon::Critical, nullptr, QStringLiteral(" "),
                      tr("Firmware update failed."));
        return;
    }
}
