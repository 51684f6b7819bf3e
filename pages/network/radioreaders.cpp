// The radio half of the window's status strip, read by the Network page: SIM state, network
// type, signal level and operator.
#include "device/radioanswers.h"
#include "device/signalreading.h"
#include "pages/common/pagehost.h"
#include "pages/common/signalhistory.h"
#include "pages/network/network.h"
#include "ui_network.h"
#include "widgets/statuspicture.h"
#include "widgets/statusstrip.h"

#include <QDateTime>
#include <QDebug>
#include <QLabel>

int Network::readSimSlots()
{
    QByteArray answer;
    if (!sendAt(host, "AT^SIMSLOT?\r\n", &answer))
        return 0;
    qDebug() << answer;
    int count = 0;
    if (const auto found = Answers::parseSimSlots(answer)) {
        count = found->count;
        activeSlot = found->activeSlot;
        simError = found->simError;
        if (found->primaryKnown)
            primarySlot = found->primarySlot;
    }
    if (activeSlot != 0) {
        // A SIM that waits for its PIN or PUK cannot be used; when the question itself fails
        // the SIM's state is left as the slots gave it.
        QByteArray code;
        if (sendAt(host, "AT^CPIN?\r\n", &code)
            && (code.contains("SIM PIN") || code.contains("SIM PUK"))) {
            simError = true;
        }
    }
    if (readDeviceMode() == 1) {
        QByteArray settings;
        if (!sendAt(host, "at+mgop=simmgt\r\n", &settings))
            return 0;
        qDebug() << settings;
        simFields = Answers::parseSimManagementFields(settings);
    }
    simCount = count;
    return count;
}

void Network::refreshSimStatus()
{
    QLabel *label = host.statusStrip().simStatusLabel();
    const int count = readSimSlots();
    if (count == 0) {
        setSimControls(false, 0);
        showStatusPicture(label, QStringLiteral("SIM_error"));
    } else if (count == 1) {
        if (simError) {
            setSimControls(false, 0);
            showStatusPicture(label, QStringLiteral("SIM_error"));
        } else {
            setSimControls(true, 1);
            const bool roaming = refreshNetworkType();
            if (activeSlot == 1 || activeSlot == 2) {
                showStatusPicture(label, QStringLiteral("Only_SIM%1_%2")
                                             .arg(activeSlot)
                                             .arg(roaming ? QLatin1String("roaming")
                                                          : QLatin1String("detection")));
            }
        }
    } else {
        setSimControls(routerMode != 0, routerMode != 0 ? 2 : 0);
        const bool roaming = refreshNetworkType();
        if (simError) {
            showStatusPicture(label, QStringLiteral("SIM_error"));
            return;
        }
        if (routerMode != 0 && readAutoSwitch()) {
            if (activeSlot == 1 || activeSlot == 2)
                showStatusPicture(label, QStringLiteral("Auto_SIM%1_selected").arg(activeSlot));
        } else if (primarySlot == 1 || primarySlot == 2) {
            showStatusPicture(
                label, QStringLiteral("Both_SIM%1_%2")
                           .arg(primarySlot)
                           .arg(roaming ? QLatin1String("roaming") : QLatin1String("selected")));
        }
    }
    refreshOperator();
    refreshNetworkType();
    if (routerMode == 0)
        setSimControls(false, 0);
    emit ReadSIMFinished();
}

bool Network::refreshNetworkType()
{
    QByteArray answer;
    sendAt(host, "AT^SYSINFOEX\r\n", &answer);
    const bool roaming = takeNetworkType(answer);
    refreshSignalLevel();
    return roaming;
}

bool Network::takeNetworkType(const QByteArray &answer)
{
    qDebug() << answer;
    const Answers::NetworkType type = Answers::parseNetworkType(answer);
    QLabel *label = host.statusStrip().connectModeLabel();
    switch (type.picture) {
    case Answers::NetworkPicture::Blank:
        showStatusPicture(label, kBlankPicture);
        break;
    case Answers::NetworkPicture::FourG:
        showStatusPicture(label, QStringLiteral("4G_communication"));
        break;
    case Answers::NetworkPicture::FiveG:
        showStatusPicture(label, QStringLiteral("5G_communication"));
        break;
    case Answers::NetworkPicture::Unchanged:
        break;
    }
    return type.roaming;
}

void Network::refreshSignalLevel()
{
    if (!host.channel().IsOpen())
        return;
    QByteArray sim;
    sendAt(host, "at+cpin?\r\n", &sim);
    if (!takeSimForSignal(sim))
        return;
    QByteArray answer;
    if (!sendAt(host, "AT^HCSQ?\r\n", &answer))
        return;
    takeSignalLevel(answer);
}

bool Network::takeSimForSignal(const QByteArray &sim)
{
    if (!sim.contains("READY") && !sim.contains("PIN") && !sim.contains("PUK")) {
        showStatusPicture(host.statusStrip().levelLabel(), QStringLiteral("out_of_range"));
        showStatusPicture(host.statusStrip().simStatusLabel(), QStringLiteral("SIM_error"));
        return false;
    }
    return true;
}

void Network::takeSignalLevel(const QByteArray &answer)
{
    QLabel *level = host.statusStrip().levelLabel();
    const Answers::SignalLevel signal = Answers::parseSignalLevel(answer);
    // The history keeps what the strip shows, the operator as its label has it now.
    if (const auto reading = Answers::parseSignalReading(answer)) {
        host.signalHistory().add(QDateTime::currentDateTimeUtc(), *reading,
                                 host.statusStrip().operatorNameLabel()->text());
    }
    switch (signal.kind) {
    case Answers::SignalLevel::Kind::OutOfRange:
        showStatusPicture(level, QStringLiteral("out_of_range"));
        break;
    case Answers::SignalLevel::Kind::Level:
        showStatusPicture(level, QStringLiteral("Lenel%1").arg(signal.level));
        break;
    case Answers::SignalLevel::Kind::Unchanged:
        break;
    }
}

void Network::refreshOperator()
{
    QLabel *label = host.statusStrip().operatorNameLabel();
    QByteArray answer;
    if (!sendAt(host, "AT+COPS?\r\n", &answer)) {
        label->setText(QString());
        return;
    }
    const auto name = Answers::parseOperatorField(answer);
    if (!name) {
        label->setText(QString());
        return;
    }
    qDebug() << *name;
    const QString oper = QString::fromUtf8(*name);
    if (!operatorFromPlmn(oper))
        label->setText(oper);
}

bool Network::operatorFromPlmn(const QString &oper)
{
    const auto name = Answers::operatorFromPlmn(oper);
    if (!name)
        return false;
    host.statusStrip().operatorNameLabel()->setText(*name);
    return true;
}
