#include "mbninterface.h"

#include "devicerules.h"
#include "devicestate.h"

#include <QStringList>

namespace {

QString field(const QString &value)
{
    QString out = value;
    for (QChar &c : out) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return out;
}

} // namespace

QString mbnInterfaceReply(const DeviceState &state, bool answering)
{
    if (!answering || state.str(QStringLiteral("deviceMode")) != QLatin1String("modem"))
        return QStringLiteral("-");

    const bool service = rules::hasService(state);
    const bool connected = service && state.number(QStringLiteral("connState")) == 1;
    // The same scale as AT+CSQ: dBm = -120 + signal.rssi, 0-31 in steps of 2 dB from -113.
    const int dbm = service ? -120 + state.number(QStringLiteral("signal.rssi")) : -113;
    const int rssi = qBound(0, (dbm + 113) / 2, 31);
    const int percent = rssi * 100 / 31;

    const QStringList fields = {
        connected ? QStringLiteral("Connected") : QStringLiteral("Not connected"),
        field(state.str(QStringLiteral("imei"))),
        field(state.str(QStringLiteral("manufacturer"))),
        field(state.str(QStringLiteral("model"))),
        field(state.str(QStringLiteral("firmware"))),
        service ? field(state.str(QStringLiteral("operator.name"))) : QString(),
        service && state.flag(QStringLiteral("roaming")) ? QStringLiteral("Roaming")
                                                         : QStringLiteral("Not roaming"),
        QStringLiteral("%1%").arg(percent),
        QStringLiteral("%1 (%2 dBm)").arg(rssi).arg(-113 + 2 * rssi),
    };
    return fields.join(QLatin1Char('\t'));
}
