#pragma once

#include "device/signalreading.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

// One reading of the signal as the history keeps it and the CSV writes it.
struct SignalSample
{
    QDateTime timeUtc;
    Answers::SignalReading reading;
    QString operatorName; // as the strip showed it at the time
};

// The signal's CSV (RFC 4180: lines end in CR LF, a cell holding a comma, a double quote or a
// line break is quoted with its quotes doubled). Header:
//   time_utc,mode,level,rssi_dbm,rsrp_dbm,rsrq_db,sinr_db,nr_rsrp_dbm,nr_rsrq_db,nr_sinr_db,operator
// Time in ISO 8601 UTC with seconds ("2026-05-01T09:30:05Z"), the mode as modeName() gives it,
// an empty cell for a value the answer did not have.
namespace SignalCsv {

QByteArray header();
QByteArray line(const SignalSample &sample);
// The header and one line per sample.
QByteArray document(const QVector<SignalSample> &samples);

} // namespace SignalCsv
