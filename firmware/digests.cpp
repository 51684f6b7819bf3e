/*
 * Wraps an OpenSSL digest context so that data can be hashed piece by piece, and streams a file
 * through it in kChunkSize reads to give its SHA-256 or MD5 as hex. A context that fails at any
 * step is freed and set to null; after that, add does nothing and hex gives an empty array.
 */
#include "firmware/digests.h"

#include "firmware/package.h"

#include <QFile>

#include <openssl/evp.h>

namespace firmware {

struct StreamDigest::Private
{
    EVP_MD_CTX *context = nullptr;
};

StreamDigest::StreamDigest(Kind kind) : d(std::make_unique<Private>())
{
    d->context = EVP_MD_CTX_new();
    if (d->context
        && EVP_DigestInit_ex(d->context, kind == Kind::Md5 ? EVP_md5() : EVP_sha256(), nullptr)
               != 1) {
        EVP_MD_CTX_free(d->context);
        d->context = nullptr;
    }
}

StreamDigest::~StreamDigest()
{
    EVP_MD_CTX_free(d->context);
}

void StreamDigest::add(const char *data, qint64 length)
{
    if (d->context && length > 0
        && EVP_DigestUpdate(d->context, data, static_cast<size_t>(length)) != 1) {
        EVP_MD_CTX_free(d->context);
        d->context = nullptr;
    }
}

QByteArray StreamDigest::hex()
{
    unsigned char value[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // Finalizing ends the context, so a second call returns an empty array, the same as a failed
    // digest.
    if (!d->context || EVP_DigestFinal_ex(d->context, value, &length) != 1)
        return QByteArray();
    EVP_MD_CTX_free(d->context);
    d->context = nullptr;
    return QByteArray(reinterpret_cast<const char *>(value), static_cast<int>(length)).toHex();
}

namespace {

// The digest of the file without its last withoutLast bytes.
QString fileDigest(const QString &path, StreamDigest::Kind kind, qint64 withoutLast)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return QString();
    // For SHA-256 the last kSignatureSize bytes are left out; a file shorter than that reads
    // nothing and gives the digest of no data.
    qint64 left = file.size() - withoutLast;
    StreamDigest digest(kind);
    char chunk[kChunkSize];
    while (left > 0) {
        const qint64 got = file.read(chunk, qMin<qint64>(left, kChunkSize));
        // A read that returns nothing before the counted bytes are in gives "" rather than a
        // digest of part of the file.
        if (got <= 0)
            return QString();
        digest.add(chunk, got);
        left -= got;
    }
    return QString::fromLatin1(digest.hex());
}

} // namespace

QString Sha256Hex(const QString &path)
{
    return fileDigest(path, StreamDigest::Kind::Sha256, kSignatureSize);
}

QString Md5Hex(const QString &path)
{
    return fileDigest(path, StreamDigest::Kind::Md5, 0);
}

} // namespace firmware
