#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace firmware {

// Files are read in chunks of this many bytes: a package is streamed, never held whole.
constexpr int kChunkSize = 10240;

// A digest computed over data handed to it piece by piece (OpenSSL's EVP digests).
class StreamDigest
{
public:
    enum class Kind
    {
        Md5,
        Sha256
    };

    explicit StreamDigest(Kind kind);
    ~StreamDigest();
    StreamDigest(const StreamDigest &) = delete;
    StreamDigest &operator=(const StreamDigest &) = delete;

    void add(const char *data, qint64 length);
    void add(const QByteArray &data) { add(data.constData(), data.size()); }
    // The digest of everything added, as lower-case hexadecimal text. Ends the digest.
    QByteArray hex();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The SHA-256 of the file without its last 384 bytes (a package without its signature), as
// 64 lower-case hexadecimal characters; "" when the file cannot be opened or read.
QString Sha256Hex(const QString &path);

// The MD5 of the whole file, as 32 lower-case hexadecimal characters; "" when the file cannot
// be opened or read.
QString Md5Hex(const QString &path);

} // namespace firmware
