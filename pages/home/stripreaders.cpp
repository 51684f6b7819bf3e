#include "pages/home/stripreaders.h"

#include "device/answers.h"
#include "pages/common/infomessage.h"
#include "pages/common/pagehost.h"
#include "pages/common/prompt.h"
#include "widgets/statuspicture.h"
#include "widgets/statusstrip.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLabel>

StripReaders::StripReaders(PageHost &host, QWidget *dialogParent)
    : m_host(host), m_dialogParent(dialogParent)
{
}

namespace {

constexpr const char *kTempWarnQuery = "at+mgop=tempwarnlvl\r\n";
constexpr const char *kUsbPowerQuery = "at+mgop=usbpwrnow\r\n";
constexpr const char *kUsbTypeQuery = "at+mgop=dbget,device_usb_type,1\r\n";
constexpr const char *kUrcPortCommand = "at+urccfg=\"urcport\",\"uart1\"\r\n";

} // namespace

// The strip's texts keep the Home page's translation context.
void StripReaders::readTempWarnLevel()
{
    QByteArray answer;
    if (sendAt(m_host, kTempWarnQuery, &answer))
        takeTempWarnLevel(answer);
}

void StripReaders::readTempWarnLevelQueued(QObject *context, std::function<void(bool)> done)
{
    m_host.channel().request(kTempWarnQuery, 3000, "OK", "ERROR", context,
                             [this, done = std::move(done)](const Command::Reply &reply) {
                                 if (reply.ok())
                                     takeTempWarnLevel(reply.answer);
                                 done(reply.answered());
                             });
}

void StripReaders::takeTempWarnLevel(const QByteArray &answer)
{
    qDebug() << answer;
    const auto level = Answers::parseTempWarnLevel(answer);
    if (!level)
        return;
    QLabel *label = m_host.statusStrip().temperatureLabel();
    switch (*level) {
    case Answers::TempWarning::Caution:
        showStatusPicture(label, QStringLiteral("restricted"));
        m_host.showInfoMessage(InfoMessage::translated(
            "Home",
            QT_TRANSLATE_NOOP("Home", "High temperature caution (limited functionality.)")));
        break;
    case Answers::TempWarning::Warning:
        showStatusPicture(label, QStringLiteral("suspended"));
        m_host.showInfoMessage(InfoMessage::translated(
            "Home",
            QT_TRANSLATE_NOOP(
                "Home", "High temperature warning (please wait until the temperature drops)")));
        break;
    case Answers::TempWarning::Normal:
    case Answers::TempWarning::Other:
        showStatusPicture(label, kBlankPicture);
        break;
    }
}

bool StripReaders::readUsbPower()
{
    const Command::Sequence sequence(m_host.channel());
    QByteArray answer;
    if (!sendAt(m_host, kUsbPowerQuery, &answer))
        return false;
    switch (takeUsbPower(answer)) {
    case PowerStep::NotShown:
        return false;
    case PowerStep::Shown:
        return true;
    case PowerStep::NeedsUsbType:
        break;
    }
    QByteArray type;
    return sendAt(m_host, kUsbTypeQuery, &type) && takeUsbType(type);
}

void StripReaders::readUsbPowerQueued(QObject *context, std::function<void(bool, bool)> done)
{
    m_host.channel().request(kUsbPowerQuery, 3000, "OK", "ERROR", context,
                             [this, context, done = std::move(done)](const Command::Reply &reply) {
                                 if (!reply.ok()) {
                                     done(false, reply.answered());
                                     return;
                                 }
                                 switch (takeUsbPower(reply.answer)) {
                                 case PowerStep::NotShown:
                                     done(false, true);
                                     return;
                                 case PowerStep::Shown:
                                     done(true, true);
                                     return;
                                 case PowerStep::NeedsUsbType:
                                     break;
                                 }
                                 m_host.channel().request(
                                     kUsbTypeQuery, 3000, "OK", "ERROR", context,
                                     [this, done](const Command::Reply &type) {
                                         done(type.ok() && takeUsbType(type.answer),
                                              type.answered());
                                     });
                             });
}

