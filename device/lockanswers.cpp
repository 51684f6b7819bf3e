/*
 * Parses the device's answers about the ME lock, the SIM code and lock, automatic PIN entry and
 * the active SIM slot. lockFields prepares the comma fields that parseMeLock and parseSimCode read
 * by index through fieldAt, so a missing field reads as empty.
 */
#include "device/lockanswers.h"

#include "device/answers.h"

namespace Answers {

QList<QByteArray> lockFields(const QByteArray &answer)
{
    QList<QByteArray> result = cutAtOk(answer).simplified().split(',');
    for (QByteArray &field : result)
        field = field.trimmed();
    return result;
}

namespace {

QByteArray fieldAt(const QList<QByteArray> &fields, int index)
{
    return index < fields.size() ? fields.at(index) : QByteArray();
}

} // namespace

MeLockAnswer parseMeLock(const QByteArray &answer)
{
    const QList<QByteArray> fields = lockFields(answer);
    MeLockAnswer result;
    result.fieldCount = fields.size();
    const QByteArray state = fieldAt(fields, 1);
    // The digits are tried in the order 0, 1, 2, not by position, so a field "21" gives '1'.
    for (char c : {'0', '1', '2'}) {
        if (state.contains(c)) {
            result.state = c;
            break;
        }
    }
    result.attemptsField = fieldAt(fields, 3);
    bool ok = false;
    const int attempts = result.attemptsField.toInt(&ok);
    // A negative count leaves attemptsLeft unset. attemptsField keeps the raw text for
    // attemptsExhausted.
    if (ok && attempts >= 0)
        result.attemptsLeft = attempts;
    return result;
}

SimCodeAnswer parseSimCode(const QByteArray &answer)
{
    const QList<QByteArray> fields = lockFields(answer);
    SimCodeAnswer result;
    const QByteArray &code = fields.at(0);
    if (code.contains("SIM PIN"))
        result.code = SimCodeAnswer::Code::Pin;
    else if (code.contains("SIM PUK"))
        result.code = SimCodeAnswer::Code::Puk;
    else if (code.contains("READY"))
        result.code = SimCodeAnswer::Code::Ready;
    result.attemptsField = fieldAt(fields, 1);
    // This tells an empty field 2 apart from one the answer does not have at all.
    result.hasField2 = fields.size() > 2;
    result.field2 = fieldAt(fields, 2);
    bool ok = false;
    const int pinAttempts = fieldAt(fields, 3).toInt(&ok);
    if (ok && pinAttempts >= 0)
        result.pinAttemptsLeft = pinAttempts;
    return result;
}

bool isRefusal(const QByteArray &answer)
{
    return answer.contains("ERROR") || answer.contains("error");
}

bool parseSimLockOn(const QByteArray &answer)
{
    return answer.contains("+CLCK: 1");
}

bool parseAutoEntryOn(const QByteArray &answer)
{
    return answer.contains("autocpin,1");
}

int parseActiveSimSlot(const QByteArray &answer)
{
    const QList<QByteArray> fields = cutAtOk(answer).trimmed().split(',');
    if (fields.size() < 4)
        return 0;
    // Each field is only tested for a '1' anywhere in it, so the "^SIMSLOT: " prefix in field 0
    // does not matter. If both slots report in use, slot 1 wins: "^SIMSLOT: 1,1,1,1" gives 1.
    if (fields.at(0).contains('1') && fields.at(1).contains('1'))
        return 1;
    if (fields.at(2).contains('1') && fields.at(3).contains('1'))
        return 2;
    return 0;
}

} // namespace Answers
