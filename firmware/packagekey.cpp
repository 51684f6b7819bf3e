/*
 * Loads an RSA public key from PEM text into an OpenSSL verify-recover context with PKCS #1 v1.5
 * padding, and recovers what signature blocks carry. All setup happens once in the constructor.
 * isValid guards every later use, and recover works on one block of exactly the key's size.
 * RsaPublicDecrypt builds a key for each call, splits its input into such blocks and fails as a
 * whole when any block fails.
 */
#include "firmware/packagekey.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <optional>

namespace firmware {

// Owns both OpenSSL objects. The destructor frees the context before the key it was made from, and
// both free calls accept null, so a half-built key is freed too.
struct PackageKey::Private
{
    EVP_PKEY *key = nullptr;
    EVP_PKEY_CTX *context = nullptr;
    QString error;
    // Stays 0 unless the whole setup succeeded; isValid relies on that.
    int size = 0;

    ~Private()
    {
        EVP_PKEY_CTX_free(context);
        EVP_PKEY_free(key);
    }
};

PackageKey::PackageKey(const QByteArray &pem) : d(std::make_unique<Private>())
{
    // An empty text gets the same error as a BIO that could not be made.
    BIO *bio = pem.isEmpty() ? nullptr : BIO_new_mem_buf(pem.constData(), pem.size());
    if (!bio) {
        d->error = QStringLiteral("Failed to create key BIO");
        return;
    }
    d->key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    // A key of another type keeps no context, so it fails the check below with "Failed to create
    // RSA". The key itself is freed by the destructor.
    if (d->key && EVP_PKEY_get_base_id(d->key) == EVP_PKEY_RSA)
        d->context = EVP_PKEY_CTX_new(d->key, nullptr);
    // On any failure the context is dropped, so isValid is false even when a key was read.
    if (!d->context || EVP_PKEY_verify_recover_init(d->context) != 1
        || EVP_PKEY_CTX_set_rsa_padding(d->context, RSA_PKCS1_PADDING) != 1) {
        ERR_clear_error();
        EVP_PKEY_CTX_free(d->context);
        d->context = nullptr;
        d->error = QStringLiteral("Failed to create RSA");
        return;
    }
    d->size = EVP_PKEY_get_size(d->key);
}

PackageKey::~PackageKey() = default;

bool PackageKey::isValid() const
{
    return d->context != nullptr && d->size > 0;
}

QString PackageKey::error() const
{
    return d->error;
}

int PackageKey::size() const
{
    return d->size;
}

bool PackageKey::recover(const char *block, int length, QByteArray *out) const
{
    out->clear();
    if (!isValid() || length != d->size)
        return false;
    // OpenSSL writes up to a whole block whatever length it is told: the buffer is never
    // smaller than the key.
    QByteArray buffer(d->size, '\0');
    // In and out: the buffer's capacity on the way in, the recovered length on the way out.
    size_t written = static_cast<size_t>(buffer.size());
    if (EVP_PKEY_verify_recover(d->context, reinterpret_cast<unsigned char *>(buffer.data()),
                                &written, reinterpret_cast<const unsigned char *>(block),
                                static_cast<size_t>(length))
            != 1
        || written > static_cast<size_t>(d->size)) {
        // The reason stays out of the thread's error queue, which would only grow.
        ERR_clear_error();
        return false;
    }
    // With PKCS #1 padding the recovered data is shorter than the block, so the zero-filled tail
    // is cut off.
    buffer.truncate(static_cast<int>(written));
    *out = buffer;
    return true;
}

std::optional<QByteArray> RsaPublicDecrypt(const QByteArray &keyPem, const QByteArray &data)
{
    const PackageKey key(keyPem);
    // isValid is checked first, so the modulo never divides by a zero size.
    if (!key.isValid() || data.isEmpty() || data.size() % key.size() != 0)
        return std::nullopt;
    QByteArray plain;
    QByteArray block;
    // For example, 768 bytes under a 384-byte key are two blocks, at 0 and at 384.
    for (int at = 0; at < data.size(); at += key.size()) {
        // One failing block discards everything recovered so far.
        if (!key.recover(data.constData() + at, key.size(), &block))
            return std::nullopt;
        plain += block;
    }
    return plain;
}

} // namespace firmware
