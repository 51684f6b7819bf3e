#include "device/mbnparser.h"

namespace {

const QString kState = QStringLiteral("State");
const QString kDeviceType = QStringLiteral("Device type");
const QString kDeviceId = QStringLiteral("Device Id");
const QString kManufacturer = QStringLiteral("Manufacturer");

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Where label starts a line of the list ("    State              : Connected"): only blanks
// before it on its line, only blanks between it and the ":". A value that merely contains the
// word ("Northern States Mobile") does not count. -1 when there is none at or after from.
int findLabel(const QString &buffer, const QString &label, int from)
{
    for (int at = buffer.indexOf(label, from); at >= 0; at = buffer.indexOf(label, at + 1)) {
        int before = at - 1;
        while (before >= 0 && isBlank(buffer.at(before)))
            --before;
        if (before >= 0 && buffer.at(before) != QLatin1Char('\n')
            && buffer.at(before) != QLatin1Char('\r'))
            continue;
        int after = at + label.size();
        while (after < buffer.size() && isBlank(buffer.at(after)))
            ++after;
        if (after < buffer.size() && buffer.at(after) == QLatin1Char(':'))
            return at;
    }
    return -1;
}

int findLastLabel(const QString &buffer, const QString &label)
{
    int last = -1;
    for (int at = findLabel(buffer, label, 0); at >= 0; at = findLabel(buffer, label, at + 1))
        last = at;
    return last;
}

// The trimmed text after the first ":" of a line.
QString valueOf(const QString &line)
{
    const int colon = line.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : line.mid(colon + 1).trimmed();
}

// Text that holds no complete entry is dropped from the front once it passes the limit: an
// interpreter that never prints an interface list must not grow the buffer for ever.
void bound(QString &buffer)
{
    if (buffer.size() <= kMbnBufferLimit)
        return;
    const int pending = findLastLabel(buffer, kState);
    if (pending >= 0 && buffer.size() - pending <= kMbnBufferLimit) {
        // Back to the start of that line, so the label still starts one.
        const int lineStart = qMax(buffer.lastIndexOf(QLatin1Char('\n'), pending),
                                   buffer.lastIndexOf(QLatin1Char('\r'), pending))
                              + 1;
        // The blanks before the label are kept only while they fit: at the front of the
        // buffer the label still starts its line without them.
        buffer.remove(0, buffer.size() - lineStart <= kMbnBufferLimit ? lineStart : pending);
        return;
    }
    // Whole lines only: a line cut in the middle could start with what looks like a label.
    const int cut = buffer.size() - kMbnBufferLimit;
    const int nextLine = buffer.indexOf(QLatin1Char('\n'), cut);
    buffer.remove(0, nextLine < 0 ? buffer.size() : nextLine + 1);
}

} // namespace

QVector<MbnEntry> takeMbnEntries(QString &buffer)
{
    QVector<MbnEntry> entries;
    for (;;) {
        const int state = findLabel(buffer, kState, 0);
        if (state < 0)
            break;
        const int type = findLabel(buffer, kDeviceType, state + kState.size());
        if (type < 0)
            break;
        const int id = findLabel(buffer, kDeviceId, type + kDeviceType.size());
        if (id < 0)
            break;
        const int maker = findLabel(buffer, kManufacturer, id + kDeviceId.size());
        if (maker < 0)
            break;
        entries.append(MbnEntry{valueOf(buffer.mid(state, type - state)),
                                valueOf(buffer.mid(id, maker - id))});
        buffer.remove(0, maker + kManufacturer.size());
    }
    bound(buffer);
    return entries;
}
