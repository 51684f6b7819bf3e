/*
 * Keeps the last 24 hours of signal readings in memory as compact Packed records in time order,
 * and on request appends each reading to a CSV file for its UTC day. add() packs a reading, with
 * values in half units and the operator as an index into m_operators, inserts it by time, trims
 * old samples relative to the newest one, writes to disk when a folder is set, and then emits
 * sampleAdded. samples() and latest() unpack records back into SignalSample. setKeptOnDisk sets
 * m_folder, which both keptOnDisk() and writeToDisk depend on.
 */
#include "pages/common/signalhistory.h"

#include "platform/paths.h"
#include "platform/privatefiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

// Marks a missing value. It lies outside the ±30000 range that toHalves clamps to, so no real
// value can produce it.
constexpr qint16 kAbsent = std::numeric_limits<qint16>::min();

qint16 toHalves(const std::optional<double> &value)
{
    if (!value)
        return kAbsent;
    // The conversion truncates toward zero: -97.5 becomes -195, but -97.3 becomes -194, which
    // reads back as -97.0. Values beyond ±15000 are clamped.
    return qint16(qBound(-30000.0, *value * 2, 30000.0));
}

std::optional<double> fromHalves(qint16 halves)
{
    if (halves == kAbsent)
        return std::nullopt;
    return halves / 2.0;
}

} // namespace

SignalHistory::SignalHistory(QObject *parent) : QObject(parent) {}

SignalHistory::Packed SignalHistory::pack(const QDateTime &timeUtc,
                                          const Answers::SignalReading &reading,
                                          const QString &operatorName)
{
    Packed p;
    p.msecs = timeUtc.toMSecsSinceEpoch();
    p.mode = quint8(reading.values.mode);
    p.level = quint8(qBound(0, reading.level, 5));
    const std::optional<double> values[7] = {reading.values.lteRssiDbm, reading.values.lteRsrpDbm,
                                             reading.values.lteRsrqDb,  reading.values.lteSinrDb,
                                             reading.values.nrRsrpDbm,  reading.values.nrRsrqDb,
                                             reading.values.nrSinrDb};
    for (int i = 0; i < 7; ++i)
        p.halves[i] = toHalves(values[i]);
    // Indices never change once given, because names are only appended; clear() empties this list
    // together with the samples that refer to it.
    int index = m_operators.indexOf(operatorName);
    if (index < 0) {
        m_operators << operatorName;
        index = m_operators.size() - 1;
    }
    p.operatorIndex = quint16(qMin(index, 0xffff));
    return p;
}

SignalSample SignalHistory::unpack(const Packed &p) const
{
    SignalSample s;
    s.timeUtc = QDateTime::fromMSecsSinceEpoch(p.msecs, Qt::UTC);
    s.reading.values.mode = Answers::RadioMode(p.mode);
    s.reading.level = p.level;
    std::optional<double> *values[7] = {&s.reading.values.lteRssiDbm, &s.reading.values.lteRsrpDbm,
                                        &s.reading.values.lteRsrqDb,  &s.reading.values.lteSinrDb,
                                        &s.reading.values.nrRsrpDbm,  &s.reading.values.nrRsrqDb,
                                        &s.reading.values.nrSinrDb};
    for (int i = 0; i < 7; ++i)
        *values[i] = fromHalves(p.halves[i]);
    // value() gives an empty name for an index outside the list.
    s.operatorName = m_operators.value(p.operatorIndex);
    return s;
}

void SignalHistory::add(const QDateTime &timeUtc, const Answers::SignalReading &reading,
                        const QString &operatorName)
{
    const Packed p = pack(timeUtc, reading, operatorName);
    const auto notAfter = [](const Packed &a, qint64 msecs) { return a.msecs <= msecs; };
    // The binary search finds a place after every kept sample at or before this time, so a reading
    // with the same time as kept ones goes after them.
    m_samples.insert(std::lower_bound(m_samples.begin(), m_samples.end(), p.msecs + 1, notAfter),
                     p);
    // The cut is taken from the newest kept sample, not from the clock. A late reading more than
    // 24 hours older than the newest is dropped straight after it is inserted.
    const qint64 oldest = m_samples.back().msecs - kKeptMs;
    while (!m_samples.empty() && m_samples.front().msecs < oldest)
        m_samples.pop_front();
    if (keptOnDisk())
        writeToDisk(timeUtc, reading, operatorName);
    emit sampleAdded();
}

