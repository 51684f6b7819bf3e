#include "firmware/package.h"

#include "firmware/digests.h"
#include "firmware/packagekey.h"
#include "platform/clearfolder.h"
#include "platform/nolinkfolder.h"
#include "platform/pathbytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

#include <cstring>

namespace firmware {

const char *failureText(PackageFailure failure)
{
    switch (failure) {
    case PackageFailure::None:
        return "";
    case PackageFailure::Open:
        return QT_TRANSLATE_NOOP("System", "Failed to get binary file. \nPlease check the update "
                                           "file and try again.");
    case PackageFailure::Validity:
        return QT_TRANSLATE_NOOP("System", "Failed to verify the validity of the update package");
    case PackageFailure::Integrity:
        return QT_TRANSLATE_NOOP("System", "Failed to verify the integrity of the update package");
    case PackageFailure::Write:
        return QT_TRANSLATE_NOOP("System", "Failed to write update file");
    case PackageFailure::Md5:
        return QT_TRANSLATE_NOOP("System", "MD5 hash value of update file does not match");
    case PackageFailure::Signature:
        return QT_TRANSLATE_NOOP("System", "Failed to download the update file.");
    }
    return "";
}

namespace {

qint32 int32At(const QByteArray &bytes, qint64 offset)
{
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

// A field up to its first NUL; *ended (when asked) tells whether it had one.
QByteArray fieldText(const char *field, int size, bool *ended = nullptr)
{
    const void *nul = std::memchr(field, '\0', static_cast<size_t>(size));
    if (ended)
        *ended = nul != nullptr;
    return QByteArray(field, nul ? static_cast<int>(static_cast<const char *>(nul) - field) : size);
}

// Bytes from a package as they go into the update log: control and non-ASCII bytes escaped.
QString printable(const QByteArray &bytes)
{
    QString text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || byte == '\\')
            text += QStringLiteral("\\x%1").arg(static_cast<int>(byte), 2, 16, QLatin1Char('0'));
        else
            text += QLatin1Char(c);
    }
    return text;
}

QString writeErrorLine(const QString &folder, const QByteArray &name)
{
    return QStringLiteral("ParseBin writeFile Error File ") + folder + QLatin1Char('/')
           + printable(name);
}

// Reads up to length bytes at the file's position: fewer only at its end. The count, or -1
// when the file could not be read.
qint64 readUpTo(QFile &file, char *into, qint64 length)
{
    qint64 total = 0;
    while (total < length) {
        const qint64 got = file.read(into + total, length - total);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

// Reads exactly length bytes at the file's position.
bool readExactly(QFile &file, char *into, qint64 length)
{
    return readUpTo(file, into, length) == length;
}

// Why a folder on the way to the image folder cannot be used, for the update log.
QString folderProblem(platform::NoLinkFolder::State state)
{
    switch (state) {
    case platform::NoLinkFolder::State::Link:
        return QStringLiteral(": a link on the way, which is never followed");
    case platform::NoLinkFolder::State::NotFolder:
        return QStringLiteral(": no folder");
    case platform::NoLinkFolder::State::Missing:
        return QStringLiteral(": a folder on the way is missing");
    case platform::NoLinkFolder::State::Open:
    case platform::NoLinkFolder::State::Failed:
        break;
    }
    return QStringLiteral(": the system refused it");
}

// The package as it was taken: read from its source once, from the start to the end the table
// declares, into a scratch copy; the digest and the signature come from the same reads.
struct TakenPackage
{
    QByteArray start; // the header and the table
    qint64 size = 0;  // bytes taken: the file's size, or one more than the table declares
    QByteArray digest;
    QByteArray signature;
};

// Bytes are taken from the source in pieces of this size.
constexpr qint64 kTakeChunk = 256 * 1024;

PackageCheck takePackage(QFile &source, QFile &copy, TakenPackage *taken)
{
    const PackageCheck unreadable{PackageFailure::Open, QString()};
    const auto notCopied = [&copy] {
        return PackageCheck{PackageFailure::Write,
                            QStringLiteral("ParseBin: the package could not be copied: ")
                                + copy.errorString()};
    };
    // The header, then the table it announces.
    QByteArray &start = taken->start;
    const auto takeStart = [&](qint64 upTo) {
        const int had = start.size();
        start.resize(static_cast<int>(upTo));
        const qint64 got = readUpTo(source, start.data() + had, upTo - had);
        start.resize(had + static_cast<int>(qMax<qint64>(got, 0)));
        return got >= 0;
    };
    if (!takeStart(kHeaderSize))
        return unreadable;
    if (start.size() == kHeaderSize) {
        const qint32 count = int32At(start, 12);
        if (count > 0 && count <= kMaxEntries && !takeStart(kHeaderSize + kEntrySize * count))
            return unreadable;
    }
    if (copy.write(start) != start.size())
        return notCopied();
    qint64 size = start.size();

    // The rest, up to the end the table declares and one byte more to see whether there is
    // more. A package whose table is no table is refused by its start alone.
    StreamDigest sha256(StreamDigest::Kind::Sha256);
    const qint64 declared = declaredSize(start);
    if (declared >= 0) {
        const qint64 signedEnd = declared - kSignatureSize;
        const auto digestAndKeep = [&](const char *bytes, qint64 at, qint64 length) {
            const qint64 digested = qBound<qint64>(0, signedEnd - at, length);
            sha256.add(bytes, digested);
            taken->signature.append(bytes + digested, static_cast<int>(length - digested));
        };
        digestAndKeep(start.constData(), 0, start.size());
        QByteArray chunk(static_cast<int>(kTakeChunk), '\0');
        while (size < declared) {
            const qint64 got = readUpTo(source, chunk.data(), qMin(declared - size, kTakeChunk));
            if (got < 0)
                return unreadable;
            if (got == 0)
                break; // shorter than declared
            digestAndKeep(chunk.constData(), size, got);
            if (copy.write(chunk.constData(), got) != got)
                return notCopied();
            size += got;
        }
        if (size == declared) {
            const qint64 more = readUpTo(source, chunk.data(), 1);
            if (more < 0)
                return unreadable;
            size += more;
        }
    }
    taken->size = size;
    taken->digest = sha256.hex();
    return {};
}

// Writes one payload from the copy (standing at it) into a new file of the image folder, its
// MD5 compared with the table's. Entry 0's blocks are recovered with the key and what they
// carry is written instead.
PackageCheck unpackEntry(QFile &copy, const PackageEntry &entry, bool carriedAsBlocks,
                         const PackageKey &key, const platform::NoLinkFolder &images,
                         const QString &folder)
{
    const PackageCheck writeFailed{PackageFailure::Write, writeErrorLine(folder, entry.name)};
    // A new file: one (or a link) that appeared in the folder meanwhile is never written
    // through.
    const int fd = images.createFile(entry.name.toStdString());
    QFile out;
    if (fd < 0 || !out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            platform::closeDescriptor(fd);
        return writeFailed;
    }

    StreamDigest md5(StreamDigest::Kind::Md5);
    char chunk[kChunkSize];
    QByteArray blocks; // entry 0: the carried bytes of a block not yet complete
    QByteArray plain;
    qint64 plainWritten = 0;
    qint64 left = entry.length;
    while (left > 0) {
        const qint64 length = qMin<qint64>(left, kChunkSize);
        if (!readExactly(copy, chunk, length))
            return {PackageFailure::Open, QString()};
        left -= length;
        md5.add(chunk, length);
        if (!carriedAsBlocks) {
            if (out.write(chunk, length) != length)
                return writeFailed;
            continue;
        }
        blocks.append(chunk, static_cast<int>(length));
        int used = 0;
        for (; blocks.size() - used >= key.size(); used += key.size()) {
            if (!key.recover(blocks.constData() + used, key.size(), &plain)
                || out.write(plain) != plain.size()) {
                return writeFailed;
            }
            plainWritten += plain.size();
        }
        blocks.remove(0, used);
    }
    // A carried entry that recovers to nothing (or leaves a piece of a block) is no image.
    if (carriedAsBlocks && (!blocks.isEmpty() || plainWritten == 0))
        return writeFailed;
    if (!out.flush() || out.error() != QFileDevice::NoError)
        return writeFailed;
    out.close();

    const QByteArray computed = md5.hex();
    if (entry.digest.toLower() != computed) {
        return {PackageFailure::Md5, QStringLiteral("ParseBin File ") + printable(entry.name)
                                         + QStringLiteral(" Read Md5 is ") + printable(entry.digest)
                                         + QStringLiteral(" And CalcMd5 ")
                                         + QString::fromLatin1(computed)
                                         + QStringLiteral("is not Same")};
    }
    return {};
}

PackageCheck checkAndUnpack(const QString &packagePath, const QString &folder,
                            const QByteArray &keyPem)
{
    QFile source(packagePath);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {PackageFailure::Open, QString()};

    // The package is read once, into a scratch file of ours beside the image folder (owner-
    // only, unnamed, gone when closed): the layout, the digest, the signature and every
    // payload written come from those bytes, whatever the source would give on another read.
    const QString cleanFolder = QDir::cleanPath(folder);
    const platform::NoLinkFolder work(platform::pathBytes(QFileInfo(cleanFolder).path()), true);
    const int scratch = work.createScratchFile();
    QFile copy;
    if (scratch < 0
        || !copy.open(scratch, QIODevice::ReadWrite | QIODevice::Unbuffered,
                      QFileDevice::AutoCloseHandle)) {
        if (scratch >= 0)
            platform::closeDescriptor(scratch);
        return {PackageFailure::Write,
                writeErrorLine(folder, QByteArray()) + folderProblem(work.state())};
    }
    TakenPackage taken;
    PackageCheck check = takePackage(source, copy, &taken);
    source.close();
    if (!check.ok())
        return check;

    PackageLayout layout;
    check.failure = parseLayout(taken.start, taken.size, &layout, &check.detail);
    if (!check.ok())
        return check;

    // The layout holds, so the bytes taken are the package: the digest covers everything
    // before the signature.
    const PackageKey key(keyPem);
    QByteArray carried;
    if (!key.isValid() || key.size() != kSignatureSize
        || !key.recover(taken.signature.constData(), taken.signature.size(), &carried)
        || carried != taken.digest) {
        const QString reason = key.isValid() ? QString() : key.error() + QLatin1Char(' ');
        return {PackageFailure::Signature,
                reason + QStringLiteral("ParseBin File  decrypt Sha256 is ") + printable(carried)
                    + QStringLiteral(" not Same As calc  ") + QString::fromLatin1(taken.digest)};
    }

    // Proven: now the files are written from the copy, each payload checked by its MD5. No
    // link on the way to the folder is followed: it would take the files elsewhere.
    const platform::NoLinkFolder images(platform::pathBytes(cleanFolder), true);
    if (!images.isOpen()) {
        return {PackageFailure::Write,
                writeErrorLine(folder, QByteArray()) + folderProblem(images.state())};
    }
    if (!copy.seek(layout.payloadOffset()))
        return {PackageFailure::Open, QString()};
    for (int i = 0; i < layout.entries.size(); ++i) {
        const PackageCheck entry =
            unpackEntry(copy, layout.entries.at(i), i == 0, key, images, folder);
        if (!entry.ok())
            return entry;
    }
    return {};
}

} // namespace

bool isPlainName(const PackageEntry &entry)
{
    const QByteArray &name = entry.name;
    if (!entry.nameEnded || name.isEmpty() || name == "." || name.contains("..")
        || name.contains('/') || name.contains('\\') || name.contains(':')) {
        return false;
    }
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

PackageFailure parseLayout(const QByteArray &start, qint64 fileSize, PackageLayout *layout,
                           QString *detail)
{
    if (start.size() < kHeaderSize
        || qFromLittleEndian<quint32>(start.constData()) != kPackageMagic) {
        *detail = QStringLiteral("Failed to verify the validity of the update package");
        return PackageFailure::Validity;
    }
    const qint32 declared = int32At(start, 12);
    const int count = declared > 0 ? declared : 0;
    if (count > kMaxEntries || start.size() < kHeaderSize + kEntrySize * count) {
        *detail = QStringLiteral("Failed to verify the integrity of the update package: %1 "
                                 "entries")
                      .arg(declared);
        return PackageFailure::Integrity;
    }

    PackageLayout read;
    read.size = fileSize;
    qint64 remaining = fileSize - kHeaderSize;
    for (int i = 0; i < count; ++i) {
        const char *field = start.constData() + kHeaderSize + kEntrySize * i;
        PackageEntry entry;
        entry.length = qFromLittleEndian<qint32>(field + 4);
        entry.name = fieldText(field + 8, kNameFieldSize, &entry.nameEnded);
        entry.digest = fieldText(field + 8 + kNameFieldSize, kDigestFieldSize);
        remaining -= kEntrySize + static_cast<qint64>(entry.length);
        read.entries.append(entry);
    }
    if (remaining != kSignatureSize) {
        *detail = QStringLiteral("Failed to verify the integrity of the update package: %1 "
                                 "bytes after the payloads")
                      .arg(remaining);
        return PackageFailure::Integrity;
    }

    QSet<QByteArray> names;
    for (int i = 0; i < read.entries.size(); ++i) {
        const PackageEntry &entry = read.entries.at(i);
        const bool blocksWhole = i != 0 || entry.length % kSignatureSize == 0;
        if (entry.length <= 0 || !isPlainName(entry) || names.contains(entry.name)
            || !blocksWhole) {
            *detail = QStringLiteral("ParseBin writeFile Error File ") + printable(entry.name);
            return PackageFailure::Write;
        }
        names.insert(entry.name);
    }
    *layout = read;
    return PackageFailure::None;
}

qint64 declaredSize(const QByteArray &start)
{
    if (start.size() < kHeaderSize)
        return -1;
    const qint32 declared = int32At(start, 12);
    const int count = declared > 0 ? declared : 0;
    if (count > kMaxEntries || start.size() < kHeaderSize + kEntrySize * count)
        return -1;
    qint64 size = kHeaderSize + kSignatureSize;
    for (int i = 0; i < count; ++i)
        size += kEntrySize
                + qFromLittleEndian<qint32>(start.constData() + kHeaderSize + kEntrySize * i + 4);
    return size;
}

PackageCheck ParseBin(const QString &package, const QString &folder, const QByteArray &keyPem)
{
    PackageCheck check = checkAndUnpack(package, folder, keyPem);
    if (!check.ok())
        ClearFolder(folder);
    return check;
}

bool ClearFolder(const QString &folder)
{
    return platform::clearFolder(platform::pathBytes(folder));
}

} // namespace firmware
