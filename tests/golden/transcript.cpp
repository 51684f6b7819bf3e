/*
 * Turns one scenario into a text that comes out the same on every run. While a recorder lives, the
 * clock reports each protocol sleep to onWait. Each wait, prompt and step becomes a mark stamped
 * with the run log's size at that moment. transcript() joins two sections. The first holds the
 * simulator's received bytes, split into commands, with its events between them. The second holds
 * the run log's records, parsed from the file, with the marks slotted in by file offset, repeated
 * waits collapsed, and paths and terminal names normalised. RecordingPrompt takes each answer from
 * ScriptedPrompt and notes it as a mark. begin() must come before watch() and the scenario.
 */
#include "tests/golden/transcript.h"

#include "platform/clock.h"
#include "tests/support/simulator.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QRegularExpression>

#include <algorithm>

namespace {

// programLines() collapses runs of exactly these two wait lengths; a wait of any other length
// stays a line of its own.
constexpr unsigned kSearchSleepMs = 10;
constexpr unsigned kReadSpacingMs = 50;

// Gives two uppercase, zero-padded hex digits: 10 gives "0A" and 127 gives "7F".
QString hexByte(unsigned value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// Control characters and the backslash as escapes, so that a text is one line.
QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        default:
            // Other control characters and DEL become \xNN, so ESC (0x1B) is written "\x1B".
            // Characters above 0x7F are kept as they are.
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                out += QLatin1String("\\x") + hexByte(c.unicode());
            else
                out += c;
        }
    }
    return out;
}

// Bytes the device received: printable ASCII as it is, everything else escaped.
QString escapedBytes(const QByteArray &bytes)
{
    QString out;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // A backslash and the control bytes below 0x20 go through escaped(), giving \\, \r, \n, \t
        // or \xNN. DEL and every byte above it become \xNN directly, so multibyte UTF-8 shows byte
        // by byte.
        if (c >= 0x20 && c < 0x7f && c != '\\')
            out += QLatin1Char(ch);
        else if (c < 0x7f)
            out += escaped(QString(QLatin1Char(ch)));
        else
            out += QLatin1String("\\x") + hexByte(c);
    }
    return out;
}

// The commands of a run of received bytes: each up to and including its "\r" and the "\n"
// right after it; what follows the last "\r" stays a piece of its own.
QStringList splitCommands(const QByteArray &bytes)
{
    QStringList commands;
    QByteArray current;
    // Example: "AT\r\nATI\rX" gives "> AT\r\n", "> ATI\r" and "> X". A "\r" not followed by "\n"
    // ends its command on its own.
    for (int i = 0; i < bytes.size(); ++i) {
        current += bytes.at(i);
        if (bytes.at(i) != '\r')
            continue;
        if (i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            current += bytes.at(++i);
        commands << QStringLiteral("> ") + escapedBytes(current);
        current.clear();
    }
    if (!current.isEmpty())
        commands << QStringLiteral("> ") + escapedBytes(current);
    return commands;
}

QString iconName(Prompt::Icon icon)
{
    switch (icon) {
    case Prompt::Icon::NoIcon:
        return QStringLiteral("NoIcon");
    case Prompt::Icon::Information:
        return QStringLiteral("Information");
    case Prompt::Icon::Warning:
        return QStringLiteral("Warning");
    case Prompt::Icon::Critical:
        return QStringLiteral("Critical");
    case Prompt::Icon::Question:
        return QStringLiteral("Question");
    }
    return QStringLiteral("?");
}

// "Ok|Cancel": the buttons by their names, in the order of their values, without the enum's
// aliases (FirstButton is Ok, LastButton RestoreDefaults).
QString buttonNames(QMessageBox::StandardButtons buttons)
{
    // Tests each single bit from FirstButton to LastButton, so a key is only ever a one-bit name,
    // never an alias. For example, Ok|Cancel gives "Ok|Cancel", and an empty set gives "NoButton".
    const QMetaEnum names = QMetaEnum::fromType<QMessageBox::StandardButtons>();
    QStringList shown;
    for (unsigned bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if (buttons.testFlag(static_cast<QMessageBox::StandardButton>(bit)))
            shown << QString::fromLatin1(names.valueToKey(int(bit)));
    }
    return shown.isEmpty() ? QStringLiteral("NoButton") : shown.join(QLatin1Char('|'));
}

QString quotedText(const QString &text)
{
    return QLatin1Char('"') + escaped(text) + QLatin1Char('"');
}

} // namespace

