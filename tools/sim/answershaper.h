#pragma once

#include "atanswer.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

// The answer in flight and the faults that shape it:
//   Fault            what a test armed for the next answered command
//   AnswerShaper     spends the armed fault on one answer, writes its segments after their
//                    pauses, then says how the answer ended
class AnswerShaper : public QObject
{
    Q_OBJECT

public:
    // Faults armed for the next answered command; they apply in the order of the fields
    // below, "silent" first (tools/sim/README.md, "Control commands").
    struct Fault
    {
        int chunks = 0;
        int lateMs = 0;
        int bigBytes = 0;
        bool silent = false;
        bool garbage = false;
        bool hangup = false;
        int hangupDelayMs = 0;
        bool hasRaw = false;
        QByteArray raw; // escaped as in the log; "|" parts the pieces
    };

    explicit AnswerShaper(QObject *parent = nullptr);

    // The fault the next answer spends; the control commands arm it here.
    Fault &armed() { return m_fault; }
    // True from answer() until the answer ended or was cancelled.
    bool isAnswering() const { return m_answering; }

    // Shapes reply with the armed fault (then disarms it) and starts writing it.
    void answer(const AtReply &reply);
    // Drops the answer in flight and its unwritten segments; the armed fault stays.
    void cancel();

signals:
    // The next segment of the answer is due (never an empty one).
    void segmentDue(const QByteArray &bytes);
    // Every segment is out; what the command does next.
    void answered(AtReply::After after);
    // Every segment is out and the "hangup" fault asks the device to hang up after delayMs.
    void hangupDue(int delayMs);

private:
    void writeNextSegment();
    void finish();

    QList<AtSegment> m_plan;
    int m_planIndex = 0;
    bool m_answering = false;
    bool m_hangupAfterPlan = false;
    int m_hangupDelayMs = 0;
    AtReply::After m_after = AtReply::After::Nothing;
    QTimer m_segmentTimer;
    Fault m_fault;
};
