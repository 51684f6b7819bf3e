// A local firmware package as the check reads its start: the input is the whole file (its size
// is the input's size). When parseLayout accepts it, everything the unpacking relies on must
// hold: at most 200 entries, every length above 0, every name NUL-ended in its field and
// plain (it stays inside the image folder), no name twice, entry 0 in whole signature-sized
// blocks, and the table, the payloads and the signature taking the file exactly, which is the
// size the table declares.
#include "firmware/package.h"
#include "fuzz/fuzzcheck.h"

#include <QSet>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace firmware;
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<int>(size));
    PackageLayout layout;
    QString detail;
    const PackageFailure failure =
        parseLayout(input.left(static_cast<int>(kLayoutBytes)), input.size(), &layout, &detail);
    if (failure != PackageFailure::None)
        return 0;

    FUZZ_CHECK(layout.entries.size() <= kMaxEntries);
    qint64 payloads = 0;
    QSet<QByteArray> names;
    for (const PackageEntry &entry : layout.entries) {
        FUZZ_CHECK(entry.length > 0);
        FUZZ_CHECK(entry.nameEnded && !entry.name.isEmpty() && entry.name.size() < kNameFieldSize);
        FUZZ_CHECK(!entry.name.contains('/') && !entry.name.contains('\\')
                   && !entry.name.contains("..") && !entry.name.contains(':'));
        FUZZ_CHECK(!names.contains(entry.name));
        names.insert(entry.name);
        payloads += entry.length;
    }
    FUZZ_CHECK(layout.entries.isEmpty() || layout.entries.first().length % kSignatureSize == 0);
    FUZZ_CHECK(layout.payloadOffset() + payloads + kSignatureSize == input.size());
    // The check reads a package up to the size its table declares: for an accepted one, that
    // is the whole file.
    FUZZ_CHECK(declaredSize(input.left(static_cast<int>(layout.payloadOffset()))) == input.size());
    FUZZ_CHECK(layout.signatureOffset() == input.size() - kSignatureSize);
    return 0;
}
