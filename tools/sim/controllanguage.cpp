#include "controllanguage.h"

#include "controltarget.h"
#include "devicestate.h"
#include "mbninterface.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace {

using Fault = AnswerShaper::Fault;

constexpr int kAnyCount = -1;

// --- fault ---------------------------------------------------------------------------------

// What a word of "fault" takes after it.
enum class Takes
{
    Nothing,        // "fault silent"
    Number,         // "fault chunks N": one whole number
    OptionalNumber, // "fault hangup [MS]"
    Text            // "fault raw TEXT": the rest of the line
};

struct FaultWord
{
    const char *word;
    const char *usage; // as the usage reply lists it
    Takes takes;
    int least; // the smallest number a Number or OptionalNumber takes
    void (*arm)(Fault &fault, int number, const QByteArray &text);
};

// In the order the usage reply lists them.
const FaultWord kFaultWords[] = {
    {"chunks", "chunks N", Takes::Number, 2,
     [](Fault &fault, int number, const QByteArray &) { fault.chunks = number; }},
    {"late", "late MS", Takes::Number, 0,
     [](Fault &fault, int number, const QByteArray &) { fault.lateMs = number; }},
    {"big", "big N", Takes::Number, 1,
     [](Fault &fault, int number, const QByteArray &) { fault.bigBytes = number; }},
    {"silent", "silent", Takes::Nothing, 0,
     [](Fault &fault, int, const QByteArray &) { fault.silent = true; }},
    {"garbage", "garbage", Takes::Nothing, 0,
     [](Fault &fault, int, const QByteArray &) { fault.garbage = true; }},
    {"hangup", "hangup [MS]", Takes::OptionalNumber, 0,
     [](Fault &fault, int number, const QByteArray &) {
         fault.hangup = true;
         fault.hangupDelayMs = number;
     }},
    {"raw", "raw TEXT", Takes::Text, 0,
     [](Fault &fault, int, const QByteArray &text) {
         fault.hasRaw = true;
         fault.raw = text;
     }},
    {"clear", "clear", Takes::Nothing, 0,
     [](Fault &fault, int, const QByteArray &) { fault = Fault(); }},
};

// words: "fault", the word, what follows it.
bool takesWords(const FaultWord &entry, const QStringList &words)
{
    bool isNumber = false;
    const int number = words.value(2).toInt(&isNumber);
    const bool numberTaken = words.size() == 3 && isNumber && number >= entry.least;
    switch (entry.takes) {
    case Takes::Nothing:
        return words.size() == 2;
    case Takes::Number:
        return numberTaken;
    case Takes::OptionalNumber:
        return words.size() == 2 || numberTaken;
    case Takes::Text:
        return words.size() >= 3;
    }
    return false;
}

QString faultUsage()
{
    QStringList usages;
    for (const FaultWord &entry : kFaultWords)
        usages.append(QString::fromLatin1(entry.usage));
    return QStringLiteral("error fault ") + usages.join(QLatin1Char('|'));
}

QString fault(ControlTarget &target, const QString &line, const QStringList &words)
{
    const QString what = words.value(1).toLower();
    for (const FaultWord &entry : kFaultWords) {
        if (what != QLatin1String(entry.word))
            continue;
        if (!takesWords(entry, words))
            break;
        // The raw text keeps its blanks: all of the line after "fault raw ".
        static const QRegularExpression rawLine(QStringLiteral("^\\S+\\s+\\S+\\s(.*)$"));
        const QByteArray text = entry.takes == Takes::Text
                                    ? rawLine.match(line.trimmed()).captured(1).toUtf8()
                                    : QByteArray();
        entry.arm(target.armedFault(), words.size() == 3 ? words.at(2).toInt() : 0, text);
        return QStringLiteral("ok");
    }
    return faultUsage();
}

// --- the commands --------------------------------------------------------------------------

QString unplug(ControlTarget &target, const QString &, const QStringList &)
{
    target.unplug();
    return QStringLiteral("ok");
}

QString plug(ControlTarget &target, const QString &, const QStringList &)
{
    if (target.isPlugged())
        return QStringLiteral("error already plugged");
    if (!target.plug())
        return QStringLiteral("error cannot make the device's ports");
    return QStringLiteral("ok ") + target.firstPortPath();
}

