/*
 * Writes a firmware package in two passes. The first measures every entry's length and MD5 text,
 * because the table that holds them comes before the payloads. The second writes the header, table
 * and payloads through a HashingWriter, so the package's SHA-256 grows as the bytes go out. The
 * hex text of that digest is then signed with the same Signer that made entry 0's blocks, and the
 * signature is appended outside the hash. On any write failure the partly written file is removed.
 */
#include "tools/fwpack/packagewriter.h"

#include "firmware/digests.h"
#include "firmware/package.h"

#include <QFile>
#include <QtEndian>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

namespace {

using firmware::StreamDigest;

// One deleter type serves both OpenSSL handles: overloading picks the matching free function for
// each unique_ptr.
struct KeyDeleter
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
    void operator()(EVP_PKEY_CTX *context) const { EVP_PKEY_CTX_free(context); }
};

// RSA with the private key and PKCS #1 v1.5 padding of type 1, no digest structure: blocks
// that the public key recovers (EVP_PKEY_verify_recover).
class Signer
{
public:
    // Any failure here (the memory BIO, the PEM parse, a key that is not RSA, the sign init or the
    // padding) leaves context empty. isValid is then false, and sign must not be called.
    explicit Signer(const QByteArray &pem)
    {
        BIO *bio = BIO_new_mem_buf(pem.constData(), pem.size());
        if (!bio)
            return;
        key.reset(PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr));
        BIO_free(bio);
        if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA)
            return;
        context.reset(EVP_PKEY_CTX_new(key.get(), nullptr));
        if (!context || EVP_PKEY_sign_init(context.get()) != 1
            || EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1) {
            context.reset();
        }
    }

    bool isValid() const { return context != nullptr; }
    // The modulus size in bytes: 256 for a 2048-bit key, which leaves 245 bytes of payload per
    // block.
    int blockSize() const { return EVP_PKEY_get_size(key.get()); }
    // PKCS #1 v1.5 takes 11 bytes of each block.
    int payloadPerBlock() const { return blockSize() - 11; }

    QByteArray sign(const QByteArray &data) const
    {
        // The buffer starts at the full modulus size, the most EVP_PKEY_sign writes. length goes
        // in as the capacity and comes back as the size written. Input longer than payloadPerBlock
        // makes the call fail, and sign then returns an empty array, which callers treat as an
        // error.
        QByteArray block(blockSize(), '\0');
        size_t length = static_cast<size_t>(block.size());
        if (EVP_PKEY_sign(context.get(), reinterpret_cast<unsigned char *>(block.data()), &length,
                          reinterpret_cast<const unsigned char *>(data.constData()),
                          static_cast<size_t>(data.size()))
            != 1) {
            return QByteArray();
        }
        block.truncate(static_cast<int>(length));
        return block;
    }

private:
    std::unique_ptr<EVP_PKEY, KeyDeleter> key;
    std::unique_ptr<EVP_PKEY_CTX, KeyDeleter> context;
};

