#include "app/widget.h"
#include "ui_widget.h"

#include "device/lockanswers.h"
#include "device/pincodes.h"
#include "pages/common/prompt.h"
#include "pages/home/home.h"
#include "pages/network/network.h"
#include "pages/security/logindialog.h"
#include "pages/security/passwordini.h"
#include "pages/security/security.h"
#include "pages/system/system.h"
#include "platform/desktop.h"
#include "platform/paths.h"
#include "widgets/fonts.h"
#include "widgets/statusstrip.h"
#include "widgets/waitprogresswidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QGroupBox>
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
    const qreal ratio = devicePixelRatioF();
    setFont(programFont(QStringLiteral("Yu Gothic UL"), 11, 45, 14, ratio));
    ui = new Ui::Widget;
    ui->setupUi(this);
    applyFontBelow(this, font());
    ui->labelTitle->setFont(programFont(QStringLiteral("Yu Gothic UI"), 35, 60, 17, ratio));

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
    const qreal ratio = devicePixelRatioF();
    const QFont font = programFont(QStringLiteral("Yu Gothic UL"), 11, 45, 14, ratio);
    setFont(font);
    applyFontBelow(this, font);
    ui->labelTitle->setFont(programFont(QStringLiteral("Yu Gothic UI"), 35, 60, 17, ratio));
}

void Widget::setUp()
{
    applyFonts();
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    progressDialog->hide();
    waitWidget = new WaitProgressWidget(this);

    progressDataPath = platform::paths::appDir() + QStringLiteral("/progressdata.ini");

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
    connect(network, &Network::SetProgressSignal, this, &Widget::stepInitProgress);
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
    connect(system, &System::startProgressSignal, this, &Widget::startProgress);
    connect(system, &System::stopProgressSignal, this, &Widget::stopProgress);
    connect(waitWidget, &WaitProgressWidget::sig_finished, this, &Widget::finshProgress);

    setPage(0);
    heartTimer.start(1000);
    on_radioButton_2_clicked();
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
        platform::paths::inWorkDir(QLatin1String(language == 1 ? "Japanese.qm" : "English.qm"));
    if (!translator.load(file))
        qApp->removeTranslator(&translator);
    else
        qApp->installTranslator(&translator);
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
    waitWidget->start(system->fotaRunning ? 1800000 : 900000);
}

void Widget::stopProgress()
{
    waitWidget->stop(true);
}

void Widget::finshProgress(bool isOk)
{
    Q_UNUSED(isOk)
}

void Widget::connectLoginDialog(LoginDialog *dialog)
{
    connect(dialog, &LoginDialog::pagesLockRequested, this, &Widget::lockPages);
    connect(dialog, &LoginDialog::quitRequested, this, &Widget::quitProgram);
}

void Widget::centreOver(QWidget *dialog) const
{
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    dialog->move(topLeft.x() + (width() - dialog->width()) / 2,
                 topLeft.y() + (height() - dialog->height()) / 2);
}

void Widget::quitProgram()
{
    quitting = true;
    heartTimer.stop();
    initTimer.stop();
    powerIconTimer.stop();
    simCheckTimer.stop();
    home->stopPoll();
    home->stopInfoTimer();
    network->stopPoll();
    command.CloseCom();
    // Also ends a modal loop that is running (the start-up dialog's).
    QCoreApplication::exit(0);
}

void Widget::lockPages()
{
    home->clearDeviceInfo(false);
    system->EnableControls(false);
    security->SetAllControlsEnabled(false);
}

void Widget::ReadMePinLockState()
{
    meLocked = false;
    QByteArray answer;
    if (!command.SendAT("AT^DEVLOCK=1\r\n", &answer, 3000, "OK", "ERROR"))
        return;
    const Answers::MeLockAnswer lock = Answers::parseMeLock(answer);
    if (!lock.hasFields())
        return;
    switch (lock.state) {
    case '0':
        meLocked = false;
        meLockMode = 0;
        break;
    case '1':
        meLockMode = 1;
        meLocked = true;
        break;
    case '2':
        meLockMode = 2;
        meLocked = true;
        break;
    default:
        break;
    }
}