TranscriptRecorder::TranscriptRecorder()
{
    // The observer calls onWait for every protocol sleep while this recorder lives. The destructor
    // clears it with an empty function.
    platform::clock::setSleepObserverForTests([this](unsigned ms) { onWait(ms); });
}

TranscriptRecorder::~TranscriptRecorder()
{
    platform::clock::setSleepObserverForTests({});
}

// m_sim is cleared here too, so watch() must be called after begin(), or the device section will
// be empty.
void TranscriptRecorder::begin(const QString &runLogPath)
{
    m_runLogPath = runLogPath;
    m_sim = nullptr;
    m_paths.clear();
    m_marks.clear();
    m_barrier = nullptr;
    m_barrierMs = 0;
}

// Registers both the given path and its canonical form (symbolic links resolved), so either
// spelling is replaced. The canonical form is empty for a path that does not exist yet. The
// longest path comes first, so "/t/x/work" becomes <work> before "/t/x" could turn it into
// "<x>/work". stable_sort keeps paths of equal length in the order they were added.
void TranscriptRecorder::addPath(const QString &path, const QString &name)
{
    if (path.isEmpty())
        return;
    m_paths.append({path, name});
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty() && canonical != path)
        m_paths.append({canonical, name});
    std::stable_sort(m_paths.begin(), m_paths.end(),
                     [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
}

// Only one action is held at a time; a second call replaces the first.
void TranscriptRecorder::beforeNextWait(unsigned ms, std::function<void()> action)
{
    m_barrierMs = ms;
    m_barrier = std::move(action);
}

// Gives 0 while the run log does not exist, so marks noted before its first write come ahead of
// every record.
qint64 TranscriptRecorder::runLogSize() const
{
    return QFileInfo(m_runLogPath).size();
}

void TranscriptRecorder::onWait(unsigned ms)
{
    // The wait is noted before the action runs, so anything the action causes is placed after the
    // wait line.
    m_marks.append({runLogSize(), QStringLiteral("wait %1").arg(ms)});
    if (m_barrier && ms == m_barrierMs) {
        // The action is taken out and cleared before it runs. A wait of the same length that the
        // action itself triggers therefore finds no action, and the action may set a new one.
        const auto action = std::move(m_barrier);
        m_barrier = nullptr;
        action();
    }
}

void TranscriptRecorder::notePrompt(const QString &line)
{
    m_marks.append({runLogSize(), line});
}

void TranscriptRecorder::noteStep(const QString &what)
{
    m_marks.append({runLogSize(), QStringLiteral("-- ") + escaped(what)});
}

QStringList TranscriptRecorder::deviceLines() const
{
    QStringList lines;
    if (!m_sim)
        return lines;
    QByteArray pending;
    const auto flush = [&] {
        lines << splitCommands(pending);
        pending.clear();
    };
    // "in" entries are concatenated because one command can arrive over several reads. An "ev"
    // entry first flushes the pending bytes, so the event line lands between the commands received
    // before it and those received after it. Entries of any other kind are skipped.
    for (const QString &entry : m_sim->logLines()) {
        if (entry.startsWith(QLatin1String("in\t"))) {
            pending += SimulatorProcess::unescape(entry.mid(3).toUtf8());
        } else if (entry.startsWith(QLatin1String("ev\t"))) {
            flush();
            lines << QStringLiteral("ev ") + entry.mid(3);
        }
    }
    flush();
    return lines;
}

QStringList TranscriptRecorder::programLines() const
{
    QFile file(m_runLogPath);
    // A missing or unreadable run log yields no records, but the marks are still listed.
    const QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // Latin-1 keeps one character per byte, so positions are file offsets.
    const QString text = QString::fromLatin1(data);
    // A record starts at a line that begins with two bracketed fields, two bracketed numbers and "
    // -- ". It runs up to the next such line, so a message of several lines stays one record. The
    // source pattern strips a trailing bracketed "name(number):..." reference.
    static const QRegularExpression head(
        QStringLiteral(R"(^\[[^\]\n]*\] \[[^\]\n]*\] \[\d+\] \[\d+\] -- )"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression source(QStringLiteral(R"( \[[^\[\]\n]*\(\d+\):[^\[\]\n]*\]$)"));

    struct Record
    {
        qint64 start;
        QString message;
    };
    QList<Record> records;
    QList<QRegularExpressionMatch> heads;
    for (auto it = head.globalMatch(text); it.hasNext();)
        heads << it.next();
    for (int i = 0; i < heads.size(); ++i) {
        const int from = heads.at(i).capturedEnd();
        // The last record runs to the end of the file. Its offsets agree with data's because the
        // text was read as Latin-1. The body is decoded as UTF-8 only after it has been sliced by
        // byte offset.
        const int to = i + 1 < heads.size() ? heads.at(i + 1).capturedStart() : data.size();
        QByteArray body = data.mid(from, to - from);
        if (body.endsWith('\n'))
            body.chop(1);
        QString message = QString::fromUtf8(body);
        const QRegularExpressionMatch tail = source.match(message);
        if (tail.hasMatch())
            message.truncate(tail.capturedStart());
        records.append({heads.at(i).capturedStart(), message});
    }

    QStringList lines;
    int mark = 0;
    for (const Record &record : qAsConst(records)) {
        // A mark goes before a record when the log's size at the mark is no greater than the
        // record's start. A mark noted at size 120 therefore precedes a record starting at offset
        // 120, because that record was written after the mark.
        while (mark < m_marks.size() && m_marks.at(mark).logSize <= record.start)
            lines << m_marks.at(mark++).line;
        lines << QStringLiteral("log ") + escaped(record.message);
    }
    while (mark < m_marks.size())
        lines << m_marks.at(mark++).line;

    // A run of port-search sleeps is one line, and so is a run of read spacings that ended in
    // an answer: how many there are depends on how fast the device answered. A run of read
    // spacings without an answer after it (a time-out) is counted: its length is the
    // exchange's time-out.
    const QString search = QStringLiteral("wait %1").arg(kSearchSleepMs);
    const QString spacing = QStringLiteral("wait %1").arg(kReadSpacingMs);
    QStringList collapsed;
    // Example: three "wait 50" lines followed by "log recv <-- OK" give "wait 50+". Three followed
    // by any other line, or by the end, give "wait 50 x3". A run of "wait 10" lines is always
    // "wait 10+".
    for (int i = 0; i < lines.size();) {
        const QString &line = lines.at(i);
        if (line != search && line != spacing) {
            collapsed << line;
            ++i;
            continue;
        }
        int end = i;
        while (end < lines.size() && lines.at(end) == line)
            ++end;
        const bool answered =
            end < lines.size() && lines.at(end).startsWith(QLatin1String("log recv <-- "));
        if (line == search || answered)
            collapsed << line + QLatin1Char('+');
        else
            collapsed << QStringLiteral("%1 x%2").arg(line).arg(end - i);
        i = end;
    }
    return collapsed;
}

// Paths are replaced longest first, then each /dev/pts/N gets a number by first appearance.
// Because transcript() passes the same list for both sections, the numbers agree across the whole
// text: /dev/pts/7, /dev/pts/3, /dev/pts/7 become <pty1>, <pty2>, <pty1>. ptys must not be null.
QString TranscriptRecorder::normalised(const QString &text, QStringList *ptys) const
{
    QString out = text;
    for (const auto &path : m_paths)
        out.replace(path.first, path.second);
    static const QRegularExpression pty(QStringLiteral(R"(/dev/pts/\d+)"));
    QString result;
    int at = 0;
    for (auto it = pty.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += out.midRef(at, match.capturedStart() - at);
        int index = ptys->indexOf(match.captured());
        if (index < 0) {
            ptys->append(match.captured());
            index = ptys->size() - 1;
        }
        result += QStringLiteral("<pty%1>").arg(index + 1);
        at = match.capturedEnd();
    }
    result += out.midRef(at);
    return result;
}

QString TranscriptRecorder::transcript(const QString &header) const
{
    QStringList ptys;
    QString text = header;
    // The header is made to end in a newline, so that each section heading follows it after
    // exactly one blank line.
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    text += QStringLiteral("\n== device: bytes received, in order\n");
    for (const QString &line : deviceLines())
        text += normalised(line, &ptys) + QLatin1Char('\n');
    text += QStringLiteral("\n== program: run log, protocol waits and prompts, in order\n");
    for (const QString &line : programLines())
        text += normalised(line, &ptys) + QLatin1Char('\n');
    return text;
}

QString TranscriptRecorder::difference(const QString &expected, const QString &actual)
{
    if (expected == actual)
        return QString();
    const QStringList want = expected.split(QLatin1Char('\n'));
    const QStringList got = actual.split(QLatin1Char('\n'));
    int first = 0;
    while (first < want.size() && first < got.size() && want.at(first) == got.at(first))
        ++first;
    constexpr int kBefore = 4;
    constexpr int kAfter = 6;
    QString out = QStringLiteral("first difference at line %1 (expected %2 lines, got %3):\n")
                      .arg(first + 1)
                      .arg(want.size())
                      .arg(got.size());
    for (int i = qMax(0, first - kBefore); i < first; ++i)
        out += QStringLiteral("  %1\n").arg(want.at(i));
    for (int i = first; i < qMin(want.size(), first + kAfter); ++i)
        out += QStringLiteral("- %1\n").arg(want.at(i));
    for (int i = first; i < qMin(got.size(), first + kAfter); ++i)
        out += QStringLiteral("+ %1\n").arg(got.at(i));
    return out;
}

// ---- RecordingPrompt

QMessageBox::StandardButton RecordingPrompt::message(const Message &m)
{
    // The answer is taken first, so that the noted line can include it.
    const QMessageBox::StandardButton answer = ScriptedPrompt::message(m);
    m_recorder.notePrompt(QStringLiteral("box %1 %2 %3 %4 -> %5")
                              .arg(iconName(m.icon), quotedText(m.title), quotedText(m.text),
                                   buttonNames(m.buttons), buttonNames(answer)));
    return answer;
}

QString RecordingPrompt::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                      const QString &filter)
{
    const QString answer = ScriptedPrompt::openFileName(parent, caption, dir, filter);
    m_recorder.notePrompt(
        QStringLiteral("file open %1 in %2 filter %3 -> %4")
            .arg(quotedText(caption), quotedText(dir), quotedText(filter), quotedText(answer)));
    return answer;
}

QString RecordingPrompt::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                      const QString &filter)
{
    const QString answer = ScriptedPrompt::saveFileName(parent, caption, dir, filter);
    m_recorder.notePrompt(
        QStringLiteral("file save %1 in %2 filter %3 -> %4")
            .arg(quotedText(caption), quotedText(dir), quotedText(filter), quotedText(answer)));
    return answer;
}

QString RecordingPrompt::existingDirectory(QWidget *parent, const QString &caption,
                                           const QString &dir)
{
    const QString answer = ScriptedPrompt::existingDirectory(parent, caption, dir);
    m_recorder.notePrompt(QStringLiteral("folder %1 in %2 -> %3")
                              .arg(quotedText(caption), quotedText(dir), quotedText(answer)));
    return answer;
}

void RecordingPrompt::showTable(const Table &table, std::function<void(bool)> answered)
{
    // Noted before it is answered: the answer starts what follows it.
    const bool accepted =
        !table.rejectText.isEmpty() && (tableAnswers.isEmpty() || tableAnswers.first());
    QStringList rows;
    for (const QStringList &row : table.rows)
        rows << row.join(QStringLiteral(" | "));
    m_recorder.notePrompt(QStringLiteral("table %1 [%2] -> %3")
                              .arg(quotedText(table.title),
                                   quotedText(rows.join(QLatin1Char('\n'))),
                                   quotedText(accepted ? table.acceptText : table.rejectText)));
    ScriptedPrompt::showTable(table, std::move(answered));
}

int RecordingPrompt::runDialog(QDialog *dialog)
{
    // The dialog is noted both before and after it runs, so that the waits, log records and
    // prompts of its own work appear between the two lines.
    const QString name = QString::fromLatin1(dialog->metaObject()->className());
    m_recorder.notePrompt(QStringLiteral("dialog %1").arg(name));
    const int result = ScriptedPrompt::runDialog(dialog);
    m_recorder.notePrompt(QStringLiteral("dialog %1 ends -> %2").arg(name).arg(result));
    return result;
}
