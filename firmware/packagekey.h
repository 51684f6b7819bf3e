#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace firmware {

// The key that proves where a package comes from: an RSA public key read from PEM text
// ("-----BEGIN PUBLIC KEY-----", X.509 SubjectPublicKeyInfo). A package is signed with the
// private half; its blocks are recovered here with PKCS #1 v1.5 padding and no digest
// structure (OpenSSL's EVP_PKEY_verify_recover).
class PackageKey
{
public:
    explicit PackageKey(const QByteArray &pem);
    ~PackageKey();
    PackageKey(const PackageKey &) = delete;
    PackageKey &operator=(const PackageKey &) = delete;

    // False when the text holds no RSA public key; error() then says why ("Failed to create
    // key BIO", "Failed to create RSA").
    bool isValid() const;
    QString error() const;
    // The block size: the modulus in bytes (384 for the 3072-bit keys packages are made with).
    int size() const;

    // Recovers what one block of exactly size() bytes carries: false (and *out empty) when
    // the block does not decrypt under this key or has another length.
    bool recover(const char *block, int length, QByteArray *out) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// What data carries under the key: the blocks of size() bytes one after the other, each
// recovered and their contents joined. nullopt unless the key is valid, data is a whole number
// of blocks (at least one) and every block decrypts: a truncated or damaged block is never
// dropped quietly.
std::optional<QByteArray> RsaPublicDecrypt(const QByteArray &keyPem, const QByteArray &data);

} // namespace firmware
