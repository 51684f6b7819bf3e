// linkpanel-fwpack: makes, inspects and checks local firmware packages.
//
//   linkpanel-fwpack --build OUT --key PRIVATE.pem [options] NAME=FILE...
//       A package of the files (entry 0 first, carried as RSA blocks made with the key),
//       signed with the key. Options that make packages the program must refuse:
//       --upper-md5, --upper-signature, --plain-entry0, --cut-entry0 N, --length INDEX=N,
//       --md5 INDEX=TEXT.
//   linkpanel-fwpack --inspect PACKAGE [--key PUBLIC.pem]
//       The header, the entries and whether the signature verifies (0 when it does).
//   linkpanel-fwpack --check PACKAGE --into DIR [--key PUBLIC.pem]
//       The program's own check and unpack into DIR, with the built-in key unless --key names
//       another: prints "ok" (exit 0) or the text the user would be shown (exit 1).
// Exit 2: wrong use, or a file that cannot be read or written.
#include "firmware/builtinkey.h"
#include "firmware/digests.h"
#include "firmware/package.h"
#include "firmware/packagekey.h"
#include "tools/fwpack/packagewriter.h"

#include <QFile>
#include <QStringList>
#include <QtEndian>

#include <cstdio>

namespace {

// The exit code for wrong use and for files that cannot be read or written; 1 is kept for packages
// that fail inspect or check.
constexpr int kUsageError = 2;

// Prints the problem and the whole usage to standard error, then returns kUsageError, so main can
// return the call's result directly.
int usage(const char *problem)
{
    std::fprintf(stderr,
                 "linkpanel-fwpack: %s\n"
                 "usage: linkpanel-fwpack --build OUT --key PRIVATE.pem [--upper-md5]\n"
                 "           [--upper-signature] [--plain-entry0] [--cut-entry0 N]\n"
                 "           [--length INDEX=N]... [--md5 INDEX=TEXT]... NAME=FILE...\n"
                 "       linkpanel-fwpack --inspect PACKAGE [--key PUBLIC.pem]\n"
                 "       linkpanel-fwpack --check PACKAGE --into DIR [--key PUBLIC.pem]\n",
                 problem);
    return kUsageError;
}

void print(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
}

// Bytes of a package as text: control bytes, quotes, backslashes and non-ASCII bytes as \xNN.
QString asText(const QByteArray &bytes)
{
    QString text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Each such byte becomes two lower-case, zero-padded hex digits: '"' gives \x22, and 0xE3
        // gives \xe3. A name or digest with odd bytes therefore still prints on one line between
        // quotes.
        if (byte < 0x20 || byte >= 0x7F || byte == '"' || byte == '\\')
            text += QStringLiteral("\\x%1").arg(static_cast<int>(byte), 2, 16, QLatin1Char('0'));
        else
            text += QLatin1Char(c);
    }
    return text;
}

