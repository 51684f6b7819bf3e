#include "app/trayicon.h"

#include "app/heartbeat.h"
#include "app/startupcheck.h"
#include "app/widget.h"
#include "pages/common/signalhistory.h"
#include "pages/system/system.h"
#include "widgets/statusstrip.h"

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {

std::function<bool()> &hostCheck()
{
    static std::function<bool()> check;
    return check;
}

} // namespace

TrayIcon::TrayIcon(Widget &window) : QObject(&window), m_window(window)
{
    m_menu = new QMenu(&window);
    m_show = m_menu->addAction(QString());
    m_windowsEnd = m_menu->addSeparator();
    m_quit = m_menu->addAction(QString());
    connect(m_show, &QAction::triggered, this, &TrayIcon::showWindowRequested);
    connect(m_quit, &QAction::triggered, this, &TrayIcon::quitRequested);
    connect(&window.statusStrip(), &StatusStrip::pictureChanged, this, &TrayIcon::refresh);
    // The values beside the level change without the level's picture.
    connect(&window.signalHistory(), &SignalHistory::sampleAdded, this, &TrayIcon::refresh);
    retranslate();

    m_hostCheck.setInterval(kHostCheckMs);
    connect(&m_hostCheck, &QTimer::timeout, this, &TrayIcon::checkForHost);
    if (hostAvailable())
        createIcon();
    else
        m_hostCheck.start();
}

void TrayIcon::setHostCheckForTests(std::function<bool()> check)
{
    hostCheck() = std::move(check);
}

bool TrayIcon::hostAvailable()
{
    return hostCheck() ? hostCheck()() : QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::checkForHost()
{
    if (m_icon || !hostAvailable())
        return;
    m_hostCheck.stop();
    createIcon();
}

void TrayIcon::createIcon()
{
    m_icon = new QSystemTrayIcon(this);
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
                    emit showWindowRequested();
                }
            });
    connect(m_icon, &QSystemTrayIcon::messageClicked, this, &TrayIcon::messageClicked);
    m_drawn = false;
    refresh();
    m_icon->show();
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::isShown() const
{
    return m_icon && m_icon->isVisible();
}

TrayLook TrayIcon::look() const
{
    TrayLook look;
    const System *system = m_window.system();
    if (system && system->isUpdating()) {
        look.kind = TrayLook::Kind::Updating;
        return look;
    }
    if (!m_window.heartbeat().isReady()) {
        look.kind = TrayLook::Kind::NoDevice;
        return look;
    }
    if (m_window.startupCheck().simNeedsCode()) {
        look.kind = TrayLook::Kind::SimLocked;
        return look;
    }
    StatusStrip &strip = m_window.statusStrip();
    const QString level = StatusStrip::pictureName(strip.levelLabel());
    if (!level.startsWith(QLatin1String("Lenel"))) {
        look.kind = TrayLook::Kind::NoService;
        return look;
    }
    look.kind = TrayLook::Kind::Signal;
    look.level = level.mid(5).toInt();
    const QString type = StatusStrip::pictureName(strip.connectModeLabel());
    if (type == QLatin1String("4G_communication"))
        look.networkType = QStringLiteral("4G");
    else if (type == QLatin1String("5G_communication"))
        look.networkType = QStringLiteral("5G");
    return look;
}

QString TrayIcon::toolTip() const
{
    const TrayLook now = look();
    QStringList lines{QStringLiteral("Link Panel")};
    switch (now.kind) {
    case TrayLook::Kind::NoDevice:
        lines << tr("No device");
        return lines.join(QLatin1Char('\n'));
    case TrayLook::Kind::Updating:
        lines << tr("Firmware update running");
        return lines.join(QLatin1Char('\n'));
    case TrayLook::Kind::SimLocked:
        lines << tr("The SIM waits for its PIN or PUK");
        break;
    case TrayLook::Kind::NoService:
        lines << tr("No service");
        break;
    case TrayLook::Kind::Signal: {
        const QString operatorName = m_window.statusStrip().operatorNameLabel()->text();
        if (!operatorName.isEmpty())
            lines << tr("Operator: %1").arg(operatorName);
        if (!now.networkType.isEmpty())
            lines << tr("Network: %1").arg(now.networkType);
        lines << signalLine(now.level);
        break;
    }
    }
    const System *system = m_window.system();
    if (system && system->isRouterMode())
        lines << tr("Mode: router");
    else if (system && system->isModemMode())
        lines << tr("Mode: USB modem");
    return lines.join(QLatin1Char('\n'));
}

QString TrayIcon::signalLine(int level) const
{
    const auto latest = m_window.signalHistory().latest();
    if (!latest || latest->reading.values.mode == Answers::RadioMode::NoService)
        return tr("Signal: %1 of 5").arg(level);
    const Answers::SignalValues &values = latest->reading.values;
    // The values the level is read from: the NR ones of a 5G-only cell, else those of the LTE
    // cell (with 5G beside LTE, its anchor).
    const bool nr = values.mode == Answers::RadioMode::Nr5gSa;
    const std::optional<double> rsrp = nr ? values.nrRsrpDbm : values.lteRsrpDbm;
    const std::optional<double> sinr = nr ? values.nrSinrDb : values.lteSinrDb;
    const QLocale locale = QLocale::c();
    if (rsrp && sinr) {
        return tr("Signal: %1 of 5 (RSRP %2 dBm, SINR %3 dB)")
            .arg(QString::number(level), locale.toString(*rsrp), locale.toString(*sinr));
    }
    if (rsrp)
        return tr("Signal: %1 of 5 (RSRP %2 dBm)")
            .arg(QString::number(level), locale.toString(*rsrp));
    if (sinr)
        return tr("Signal: %1 of 5 (SINR %2 dB)")
            .arg(QString::number(level), locale.toString(*sinr));
    return tr("Signal: %1 of 5").arg(level);
}

void TrayIcon::showMessage(const QString &title, const QString &body)
{
    if (m_icon)
        m_icon->showMessage(title, body, m_icon->icon());
}

void TrayIcon::addWindowAction(QAction *action)
{
    m_menu->insertAction(m_windowsEnd, action);
}

void TrayIcon::refresh()
{
    if (!m_icon)
        return;
    const TrayLook now = look();
    if (!m_drawn || now != m_shownLook) {
        m_icon->setIcon(trayIcon(now));
        m_shownLook = now;
        m_drawn = true;
    }
    m_icon->setToolTip(toolTip());
}

void TrayIcon::retranslate()
{
    m_show->setText(tr("Show window"));
    m_quit->setText(tr("Quit"));
    refresh();
}
