#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// A local firmware package: how it is laid out, checked and unpacked into the flashing tool's
// image folder. No widgets: the System page, linkpanel-fwpack and the tests link it alone.
//
// Layout (integers little-endian, 32 bits, signed):
//   header   28 bytes: magic 0xABCDDCBB at 0, the entry count at 12
//   table    268 bytes an entry: payload length at 4, file name at 8 (132 bytes, NUL-ended),
//            MD5 of the payload as hexadecimal text at 140 (128 bytes, NUL-ended, any case)
//   payloads the entries' files in table order, back to back; entry 0 is carried as RSA
//            blocks made with the signing key and written out as what they carry
//   signature one RSA block of 384 bytes at the end, carrying the lower-case hexadecimal
//            SHA-256 of everything before it
// Size rule: file size - 28 - sum(268 + length) = 384 exactly.
namespace firmware {

constexpr quint32 kPackageMagic = 0xABCDDCBBu;
constexpr qint64 kHeaderSize = 28;
constexpr qint64 kEntrySize = 268;
constexpr int kNameFieldSize = 132;
constexpr int kDigestFieldSize = 128;
constexpr qint64 kSignatureSize = 384;
// The program's table holds this many entries; a package that declares more is refused.
constexpr int kMaxEntries = 200;

// Why a package was refused; failureText gives what the user is told.
enum class PackageFailure
{
    None,
    Open,      // the file cannot be opened or read
    Validity,  // no package: wrong magic
    Integrity, // the entry count or the lengths do not add up to the file size
    Write,     // an entry that cannot be written: length, name, carried blocks, the disk
    Md5,       // a payload differs from its digest
    Signature, // the signature does not carry the package's digest under the key
};

// The English text of the box for a failure (translation context "System"); "" for None.
const char *failureText(PackageFailure failure);

struct PackageEntry
{
    qint32 length = 0;
    QByteArray name;   // the name field up to its NUL, all of it when it has none
    QByteArray digest; // the digest field up to its NUL
    bool nameEnded = false;
};

struct PackageLayout
{
    qint64 size = 0;
    QVector<PackageEntry> entries;
    qint64 payloadOffset() const { return kHeaderSize + kEntrySize * entries.size(); }
    qint64 signatureOffset() const { return size - kSignatureSize; }
};

// How many bytes from the start of a package parseLayout needs at most: the header and a full
// table.
constexpr qint64 kLayoutBytes = kHeaderSize + kEntrySize * kMaxEntries;

// Reads the header and the table from the first bytes of a package of fileSize bytes (start
// holds min(fileSize, kLayoutBytes) of them) and checks everything that can be checked
// without the payloads: the magic, at most 200 entries, the size rule summed in 64 bits,
// every length above 0, every name plain (isPlainName) and used once, entry 0 a whole number
// of signature-sized blocks. None and *layout filled, or the failure with *detail for the
// update log.
PackageFailure parseLayout(const QByteArray &start, qint64 fileSize, PackageLayout *layout,
                           QString *detail);

// A name that stays inside the folder it is appended to: NUL-ended within its field, not
// empty, not "." and without "/", "\\", ":", ".." or control characters.
bool isPlainName(const PackageEntry &entry);

// The size of the whole package that the header and the table in start declare: the header,
// the table, the payloads and the signature, summed in 64 bits. -1 when start does not hold
// the whole header and table, or the table would hold more than 200 entries. Whenever
// parseLayout accepts a package, this is its size.
qint64 declaredSize(const QByteArray &start);

struct PackageCheck
{
    PackageFailure failure = PackageFailure::None;
    QString detail; // the update log's line about a failure
    bool ok() const { return failure == PackageFailure::None; }
};

// Checks the package and unpacks it into folder, with the verification key keyPem. The package
// is read once, from its start to the end its table declares, into a scratch copy beside the
// folder (owner-only and unnamed, gone when the check ends); the layout, the digest, the
// signature and every payload come from those bytes, so what is written is what the
// signature covered, whatever the file's source gives on another read. Nothing is written
// until the header, the size rule, every entry and the signature have passed; then each
// payload is streamed from the copy and its MD5 compared with the table's. Every file is new
// in folder (created, never overwritten), and no link on the way to folder is followed (a link
// at folder or above it, as at "UT" of "UT/images", is refused); after any failure folder is
// cleared, so no file of a refused package stays.
PackageCheck ParseBin(const QString &package, const QString &folder, const QByteArray &keyPem);

// The folder's files deleted, links never followed (platform::clearFolder).
bool ClearFolder(const QString &folder);

} // namespace firmware
