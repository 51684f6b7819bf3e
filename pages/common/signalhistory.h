#pragma once

#include "device/signalcsv.h"

#include <QObject>

#include <deque>
#include <optional>

// Every signal reading the status strip took (and the Signal window's live readings) for the
// last 24 hours, oldest first. The window owns it; pages reach it through PageHost.
//
//     host.signalHistory().add(QDateTime::currentDateTimeUtc(), *reading, operatorName);
//     const QVector<SignalSample> hour = history.samples(now.addSecs(-3600), now);
//
// A sample is kept packed (about 32 bytes): the values in half-dB steps, which every
// reporting-range table is a multiple of, the operator as an index into the names seen.
//
// Kept on disk (opt-in, setKeptOnDisk), each reading is also appended to signal/YYYY-MM-DD.csv
// (its UTC day, the signal CSV with its header) beside the settings: folder and files
// owner-only, a link at a name never followed, files of days more than 30 days ago removed
// when it is turned on (at start).
class SignalHistory : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kKeptMs = 24 * 60 * 60 * 1000;

    explicit SignalHistory(QObject *parent = nullptr);

    // Adds a reading; drops what is older than 24 hours before it. A reading older than the
    // newest kept one is put in its place in time.
    void add(const QDateTime &timeUtc, const Answers::SignalReading &reading,
             const QString &operatorName);
    // The samples with from <= time <= to, oldest first.
    QVector<SignalSample> samples(const QDateTime &from, const QDateTime &to) const;
    std::optional<SignalSample> latest() const;
    int size() const { return int(m_samples.size()); }
    bool isEmpty() const { return m_samples.empty(); }
    void clear();

    static constexpr int kKeptDays = 30;
    // Turns writing to disk on or off; on, removes the day files older than kKeptDays. The
    // folder: signal/ in the program's written folder (the state folder when installed).
    void setKeptOnDisk(bool on);
    bool keptOnDisk() const { return !m_folder.isEmpty(); }
    static QString diskFolder();
    // The file the last failed write went to; empty while every write went through.
    QString diskFailure() const { return m_diskFailure; }

signals:
    // After each add().
    void sampleAdded();

private:
    struct Packed
    {
        qint64 msecs = 0;
        qint16 halves[7] = {}; // rssi, rsrp, rsrq, sinr, nr rsrp, nr rsrq, nr sinr
        quint16 operatorIndex = 0;
        quint8 mode = 0;
        quint8 level = 0;
    };
    Packed pack(const QDateTime &timeUtc, const Answers::SignalReading &reading,
                const QString &operatorName);
    SignalSample unpack(const Packed &packed) const;
    void writeToDisk(const QDateTime &timeUtc, const Answers::SignalReading &reading,
                     const QString &operatorName);

    std::deque<Packed> m_samples;
    QStringList m_operators; // every operator name seen, indexed by Packed::operatorIndex
    QString m_folder;        // where the day files go; empty when not kept on disk
    QString m_diskFailure;
};