StripReaders::PowerStep StripReaders::takeUsbPower(const QByteArray &answer)
{
    QLabel *label = m_host.statusStrip().powerModeLabel();
    const auto power = Answers::parseUsbPower(answer);
    if (!power) {
        showStatusPicture(label, kBlankPicture);
        return PowerStep::NotShown;
    }
    m_usbPower = power->value;
    if (power->powerClass != Answers::PowerClass::LowPowerHost) {
        // The host changed: a later "90" is news again.
        m_powerWarned = false;
        m_warningDue = false;
    }

    switch (power->powerClass) {
    case Answers::PowerClass::LowPowerHost:
        showStatusPicture(label, QStringLiteral("Main_4_5W_Mode"));
        // The power is read every second: the user is told once, not at every read.
        if (!m_powerWarned) {
            m_powerWarned = true;
            if (m_holdWarning)
                m_warningDue = true;
            else
                showPowerWarning();
        }
        return PowerStep::Shown;
    case Answers::PowerClass::Main4_5W:
        showStatusPicture(label, QStringLiteral("Main_4_5W_Mode"));
        return PowerStep::Shown;
    case Answers::PowerClass::Usb7_5W:
        // A 7.5 W host: the picture tells the host's main port from its sub port.
        return PowerStep::NeedsUsbType;
    case Answers::PowerClass::Other:
        break;
    }
    showStatusPicture(label, kBlankPicture);
    return PowerStep::NotShown;
}

bool StripReaders::takeUsbType(const QByteArray &answer)
{
    const auto sub = Answers::parseUsbTypeIsSub(answer);
    if (!sub)
        return false; // too few fields: as if the query had failed
    showStatusPicture(m_host.statusStrip().powerModeLabel(),
                      *sub ? QStringLiteral("Sub_7_5W_Mode") : QStringLiteral("Main_7_5W_Mode"));
    return true;
}

void StripReaders::showPowerWarning()
{
    // The power timer runs on while the box waits for the user: a read in that time (the
    // value changed and came back) does not stack a second box on it.
    if (m_powerWarningOpen)
        return;
    m_powerWarningOpen = true;
    promptMessage(Prompt::Icon::Information, m_dialogParent, QStringLiteral(" "),
                  QCoreApplication::translate(
                      "Home", "The network function cannot be used due to the power supply "
                              "capability of the USB host.\nTo use the network function, "
                              "connect to USB host with sufficient power supply capability."));
    m_powerWarningOpen = false;
}

void StripReaders::deviceArrived()
{
    m_powerWarned = false;
    m_warningDue = false;
    m_holdWarning = true;
}

void StripReaders::initialReadDone()
{
    m_holdWarning = false;
    if (!m_warningDue)
        return;
    m_warningDue = false;
    showPowerWarning();
}

void StripReaders::configUrcPort()
{
    const Command::Sequence sequence(m_host.channel());
    QByteArray answer;
    if (!sendAt(m_host, kUrcPortCommand, &answer))
        return;
    // A device that has just switched its URC port may miss the first power read.
    if (!readUsbPower())
        readUsbPower();
}

void StripReaders::configUrcPortQueued(QObject *context, std::function<void()> done)
{
    m_host.channel().request(
        kUrcPortCommand, 3000, "OK", "ERROR", context,
        [this, context, done = std::move(done)](const Command::Reply &reply) {
            if (!reply.ok()) {
                done();
                return;
            }
            // A device that has just switched its URC port may miss the first power read.
            readUsbPowerQueued(context, [this, context, done](bool shown, bool answeredAll) {
                if (shown || !answeredAll) {
                    done();
                    return;
                }
                readUsbPowerQueued(context, [done](bool, bool) { done(); });
            });
        });
}