QString SignalHistory::diskFolder()
{
    return platform::paths::inAppDir(QStringLiteral("signal"));
}

void SignalHistory::setKeptOnDisk(bool on)
{
    m_diskFailure.clear();
    if (!on) {
        m_folder.clear();
        return;
    }
    const QString folder = diskFolder();
    if (platform::isLink(QFile::encodeName(folder).toStdString())
        || !platform::makePrivateDirectory(QFile::encodeName(folder).toStdString())) {
        m_diskFailure = folder;
        m_folder.clear();
        return;
    }
    m_folder = folder;
    // Only the day files are the history's; anything else in the folder stays.
    static const QRegularExpression dayFile(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})\\.csv$"));
    // A file dated exactly kKeptDays before today's UTC date is kept; only earlier days are
    // removed.
    const QDate oldest = QDateTime::currentDateTimeUtc().date().addDays(-kKeptDays);
    const QDir dir(folder);
    // QDir::System also lists entries such as broken links, so a link with a day file's name is
    // removed as well.
    for (const QString &name : dir.entryList(QDir::Files | QDir::System)) {
        const auto match = dayFile.match(name);
        if (!match.hasMatch())
            continue;
        const QDate day = QDate::fromString(match.captured(1), Qt::ISODate);
        if (day.isValid() && day < oldest)
            QFile::remove(dir.filePath(name));
    }
}

void SignalHistory::writeToDisk(const QDateTime &timeUtc, const Answers::SignalReading &reading,
                                const QString &operatorName)
{
    // The file is named by the reading's own UTC day, not by the current date.
    const QString path = QDir(m_folder).filePath(timeUtc.toUTC().date().toString(Qt::ISODate)
                                                 + QStringLiteral(".csv"));
    const std::string native = QFile::encodeName(path).toStdString();
    SignalSample sample;
    sample.timeUtc = timeUtc;
    sample.reading = reading;
    sample.operatorName = operatorName;
    QByteArray text = SignalCsv::line(sample);
    // A new day's file begins with the header; a link at the name is refused.
    bool written = false;
    if (!platform::isLink(native)) {
        if (!QFile::exists(path)) {
            written =
                platform::writeNewPrivateFile(native, (SignalCsv::header() + text).toStdString())
                == platform::PrivateFile::Done;
        } else if (platform::makePrivateFile(native)) {
            QFile file(path);
            written = file.open(QIODevice::WriteOnly | QIODevice::Append)
                      && file.write(text) == text.size();
        }
    }
    // Each successful write clears an earlier failure; a link at the name, or any failed create,
    // open or short write, records this path.
    m_diskFailure = written ? QString() : path;
}

QVector<SignalSample> SignalHistory::samples(const QDateTime &from, const QDateTime &to) const
{
    const qint64 first = from.toMSecsSinceEpoch();
    const qint64 last = to.toMSecsSinceEpoch();
    QVector<SignalSample> found;
    const auto before = [](const Packed &a, qint64 msecs) { return a.msecs < msecs; };
    // Starts at the first sample at or after from and stops after the last at or before to, so
    // both ends are included.
    for (auto it = std::lower_bound(m_samples.begin(), m_samples.end(), first, before);
         it != m_samples.end() && it->msecs <= last; ++it)
        found << unpack(*it);
    return found;
}

std::optional<SignalSample> SignalHistory::latest() const
{
    if (m_samples.empty())
        return std::nullopt;
    return unpack(m_samples.back());
}

void SignalHistory::clear()
{
    m_samples.clear();
    // Files on disk, the folder setting and diskFailure are left as they are, and sampleAdded is
    // not emitted.
    m_operators.clear();
}