// An empty path means no --key was given, and the built-in key is used. The result is false only
// when a named file cannot be opened; its contents are checked later by the key's users.
bool readKey(const QString &path, QByteArray *pem)
{
    if (path.isEmpty()) {
        *pem = firmware::builtInKeyPem();
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *pem = file.readAll();
    return true;
}

// Prints whatever it can read of the package, even when the layout is broken. The result is 0 only
// when the layout parses and the signature verifies, 1 otherwise, and 2 only when the file cannot
// be opened.
int inspect(const QString &path, const QByteArray &keyPem)
{
    QFile package(path);
    if (!package.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "linkpanel-fwpack: cannot read %s\n", qPrintable(path));
        return kUsageError;
    }
    const qint64 size = package.size();
    // Only the first kLayoutBytes are read: entries beyond this prefix are not shown, and a short
    // file gives a short prefix.
    const QByteArray start = package.read(qMin(size, firmware::kLayoutBytes));
    print(QStringLiteral("package %1: %2 bytes\n").arg(path).arg(size));
    // A file shorter than the header skips the table dump but still goes through parseLayout and
    // the signature check below.
    if (start.size() >= firmware::kHeaderSize) {
        const auto magic = qFromLittleEndian<quint32>(start.constData());
        const auto count = qFromLittleEndian<qint32>(start.constData() + 12);
        print(QStringLiteral("magic 0x%1, %2 entries\n")
                  .arg(magic, 8, 16, QLatin1Char('0'))
                  .arg(count));
        // The count is clamped between zero and the number of whole entries the prefix holds, so a
        // negative or oversized count never reads past start. For example, a prefix with room for
        // 3 entries and a count of 10 shows 3.
        const int shown =
            qBound(0, count,
                   static_cast<int>((start.size() - firmware::kHeaderSize) / firmware::kEntrySize));
        // remaining subtracts each shown entry's table field and declared payload. When every
        // entry is shown and the lengths are true, it ends at the signature's size; a length that
        // is too large drives it negative.
        qint64 remaining = size - firmware::kHeaderSize;
        for (int i = 0; i < shown; ++i) {
            const char *field =
                start.constData() + firmware::kHeaderSize + firmware::kEntrySize * i;
            const auto length = qFromLittleEndian<qint32>(field + 4);
            remaining -= firmware::kEntrySize + static_cast<qint64>(length);
            // Both fields at most their size, up to their NUL.
            const QByteArray name =
                QByteArray(field + 8, firmware::kNameFieldSize).split('\0').first();
            // The digest field begins right after the 132-byte name field, which itself begins at
            // offset 8.
            const QByteArray digest =
                QByteArray(field + 140, firmware::kDigestFieldSize).split('\0').first();
            // Entry 0 is marked because its payload holds RSA blocks, so its MD5 covers those
            // blocks rather than the plain file.
            print(QStringLiteral("entry %1: length %2, name \"%3\", md5 %4%5\n")
                      .arg(QString::number(i), QString::number(length), asText(name),
                           asText(digest), i == 0 ? QStringLiteral(" (RSA blocks)") : QString()));
        }
        print(QStringLiteral("after the payloads: %1 bytes (the signature takes %2)\n")
                  .arg(remaining)
                  .arg(firmware::kSignatureSize));
    }
    firmware::PackageLayout layout;
    QString detail;
    // parseLayout receives the prefix and the full size, so declared lengths are checked against
    // the file without reading the payloads.
    const firmware::PackageFailure failure = firmware::parseLayout(start, size, &layout, &detail);
    if (failure != firmware::PackageFailure::None)
        print(QStringLiteral("layout: %1 (%2)\n").arg(firmware::failureText(failure), detail));
    else
        print(QStringLiteral("layout: valid\n"));

    const QString digest = firmware::Sha256Hex(path);
    print(QStringLiteral("sha256 without the signature: %1\n").arg(digest));
    package.seek(size - firmware::kSignatureSize);
    // The signature is taken from the file's last kSignatureSize bytes.
    const QByteArray signature = package.read(firmware::kSignatureSize);
    const firmware::PackageKey key(keyPem);
    QByteArray carried;
    // Verifies only when a valid key recovers from the signature exactly the hex text of the
    // digest, compared byte for byte, so letter case counts.
    const bool verifies = key.isValid() && size >= firmware::kSignatureSize
                          && key.recover(signature.constData(), signature.size(), &carried)
                          && carried == digest.toLatin1();
    // A key that cannot be used is reported apart from a signature that fails; both give exit 1.
    if (!key.isValid())
        print(QStringLiteral("signature: not checked (%1)\n").arg(key.error()));
    else
        print(QStringLiteral("signature: %1\n").arg(verifies ? "verifies" : "does not verify"));
    return verifies && failure == firmware::PackageFailure::None ? 0 : 1;
}