// "mode absent" only unplugs.
QString mode(ControlTarget &target, const QString &, const QStringList &words)
{
    const QString mode = words.value(1).toLower();
    if (!target.modeNames().contains(mode) || words.size() != 2)
        return QStringLiteral("error mode ") + target.modeNames().join(QLatin1Char('|'));
    target.unplug();
    if (mode != QLatin1String("absent")) {
        target.setMode(mode);
        if (!target.plug())
            return QStringLiteral("error cannot make the device's ports");
    }
    return QStringLiteral("ok ") + target.firstPortPath();
}

// The value is the rest of the line, blanks included; it may be empty.
QString set(ControlTarget &target, const QString &line, const QStringList &words)
{
    static const QRegularExpression setLine(QStringLiteral("^\\S+\\s+\\S+\\s?(.*)$"));
    const QString value = setLine.match(line.trimmed()).captured(1);
    QString error;
    if (!target.state().setFromText(words.at(1), value, &error))
        return QStringLiteral("error ") + error;
    return QStringLiteral("ok");
}

QString get(ControlTarget &target, const QString &, const QStringList &words)
{
    if (!target.state().has(words.at(1)))
        return QStringLiteral("error unknown key ") + words.at(1);
    return QStringLiteral("ok ") + target.state().text(words.at(1));
}

QString dump(ControlTarget &target, const QString &, const QStringList &)
{
    const QJsonDocument json(target.state().toJson());
    return QStringLiteral("ok ") + QString::fromUtf8(json.toJson(QJsonDocument::Compact));
}

QString port(ControlTarget &target, const QString &, const QStringList &)
{
    return QStringLiteral("ok ") + target.firstPortPath();
}

QString mbn(ControlTarget &target, const QString &, const QStringList &)
{
    return QStringLiteral("ok ") + mbnInterfaceReply(target.state(), target.hasAtPort());
}

QString reboot(ControlTarget &target, const QString &, const QStringList &)
{
    if (!target.isPlugged())
        return QStringLiteral("error not plugged");
    target.reboot();
    return QStringLiteral("ok");
}

// "scsi 11EE010100010000": the command bytes in hexadecimal, blanks allowed between bytes.
QString scsi(ControlTarget &target, const QString &, const QStringList &words)
{
    const QByteArray hex = words.mid(1).join(QString()).toLatin1();
    const QByteArray cdb = QByteArray::fromHex(hex);
    static const QRegularExpression hexBytes(QStringLiteral("^([0-9A-Fa-f]{2}){1,16}$"));
    if (!hexBytes.match(QString::fromLatin1(hex)).hasMatch())
        return QStringLiteral("error scsi HEX (1 to 16 bytes)");
    return target.scsi(cdb);
}

// "fota next": the over-the-air update's next step, at once.
QString fota(ControlTarget &target, const QString &, const QStringList &words)
{
    if (words.at(1).toLower() != QLatin1String("next"))
        return QStringLiteral("error fota next");
    if (!target.fotaNext())
        return QStringLiteral("error no update step due");
    return QStringLiteral("ok ") + target.state().text(QStringLiteral("fota.status"));
}

QString quit(ControlTarget &target, const QString &, const QStringList &)
{
    target.quit();
    return QStringLiteral("ok");
}

struct ControlCommand
{
    const char *word;
    int minWords; // the command word included
    int maxWords; // kAnyCount: no upper bound
    QString (*run)(ControlTarget &target, const QString &line, const QStringList &words);
};

const ControlCommand kControlCommands[] = {
    {"unplug", 1, kAnyCount, unplug},
    {"plug", 1, kAnyCount, plug},
    {"mode", 1, kAnyCount, mode},
    {"set", 2, kAnyCount, set},
    {"get", 2, 2, get},
    {"dump", 1, kAnyCount, dump},
    {"fault", 1, kAnyCount, fault},
    {"port", 1, kAnyCount, port},
    {"mbn", 1, 1, mbn},
    {"reboot", 1, kAnyCount, reboot},
    {"quit", 1, kAnyCount, quit},
    {"scsi", 2, kAnyCount, scsi},
    {"fota", 2, 2, fota},
};

} // namespace

QString runControl(ControlTarget &target, const QString &line)
{
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString command = words.value(0).toLower();
    const int count = int(words.size());
    for (const ControlCommand &entry : kControlCommands) {
        if (command == QLatin1String(entry.word) && count >= entry.minWords
            && (entry.maxWords == kAnyCount || count <= entry.maxWords))
            return entry.run(target, line, words);
    }
    return QStringLiteral("error unknown command: ") + line;
}