// Little-endian, the same order inspect uses when it reads fields with qFromLittleEndian.
QByteArray int32Bytes(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A fixed-width field: the text is cut to size, then padded with NULs. For example, "abc" with
// size 8 gives abc followed by five NULs. Text of exactly size bytes carries no NUL, and inspect's
// split still handles that.
QByteArray field(const QByteArray &text, int size)
{
    QByteArray bytes = text.left(size);
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

// The digest of a whole file, streamed.
QByteArray fileMd5(const QString &path, qint64 *size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    StreamDigest md5(StreamDigest::Kind::Md5);
    QByteArray chunk;
    *size = 0;
    // Reads 1 MiB at a time, so a large payload is never held whole in memory. The loop stops at
    // the first empty read. A file that cannot be opened gives an empty digest, which the caller
    // reports as unreadable.
    while (!(chunk = file.read(1 << 20)).isEmpty()) {
        md5.add(chunk);
        *size += chunk.size();
    }
    return md5.hex();
}

// Everything written goes into the package's SHA-256 as well.
class HashingWriter
{
public:
    // Holds only a reference: the QFile must outlive the writer.
    explicit HashingWriter(QFile &file) : out(file) {}
    bool write(const QByteArray &bytes)
    {
        // The bytes are hashed even when the write fails; a failed build discards the digest
        // anyway.
        sha256.add(bytes);
        return out.write(bytes) == bytes.size();
    }
    QByteArray hex() { return sha256.hex(); }

private:
    QFile &out;
    StreamDigest sha256{StreamDigest::Kind::Sha256};
};

} // namespace

bool writePackage(const PackageSpec &spec, const QString &path, QString *error)
{
    const Signer signer(spec.privateKeyPem);
    if (!signer.isValid()) {
        *error = QStringLiteral("the key is no RSA private key in PEM");
        return false;
    }

    // The table needs every length and digest first. Entry 0 is small and carried in memory;
    // the others are read twice, once for their digests, once into the package.
    QByteArray entry0;
    QList<qint64> sizes;
    QList<QByteArray> digests;
    for (int i = 0; i < spec.entries.size(); ++i) {
        const PackageSpec::Entry &entry = spec.entries.at(i);
        // Names longer than the field are refused. A name of exactly kNameFieldSize bytes fills
        // the field with no NUL.
        if (entry.name.size() > firmware::kNameFieldSize) {
            *error = QStringLiteral("name longer than %1 bytes: %2")
                         .arg(firmware::kNameFieldSize)
                         .arg(QString::fromUtf8(entry.name));
            return false;
        }
        qint64 size = 0;
        QByteArray digest;
        if (i == 0) {
            QFile file(entry.file);
            if (!file.open(QIODevice::ReadOnly)) {
                *error = QStringLiteral("cannot read %1").arg(entry.file);
                return false;
            }
            const QByteArray plain = file.readAll();
            if (spec.plainEntry0) {
                entry0 = plain;
            } else {
                // The plain file is cut into payloadPerBlock-byte slices, and each slice becomes
                // one full block. For example, a 600-byte file with 245-byte slices gives slices
                // of 245, 245 and 110 bytes, so three 256-byte blocks, 768 bytes in all. An empty
                // file gives no blocks.
                for (int at = 0; at < plain.size(); at += signer.payloadPerBlock()) {
                    const QByteArray block = signer.sign(plain.mid(at, signer.payloadPerBlock()));
                    if (block.isEmpty()) {
                        *error = QStringLiteral("cannot sign entry 0");
                        return false;
                    }
                    entry0 += block;
                }
            }
            // The cut is taken after signing, and the length and MD5 are taken from the cut form.
            // The table therefore matches the payload, and only the RSA blocks are broken. A cut
            // larger than the data empties it.
            entry0.chop(spec.cutEntry0);
            size = entry0.size();
            StreamDigest md5(StreamDigest::Kind::Md5);
            md5.add(entry0);
            digest = md5.hex();
        } else {
            digest = fileMd5(entry.file, &size);
            if (digest.isEmpty()) {
                *error = QStringLiteral("cannot read %1").arg(entry.file);
                return false;
            }
        }
        sizes.append(size);
        // An --md5 override replaces the digest text entirely, and --upper-md5 does not change it.
        digests.append(spec.digests.value(i, spec.upperCaseMd5 ? digest.toUpper() : digest));
    }

    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    HashingWriter writer(out);
    // The header: magic, 8 zero bytes, the entry count at offset 12 (where inspect reads it), then
    // 12 zero bytes.
    bool written =
        writer.write(int32Bytes(static_cast<qint32>(firmware::kPackageMagic)) + QByteArray(8, '\0')
                     + int32Bytes(static_cast<qint32>(spec.entries.size())) + QByteArray(12, '\0'));
    for (int i = 0; i < spec.entries.size(); ++i) {
        // --length changes only the declared value. The payload written below is still the real
        // data, so the table and the data disagree.
        const qint64 declared = spec.lengths.value(i, sizes.at(i));
        written = written
                  && writer.write(QByteArray(4, '\0') + int32Bytes(static_cast<qint32>(declared))
                                  + field(spec.entries.at(i).name, firmware::kNameFieldSize)
                                  + field(digests.at(i), firmware::kDigestFieldSize));
    }
    // Payloads follow in table order. Every file after entry 0 is opened and read a second time
    // here, so a file that changed since the first pass no longer matches its MD5 in the table.
    for (int i = 0; written && i < spec.entries.size(); ++i) {
        if (i == 0) {
            written = writer.write(entry0);
            continue;
        }
        QFile in(spec.entries.at(i).file);
        // If the open fails, written becomes false, so the read loop below does not run and the
        // outer loop ends.
        if (!in.open(QIODevice::ReadOnly))
            written = false;
        QByteArray chunk;
        while (written && !(chunk = in.read(1 << 20)).isEmpty())
            written = writer.write(chunk);
    }
    const QByteArray digest = writer.hex();
    // The digest covers everything written so far. The signature is written through out directly,
    // so it is left out of the hash.
    const QByteArray signature = signer.sign(spec.upperCaseSignature ? digest.toUpper() : digest);
    written =
        written && !signature.isEmpty() && out.write(signature) == signature.size() && out.flush();
    if (!written) {
        *error = QStringLiteral("cannot write %1").arg(path);
        // QFile::remove closes the file and then deletes it, so a failed build leaves no package
        // behind.
        out.remove();
        return false;
    }
    return true;
}