void Widget::CheckMePinAtStartup()
{
    LoginDialog dialog(*this, *security);
    connectLoginDialog(&dialog);
    centreOver(&dialog);

    ReadMePinLockState();
    if (!meLocked)
        return;
    dialog.meStep = true;
    dialog.meLockMode = meLockMode;

    QByteArray answer;
    command.SendAT("AT^DEVLOCK=1\r\n", &answer, 3000, "OK", "ERROR");
    const Answers::MeLockAnswer lock = Answers::parseMeLock(answer);
    if (!lock.hasFields())
        return;
    const QString retryLimit = tr("The upper limit of ME-PIN code retries has been reached. "
                                  "\nClose Link Panel");
    const PasswordIni ini;
    if (lock.attemptsExhausted()
        || ini.readValue(PasswordIni::kGroup, PasswordIni::kLimitTimesKey)
               == QLatin1String("true")) {
        promptMessage(Prompt::Icon::Warning, this, QStringLiteral(" "), retryLimit);
        quitProgram();
        return;
    }
    // Lock on, but the device is already unlocked.
    if (meLockMode != 1)
        return;

    const QString autoEntry = ini.readValue(PasswordIni::kGroup, PasswordIni::kAutoEntryKey);
    bool ask = autoEntry.isEmpty() || autoEntry == QLatin1String("false");
    if (!ask) {
        const QString stored = ini.readValue(PasswordIni::kGroup, PasswordIni::kPasswordKey);
        // An automatic entry sends only a well-formed code and never spends the last attempt:
        // a stale code would otherwise lock the device for good without the user being asked.
        if (!isValidMePin(stored) || lock.attemptsLeft.value_or(0) <= 1) {
            ask = true;
        } else {
            const QByteArray unlock = "AT^DEVLOCK=1,2,\"" + stored.toLatin1() + "\"\r\n";
            QByteArray unlockAnswer;
            if (command.SendAT(unlock.constData(), &unlockAnswer, 3000, "OK", "ERROR")) {
                security->mePin = stored;
            } else {
                promptMessage(Prompt::Icon::Information, this, QStringLiteral(" "),
                              tr("Please enter the correct password!"));
                ask = true;
            }
            home->readSimState();
        }
    }
    if (!ask)
        return;

    dialog.SetFieldEnabled(1, true);
    dialog.SetFieldEnabled(2, false);
    dialog.SetFieldEnabled(3, false);
    Prompt::current().runDialog(&dialog);
}

void Widget::CheckSimPinAtStartup()
{
    if (loginDialog->isVisible())
        loginDialog->done(QDialog::Rejected);
    centreOver(loginDialog);

    simNeedsCode = false;
    simCodeKind.clear();
    QByteArray answer;
    if (!command.SendAT("AT^CPIN?\r\n", &answer, 3000, "OK", "ERROR")) {
        simStateRead = true;
    } else {
        using Code = Answers::SimCodeAnswer::Code;
        const Code code = Answers::parseSimCode(answer).code;
        if (code == Code::Pin) {
            QByteArray autoEntry;
            if (!command.SendAT("at+mgop=autocpin\r\n", &autoEntry, 3000, "OK", "ERROR")) {
                simStateRead = false;
            } else if (Answers::parseAutoEntryOn(autoEntry)) {
                // The device enters the SIM PIN itself.
                simNeedsCode = false;
                simStateRead = true;
            } else {
                simNeedsCode = true;
                simCodeKind = QStringLiteral("PIN");
                simStateRead = true;
            }
        } else if (code == Code::Puk) {
            simNeedsCode = true;
            simCodeKind = QStringLiteral("PUK");
            simStateRead = true;
        } else {
            simNeedsCode = false;
            simStateRead = true;
        }
    }

    if (!simStateRead) {
        if (!simCheckTimer.isActive()) {
            simCheckTries = 0;
            simCheckTimer.start(500);
        }
        return;
    }

    loginDialog->simPending = simNeedsCode;
    security->lastSimPin.clear();
    if (!simNeedsCode)
        return;
    const bool puk = simCodeKind == QLatin1String("PUK");
    loginDialog->SetFieldEnabled(1, false);
    loginDialog->SetFieldEnabled(2, true);
    loginDialog->SetFieldEnabled(3, puk);
    // The retry timer must not fire while the dialog waits: each tick would open it again.
    simCheckTimer.stop();
    Prompt::current().runDialog(loginDialog);
}

void Widget::checkAutoSimpin()
{
    CheckSimPinAtStartup();
    if (simStateRead) {
        simCheckTimer.stop();
        simCheckTries = 0;
        return;
    }
    simCheckTries += 1;
    if (simCheckTries > 40) {
        // Stopped before the box: a tick during the box would show another one.
        simCheckTimer.stop();
        promptMessage(Prompt::Icon::Information, this, QString(),
                      tr("Failed to query device simpin parameters, please check device "
                         "status"));
    }
}

void Widget::openManual()
{
    const QFileInfo manual(platform::paths::inWorkDir(QLatin1String(kManualFile)));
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
    if (system->localUpdateRunning) {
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

void Widget::showInfoMessage(const QString &text)
{
    if (home)
        home->showInfoMessage(text);
}