// Clears DIR first, so no earlier unpack's files stay beside the new ones. The user-facing message
// goes to standard output and the detail only to standard error.
int check(const QString &path, const QString &into, const QByteArray &keyPem)
{
    // What the System page's button does with the file the user picked.
    if (!firmware::ClearFolder(into)) {
        print(QStringLiteral("Cannot delete old update files\n"));
        return 1;
    }
    const firmware::PackageCheck result = firmware::ParseBin(path, into, keyPem);
    if (result.ok()) {
        print(QStringLiteral("ok\n"));
        return 0;
    }
    print(QString::fromLatin1(firmware::failureText(result.failure)) + QLatin1Char('\n'));
    if (!result.detail.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(result.detail));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    QString command;
    QString target;
    QString keyPath;
    QString into;
    PackageSpec spec;
    // Options come in any order. An option that needs a value and has none falls through to the
    // last branch and is rejected as unexpected.
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        const bool hasValue = i + 1 < args.size();
        // Only the first command counts: a second --build, --inspect or --check fails the isEmpty
        // test and is rejected.
        if ((arg == "--build" || arg == "--inspect" || arg == "--check") && hasValue
            && command.isEmpty()) {
            command = arg;
            target = args.at(++i);
        } else if (arg == "--key" && hasValue) {
            keyPath = args.at(++i);
        } else if (arg == "--into" && hasValue) {
            into = args.at(++i);
        } else if (arg == "--upper-md5") {
            spec.upperCaseMd5 = true;
        } else if (arg == "--upper-signature") {
            spec.upperCaseSignature = true;
        } else if (arg == "--plain-entry0") {
            spec.plainEntry0 = true;
        } else if (arg == "--cut-entry0" && hasValue) {
            // A value that is not a number gives 0, so nothing is cut and no error is raised.
            spec.cutEntry0 = args.at(++i).toInt();
        } else if (arg == "--length" && hasValue) {
            // "3=100" gives index 3 and length 100; "3=1=2" splits into three parts and is
            // refused.
            const QStringList pair = args.at(++i).split('=');
            bool indexOk = false;
            bool lengthOk = false;
            const int index = pair.value(0).toInt(&indexOk);
            const qint64 length = pair.value(1).toLongLong(&lengthOk);
            if (pair.size() != 2 || !indexOk || !lengthOk)
                return usage("--length takes INDEX=N");
            spec.lengths.insert(index, length);
        } else if (arg == "--md5" && hasValue) {
            // section keeps everything after the first '=', so "1=abc=" gives index 1 and digest
            // "abc=", and "1=" gives an empty digest.
            const QString pair = args.at(++i);
            bool indexOk = false;
            const int index = pair.section('=', 0, 0).toInt(&indexOk);
            if (!pair.contains('=') || !indexOk)
                return usage("--md5 takes INDEX=TEXT");
            spec.digests.insert(index, pair.section('=', 1).toLatin1());
        } else if (!arg.startsWith("--") && arg.contains('=')) {
            const int equals = arg.indexOf('=');
            spec.entries.append({arg.left(equals).toUtf8(), arg.mid(equals + 1)});
        } else {
            return usage(qPrintable(QStringLiteral("unexpected argument %1").arg(arg)));
        }
    }

    QByteArray keyPem;
    if (!readKey(keyPath, &keyPem))
        return usage(qPrintable(QStringLiteral("cannot read the key %1").arg(keyPath)));
    if (command == "--build") {
        // The path is tested rather than the PEM, because an empty path has already loaded the
        // built-in key instead of a signing key.
        if (keyPath.isEmpty())
            return usage("--build needs --key PRIVATE.pem");
        spec.privateKeyPem = keyPem;
        QString error;
        if (!writePackage(spec, target, &error))
            return usage(qPrintable(error));
        return 0;
    }
    // NAME=FILE arguments are refused outside --build, while build-only flags such as --upper-md5
    // are accepted and ignored.
    if (!spec.entries.isEmpty())
        return usage("files are taken by --build only");
    if (command == "--inspect")
        return inspect(target, keyPem);
    if (command == "--check") {
        if (into.isEmpty())
            return usage("--check needs --into DIR");
        return check(target, into, keyPem);
    }
    // Reached when no command was given.
    return usage("one of --build, --inspect, --check");
}
