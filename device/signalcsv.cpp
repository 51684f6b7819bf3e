/*
 * Builds the signal history's CSV text. header() gives the column row, and line() turns one
 * SignalSample into eleven cells in the same order. document() joins the header with one line per
 * sample.
 */
#include "device/signalcsv.h"

namespace SignalCsv {

namespace {

QByteArray cell(const std::optional<double> &value)
{
    // An absent value becomes an empty cell, so every row keeps the same number of columns.
    return value ? QByteArray::number(*value) : QByteArray();
}

QByteArray quoted(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    // Quotes only when a comma, a quote or a line break would split the cell; e.g. a"b becomes
    // "a""b".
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
        Answers::modeName(r.values.mode),
        QByteArray::number(r.level),
        cell(r.values.lteRssiDbm),
        cell(r.values.lteRsrpDbm),
        cell(r.values.lteRsrqDb),
        cell(r.values.lteSinrDb),
        cell(r.values.nrRsrpDbm),
        cell(r.values.nrRsrqDb),
        cell(r.values.nrSinrDb),
        quoted(sample.operatorName),
    };
    const QByteArray text = cells.join(',');
    // Each row ends in CR LF, as the header does.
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
