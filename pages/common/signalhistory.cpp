#include "pages/common/signalhistory.h"

#include <algorithm>
#include <limits>

namespace {

constexpr qint16 kAbsent = std::numeric_limits<qint16>::min();

qint16 toHalves(const std::optional<double> &value)
{
    if (!value)
        return kAbsent;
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
    s.operatorName = m_operators.value(p.operatorIndex);
    return s;
}

void SignalHistory::add(const QDateTime &timeUtc, const Answers::SignalReading &reading,
                        const QString &operatorName)
{
    const Packed p = pack(timeUtc, reading, operatorName);
    const auto notAfter = [](const Packed &a, qint64 msecs) { return a.msecs <= msecs; };
    m_samples.insert(std::lower_bound(m_samples.begin(), m_samples.end(), p.msecs + 1, notAfter),
                     p);
    const qint64 oldest = m_samples.back().msecs - kKeptMs;
    while (!m_samples.empty() && m_samples.front().msecs < oldest)
        m_samples.pop_front();
    emit sampleAdded();
}

QVector<SignalSample> SignalHistory::samples(const QDateTime &from, const QDateTime &to) const
{
    const qint64 first = from.toMSecsSinceEpoch();
    const qint64 last = to.toMSecsSinceEpoch();
    QVector<SignalSample> found;
    const auto before = [](const Packed &a, qint64 msecs) { return a.msecs < msecs; };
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
    m_operators.clear();
}
