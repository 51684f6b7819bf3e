#include "device/signalcsv.h"

namespace SignalCsv {

namespace {

QByteArray cell(const std::optional<double> &value)
{
    return value ? QByteArray::number(*value) : QByteArray();
}

QByteArray quoted(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\r')
        && !bytes.contains('\n'))
        return bytes;
    bytes.replace('"', "\"\"");
    return '"' + bytes + '"';
}

} // namespace

QByteArray header()
{
    return "time_utc,mode,level,rssi_dbm,rsrp_dbm,rsrq_db,sinr_db,nr_rsrp_dbm,nr_rsrq_db,"
           "nr_sinr_db,operator\r\n";
}

QByteArray line(const SignalSample &sample)
{
    const Answers::SignalReading &r = sample.reading;
    const QByteArrayList cells{
        sample.timeUtc.toUTC().toString(Qt::ISODate).toLatin1(),
        Answers::modeName(r.mode),
        QByteArray::number(r.level),
        cell(r.rssiDbm),
        cell(r.rsrpDbm),
        cell(r.rsrqDb),
        cell(r.sinrDb),
        cell(r.nrRsrpDbm),
        cell(r.nrRsrqDb),
        cell(r.nrSinrDb),
        quoted(sample.operatorName),
    };
    const QByteArray text = cells.join(',');
    return text + "\r\n";
}

QByteArray document(const QVector<SignalSample> &samples)
{
    QByteArray text = header();
    for (const SignalSample &sample : samples)
        text += line(sample);
    return text;
}

} // namespace SignalCsv
