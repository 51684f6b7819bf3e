// The interface list as the command interpreter passes it on, piece by piece: each NUL byte
// of the input ends a piece (a seed without one is a single piece). After every call the
// buffer must be within kMbnBufferLimit. Then the last piece arrives again and again in one
// call, enough to pass the bound, and the first piece after it, so the trimming of every input
// is run; the bound must hold there too.
#include "device/mbnparser.h"
#include "fuzz/fuzzcheck.h"

#include <QList>

#include <cstddef>
#include <cstdint>

namespace {

void take(QString &buffer)
{
    const QVector<MbnEntry> entries = takeMbnEntries(buffer);
    FUZZ_CHECK(buffer.size() <= kMbnBufferLimit);
    // The values are the trimmed text after the ":" of their lines.
    for (const MbnEntry &entry : entries)
        FUZZ_CHECK(entry.state == entry.state.trimmed()
                   && entry.deviceId == entry.deviceId.trimmed());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<int>(size));
    const QList<QByteArray> pieces = input.split('\0');

    QString buffer;
    for (const QByteArray &piece : pieces) {
        buffer += QString::fromUtf8(piece);
        take(buffer);
    }

    const QString last = QString::fromUtf8(pieces.last());
    if (last.isEmpty())
        return 0;
    buffer += last.repeated(kMbnBufferLimit / last.size() + 1);
    take(buffer);
    buffer += QString::fromUtf8(pieces.first());
    take(buffer);
    return 0;
}
