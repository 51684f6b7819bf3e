#include "firmware/package.h"

#include "firmware/digests.h"
#include "firmware/packagekey.h"
#include "platform/clearfolder.h"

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

// Reads exactly length bytes at the file's position.
bool readExactly(QFile &file, char *into, qint64 length)
{
    while (length > 0) {
        const qint64 got = file.read(into, length);
        if (got <= 0)
            return false;
        into += got;
        length -= got;
    }
    return true;
}

// Writes one payload from the package (standing at it) into a new file, its MD5 compared
// with the table's. Entry 0's blocks are recovered with the key and what they carry is
// written instead.
PackageCheck unpackEntry(QFile &package, const PackageEntry &entry, bool carriedAsBlocks,
                         const PackageKey &key, const QString &folder)
{
    const QString target = folder + QLatin1Char('/') + QString::fromUtf8(entry.name);
    const PackageCheck writeFailed{PackageFailure::Write, writeErrorLine(folder, entry.name)};
    QFile out(target);
    // NewOnly: a file (or a link) that appeared in the folder meanwhile is never written
    // through.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return writeFailed;

    StreamDigest md5(StreamDigest::Kind::Md5);
    char chunk[kChunkSize];
    QByteArray blocks; // entry 0: the carried bytes of a block not yet complete
    QByteArray plain;
    qint64 plainWritten = 0;
    qint64 left = entry.length;
    while (left > 0) {
        const qint64 length = qMin<qint64>(left, kChunkSize);
        if (!readExactly(package, chunk, length))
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
    QFile package(packagePath);
    if (!package.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {PackageFailure::Open, QString()};
    const qint64 size = package.size();

    PackageLayout layout;
    PackageCheck check;
    const QByteArray start = package.read(qMin(size, kLayoutBytes));
    if (start.size() != qMin(size, kLayoutBytes))
        return {PackageFailure::Open, QString()};
    check.failure = parseLayout(start, size, &layout, &check.detail);
    if (!check.ok())
        return check;

    // The digest of everything before the signature, then the signature itself.
    if (!package.seek(0))
        return {PackageFailure::Open, QString()};
    StreamDigest sha256(StreamDigest::Kind::Sha256);
    char chunk[kChunkSize];
    for (qint64 left = layout.signatureOffset(); left > 0;) {
        const qint64 length = qMin<qint64>(left, kChunkSize);
        if (!readExactly(package, chunk, length))
            return {PackageFailure::Open, QString()};
        sha256.add(chunk, length);
        left -= length;
    }
    const QByteArray digest = sha256.hex();
    QByteArray signature(static_cast<int>(kSignatureSize), '\0');
    if (!readExactly(package, signature.data(), kSignatureSize))
        return {PackageFailure::Open, QString()};

    const PackageKey key(keyPem);
    QByteArray carried;
    if (!key.isValid() || key.size() != kSignatureSize
        || !key.recover(signature.constData(), signature.size(), &carried) || carried != digest) {
        const QString reason = key.isValid() ? QString() : key.error() + QLatin1Char(' ');
        return {PackageFailure::Signature,
                reason + QStringLiteral("ParseBin File  decrypt Sha256 is ") + printable(carried)
                    + QStringLiteral(" not Same As calc  ") + QString::fromLatin1(digest)};
    }

    // Proven: now the files are written, each payload read again and checked by its MD5. A
    // folder that is a link would take them elsewhere.
    if (QFileInfo(folder).isSymLink() || !QDir().mkpath(folder)
        || !package.seek(layout.payloadOffset()))
        return {PackageFailure::Write, writeErrorLine(folder, QByteArray())};
    for (int i = 0; i < layout.entries.size(); ++i) {
        const PackageCheck entry = unpackEntry(package, layout.entries.at(i), i == 0, key, folder);
        if (!entry.ok())
            return entry;
    }
    // The package must not have changed under the reader between the two passes.
    if (package.size() != size)
        return {PackageFailure::Open, QString()};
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

PackageCheck ParseBin(const QString &package, const QString &folder, const QByteArray &keyPem)
{
    PackageCheck check = checkAndUnpack(package, folder, keyPem);
    if (!check.ok())
        ClearFolder(folder);
    return check;
}

bool ClearFolder(const QString &folder)
{
    return platform::clearFolder(folder.toUtf8().toStdString());
}

} // namespace firmware
