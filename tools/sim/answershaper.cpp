#include "answershaper.h"

#include "eventlog.h"

#include <QRandomGenerator>

namespace {

constexpr int kChunkGapMs = 150;

// Printable bytes that can never form "OK", "ERROR" or "error".
QByteArray garbageBytes()
{
    static const QByteArray alphabet =
        "0123456789abcdfghijklmnpqstuvwxyzABCDFGHIJLMNPQSTUVWXYZ#$%&*+-/:;<=>@[]^_{|}~ ";
    QRandomGenerator *random = QRandomGenerator::global();
    QByteArray out;
    const int length = 40 + int(random->bounded(40));
    for (int i = 0; i < length; ++i)
        out += alphabet.at(int(random->bounded(alphabet.size())));
    return out;
}

// Information lines of exactly `bytes` bytes (framing included) that hold no result word.
QByteArray fillerLines(int bytes)
{
    QByteArray out;
    int line = 0;
    while (bytes - out.size() >= 5) {
        const int room = bytes - out.size() - 4;
        QByteArray text = "+BIG: " + QByteArray::number(line++).rightJustified(4, '0') + ' ';
        while (text.size() < 64)
            text += char('0' + text.size() % 10);
        text.truncate(qMin(64, room));
        // A remainder too short for a line of its own goes into this one.
        if (room - text.size() > 0 && room - text.size() < 5)
            text += QByteArray(room - text.size(), '.');
        out += answer::info(text);
    }
    out += QByteArray(bytes - out.size(), '.');
    return out;
}

// The segments to write for reply once fault has shaped them; none for "silent".
QList<AtSegment> shapeAnswer(const AtReply &reply, const AnswerShaper::Fault &fault)
{
    QList<AtSegment> segments = reply.segments;
    if (fault.silent)
        return {};
    if (fault.hasRaw) {
        const int first = segments.first().delayMs;
        segments.clear();
        for (const QByteArray &piece : fault.raw.split('|')) {
            segments.append(
                AtSegment{segments.isEmpty() ? first : kChunkGapMs, EventLog::unescape(piece)});
        }
    }
    if (fault.garbage)
        segments = {AtSegment{segments.first().delayMs, garbageBytes()}};
    if (fault.bigBytes > 0) {
        QByteArray &last = segments.last().bytes;
        // Before the final result line: the last "\r\n<word>\r\n".
        int at = last.lastIndexOf("\r\n", last.size() - 3);
        at = at < 0 ? last.size() : at;
        last.insert(at, fillerLines(fault.bigBytes));
    }
    if (fault.chunks > 1) {
        QByteArray all;
        for (const AtSegment &s : segments)
            all += s.bytes;
        const int first = segments.first().delayMs;
        const int n = qMin(fault.chunks, all.size());
        segments.clear();
        int from = 0;
        for (int i = 0; i < n; ++i) {
            const int to = int(qint64(all.size()) * (i + 1) / n);
            segments.append(AtSegment{i == 0 ? first : kChunkGapMs, all.mid(from, to - from)});
            from = to;
        }
    }
    if (fault.lateMs > 0)
        segments.first().delayMs += fault.lateMs;
    if (fault.hangup) {
        QByteArray all;
        for (const AtSegment &s : segments)
            all += s.bytes;
        segments = {AtSegment{segments.first().delayMs, all.left(qMax(1, all.size() / 2))}};
    }
    return segments;
}

} // namespace

AnswerShaper::AnswerShaper(QObject *parent) : QObject(parent)
{
    m_segmentTimer.setSingleShot(true);
    connect(&m_segmentTimer, &QTimer::timeout, this, [this] { writeNextSegment(); });
}

void AnswerShaper::answer(const AtReply &reply)
{
    const Fault fault = m_fault;
    m_fault = Fault();
    m_plan = shapeAnswer(reply, fault);
    m_planIndex = 0;
    m_after = reply.after;
    m_hangupAfterPlan = fault.hangup;
    m_hangupDelayMs = fault.hangupDelayMs;
    m_answering = true;
    if (m_plan.isEmpty())
        finish();
    else
        m_segmentTimer.start(m_plan.first().delayMs);
}

void AnswerShaper::cancel()
{
    m_segmentTimer.stop();
    m_plan.clear();
    m_answering = false;
    m_hangupAfterPlan = false;
}

void AnswerShaper::writeNextSegment()
{
    if (m_planIndex >= m_plan.size())
        return;
    const AtSegment segment = m_plan.at(m_planIndex++);
    if (!segment.bytes.isEmpty())
        emit segmentDue(segment.bytes);
    if (m_planIndex < m_plan.size())
        m_segmentTimer.start(m_plan.at(m_planIndex).delayMs);
    else
        finish();
}

void AnswerShaper::finish()
{
    m_answering = false;
    m_plan.clear();
    if (m_hangupAfterPlan) {
        m_hangupAfterPlan = false;
        emit hangupDue(m_hangupDelayMs);
        return;
    }
    const AtReply::After after = m_after;
    m_after = AtReply::After::Nothing;
    emit answered(after);
}
