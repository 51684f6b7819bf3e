// Local firmware packages made with linkpanel-fwpack and the tests' keys: what is accepted and
// unpacked, what is refused with which text, and that a refused package leaves nothing behind:
// no file outside the image folder, none inside it, and before the signature has passed not
// even the folder. The same table runs through the tool's --check. A package on a source that
// gives other bytes on other reads (played by tests/unit/readshim.cpp, preloaded into the tool)
// is refused or unpacked exactly as signed; a link at the image folder or above it is never
// followed. Also the digests, the recovery of RSA blocks and the reading of the flashing tool's
// progress file.
#include "firmware/builtinkey.h"
#include "firmware/digests.h"
#include "firmware/flasher.h"
#include "firmware/package.h"
#include "firmware/packagekey.h"
#include "tests/support/packagemaker.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>
#include <QtTest>

using firmware::PackageFailure;

Q_DECLARE_METATYPE(PackageFailure)
Q_DECLARE_METATYPE(firmware::FlasherState)

namespace {

// Every file below folder, with its size, relative to it: what a check may have added.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files << QDir(folder).relativeFilePath(it.filePath()) + QStringLiteral(" ")
                     + QString::number(it.fileInfo().size());
    }
    files.sort();
    return files;
}

} // namespace

class TestPackage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void checkAndUnpack_data();
    void checkAndUnpack();
    void toolCheck_data() { checkAndUnpack_data(); }
    void toolCheck();
    void inspect();
    void folderThatIsALink();
    void folderBelowALink();
    void sourceChangesBetweenReads_data();
    void sourceChangesBetweenReads();
    void buildWithoutKeyRefusesAll();

    void digests();
    void recoverBlocks_data();
    void recoverBlocks();
    void progressFile_data();
    void progressFile();

private:
    QString packageFor(const QStringList &arguments, const QString &patch);
    PackageMaker maker;
    int serial = 0; // numbers the packages and folders of the cases
};

void TestPackage::initTestCase()
{
    QVERIFY(maker.isValid());
    QVERIFY(maker.writeFile("empty.img", QByteArray()));
    // Entry 0 carried as it is: two blocks' worth of bytes that were never made with the key.
    QVERIFY(maker.writeFile("blocks.img", QByteArray(768, '\x5a')));
    QVERIFY(QDir(maker.dir()).mkpath("outside"));
    QVERIFY(!PackageMaker::publicKey("signing").isEmpty());
}

void TestPackage::checkAndUnpack_data()
{
    QTest::addColumn<QStringList>("arguments"); // entries and options of the tool
    QTest::addColumn<QString>("patch");         // a change made to the package after its build
    QTest::addColumn<QString>("key");           // the key the check is made with
    QTest::addColumn<PackageFailure>("failure");
    QTest::addColumn<QString>("text"); // what the user is shown
    QTest::addColumn<QStringList>("unpacked");

    const QStringList sample{"boot.img=boot.img", "system.img=system.img",
                             "version.txt=version.txt"};
    const QStringList all{"boot.img", "system.img", "version.txt"};
    const QString integrity = "Failed to verify the integrity of the update package";
    const QString write = "Failed to write update file";
    const QString download = "Failed to download the update file.";
    const auto row = [&](const char *name, const QStringList &arguments, const QString &patch,
                         const QString &key, PackageFailure failure, const QString &text,
                         const QStringList &unpacked = QStringList()) {
        QTest::newRow(name) << arguments << patch << key << failure << text << unpacked;
    };

    row("valid", sample, "", "signing", PackageFailure::None, "", all);
    row("upper-case MD5 text", sample + QStringList{"--upper-md5"}, "", "signing",
        PackageFailure::None, "", all);
    row("no entries, valid signature", {}, "", "signing", PackageFailure::None, "");

    row("one byte longer", sample, "append", "signing", PackageFailure::Integrity, integrity);
    row("one byte shorter", sample, "drop", "signing", PackageFailure::Integrity, integrity);
    row("wrong magic", sample, "magic", "signing", PackageFailure::Validity,
        "Failed to verify the validity of the update package");
    row("shorter than a header", {}, "header only", "signing", PackageFailure::Validity,
        "Failed to verify the validity of the update package");
    row("unreadable file", sample, "remove", "signing", PackageFailure::Open,
        "Failed to get binary file. \nPlease check the update file and try again.");
    QStringList many{"boot.img=boot.img"};
    for (int i = 1; i < 201; ++i)
        many << QStringLiteral("part%1.img=version.txt").arg(i);
    row("201 entries", many, "", "signing", PackageFailure::Integrity, integrity);
    row("negative length", sample + QStringList{"--length", "1=-1"}, "", "signing",
        PackageFailure::Integrity, integrity);
    // 25000 + 7 bytes declared as -50 and 25057: the sizes add up.
    row("negative length that adds up",
        sample + QStringList{"--length", "1=-50", "--length", "2=25057"}, "", "signing",
        PackageFailure::Write, write);
    row("huge length", sample + QStringList{"--length", "1=2147483647"}, "", "signing",
        PackageFailure::Integrity, integrity);
    // Two lengths of 2^31 - 1 and a third that makes the sum wrap to the true one in 32 bits.
    row("huge lengths that wrap in 32 bits",
        QStringList{"boot.img=boot.img", "a.img=version.txt", "b.img=version.txt",
                    "c.img=system.img", "--length", "1=2147483647", "--length", "2=2147483647",
                    "--length", "3=25016"},
        "", "signing", PackageFailure::Integrity, integrity);
    row("zero-length entry", sample + QStringList{"empty.img=empty.img"}, "", "signing",
        PackageFailure::Write, write);

    row("traversal name", {"boot.img=boot.img", "../x=version.txt"}, "", "signing",
        PackageFailure::Write, write);
    row("absolute name", {"boot.img=boot.img", maker.path("outside/x") + "=version.txt"}, "",
        "signing", PackageFailure::Write, write);
    row("name ..", {"boot.img=boot.img", "..=version.txt"}, "", "signing", PackageFailure::Write,
        write);
    row("backslash in the name", {"boot.img=boot.img", "a\\b=version.txt"}, "", "signing",
        PackageFailure::Write, write);
    row("drive in the name", {"boot.img=boot.img", "C:x=version.txt"}, "", "signing",
        PackageFailure::Write, write);
    row("control character in the name", {"boot.img=boot.img", "a\tb=version.txt"}, "", "signing",
        PackageFailure::Write, write);
    row("name without its NUL", {"boot.img=boot.img", QString(132, 'n') + "=version.txt"}, "",
        "signing", PackageFailure::Write, write);
    row("a name twice", sample + QStringList{"system.img=version.txt"}, "", "signing",
        PackageFailure::Write, write);

    row("signature over upper-case hex", sample + QStringList{"--upper-signature"}, "", "signing",
        PackageFailure::Signature, download);
    row("another key", sample, "", "other", PackageFailure::Signature, download);
    row("a 2048-bit key", sample, "", "short", PackageFailure::Signature, download);
    row("no key", sample, "", "", PackageFailure::Signature, download);
    row("signature damaged", sample, "signature", "signing", PackageFailure::Signature, download);
    row("payload changed after signing", sample, "payload", "signing", PackageFailure::Signature,
        download);

    row("entry 0 truncated", sample + QStringList{"--cut-entry0", "100"}, "", "signing",
        PackageFailure::Write, write);
    // Written, then found out: the folder is cleared again.
    row("entry 0 not made with the key",
        QStringList{"boot.img=blocks.img", "system.img=system.img", "--plain-entry0"}, "",
        "signing", PackageFailure::Write, write);
    row("MD5 of a later entry differs",
        sample + QStringList{"--md5", "2=00112233445566778899aabbccddeeff"}, "", "signing",
        PackageFailure::Md5, "MD5 hash value of update file does not match");
}

// A package built from arguments and then changed as patch says.
QString TestPackage::packageFor(const QStringList &arguments, const QString &patch)
{
    const QString package = maker.build(QStringLiteral("package%1").arg(++serial), arguments);
    if (package.isEmpty()) {
        qWarning() << maker.errorString();
        return QString();
    }
    QFile file(package);
    if (!file.open(QIODevice::ReadWrite))
        return QString();
    QByteArray bytes = file.readAll();
    if (patch == "append")
        bytes.append('\0');
    else if (patch == "drop")
        bytes.chop(1);
    else if (patch == "magic")
        bytes[0] = static_cast<char>(bytes.at(0) ^ 1);
    else if (patch == "header only")
        bytes.truncate(20);
    else if (patch == "signature")
        bytes[bytes.size() - 100] = static_cast<char>(bytes.at(bytes.size() - 100) ^ 1);
    else if (patch == "payload")
        bytes[bytes.size() - 400] = static_cast<char>(bytes.at(bytes.size() - 400) ^ 1);
    if (!file.resize(0) || file.write(bytes) != bytes.size())
        return QString();
    file.close();
    // Gone: the path is still handed to the check.
    if (patch == "remove")
        QFile::remove(package);
    return package;
}

void TestPackage::checkAndUnpack()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, patch);
    QFETCH(QString, key);
    QFETCH(PackageFailure, failure);
    QFETCH(QString, text);
    QFETCH(QStringList, unpacked);

    const QString package = packageFor(arguments, patch);
    QVERIFY(!package.isEmpty());

    // The folder does not exist yet: before the signature has passed, not even it is made.
    const QString folder = maker.path(QStringLiteral("images%1").arg(serial));
    const QStringList before = filesBelow(maker.dir());
    const firmware::PackageCheck check =
        firmware::ParseBin(package, folder, key.isEmpty() ? QByteArray() : maker.publicKey(key));

    QCOMPARE(check.failure, failure);
    QCOMPARE(QCoreApplication::translate("System", firmware::failureText(check.failure)), text);
    QCOMPARE(filesBelow(maker.dir()).filter(QRegularExpression("^(?!images)")),
             before.filter(QRegularExpression("^(?!images)")));
    if (failure == PackageFailure::None) {
        QStringList expected;
        for (const QString &name : unpacked)
            expected << name + " " + QString::number(maker.contents(name).size());
        QCOMPARE(filesBelow(folder), expected);
        for (const QString &name : unpacked) // entry 0 as the image it carries
            QCOMPARE(maker.contents(QDir(folder).filePath(name)), maker.contents(name));
    } else if (failure == PackageFailure::Md5
               || arguments.contains(QStringLiteral("--plain-entry0"))) {
        QVERIFY(QFileInfo(folder).isDir()); // written, then cleared
        QCOMPARE(filesBelow(folder), QStringList());
    } else {
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(check.detail));
    }
    QVERIFY(!QFileInfo::exists(maker.path("x")));
    QVERIFY(!QFileInfo::exists(maker.path("outside/x")));
}

// linkpanel-fwpack --check runs the same check and prints what the user would be shown.
void TestPackage::toolCheck()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, patch);
    QFETCH(QString, key);
    QFETCH(PackageFailure, failure);
    QFETCH(QString, text);
    const QString package = packageFor(arguments, patch);
    QVERIFY(!package.isEmpty());
    const QString folder = maker.path(QStringLiteral("toolimages%1").arg(serial));
    QStringList check{"--check", package, "--into", folder};
    if (key.isEmpty())
        QVERIFY(maker.writeFile("nokey.pem", QByteArray()));
    check << "--key" << (key.isEmpty() ? maker.path("nokey.pem") : maker.publicKeyPath(key));
    QString output;
    QCOMPARE(PackageMaker::runTool(check, &output), failure == PackageFailure::None ? 0 : 1);
    QCOMPARE(output, (failure == PackageFailure::None ? QString("ok") : text) + "\n");
    if (failure != PackageFailure::None)
        QCOMPARE(filesBelow(folder), QStringList());
}

void TestPackage::inspect()
{
    const QString package =
        maker.build("inspected", {"boot.img=boot.img", "version.txt=version.txt"});
    QVERIFY2(!package.isEmpty(), qPrintable(maker.errorString()));
    QString output;
    QCOMPARE(PackageMaker::runTool({"--inspect", package, "--key", maker.publicKeyPath("signing")},
                                   &output),
             0);
    QVERIFY2(output.contains("magic 0xabcddcbb, 2 entries"), qPrintable(output));
    QVERIFY(output.contains("entry 0: length 1152, name \"boot.img\"")); // three RSA blocks
    QVERIFY(
        output.contains("entry 1: length 7, name \"version.txt\", md5 "
                        + QCryptographicHash::hash("v1.2.0\n", QCryptographicHash::Md5).toHex()));
    QVERIFY(output.contains("signature: verifies"));
    QCOMPARE(PackageMaker::runTool({"--inspect", package, "--key", maker.publicKeyPath("other")},
                                   &output),
             1);
    QVERIFY(output.contains("signature: does not verify"));
}

// An image folder that is a link would take the files elsewhere: nothing is written through it.
void TestPackage::folderThatIsALink()
{
    const QString package = maker.build("linked", {"boot.img=boot.img", "system.img=system.img"});
    QVERIFY2(!package.isEmpty(), qPrintable(maker.errorString()));
    QVERIFY(QDir(maker.dir()).mkpath("elsewhere"));
    QVERIFY(QFile::link(maker.path("elsewhere"), maker.path("linked-images")));
    const firmware::PackageCheck check =
        firmware::ParseBin(package, maker.path("linked-images"), maker.publicKey("signing"));
    QCOMPARE(check.failure, PackageFailure::Write);
    QCOMPARE(filesBelow(maker.path("elsewhere")), QStringList());
}

// A link above the image folder (UT itself a link) would take the files elsewhere just as well.
void TestPackage::folderBelowALink()
{
    const QString package = maker.build("below", {"boot.img=boot.img", "system.img=system.img"});
    QVERIFY2(!package.isEmpty(), qPrintable(maker.errorString()));
    QVERIFY(QDir(maker.dir()).mkpath("elsewhere-ut/images"));
    QVERIFY(QFile::link(maker.path("elsewhere-ut"), maker.path("linked-ut")));
    const firmware::PackageCheck check =
        firmware::ParseBin(package, maker.path("linked-ut/images"), maker.publicKey("signing"));
    QCOMPARE(filesBelow(maker.path("elsewhere-ut")), QStringList());
    QCOMPARE(check.failure, PackageFailure::Write);
}

void TestPackage::sourceChangesBetweenReads_data()
{
    // The shim's plan: which reads of the package see its own (signed) bytes, S, and which
    // see the altered package, O; by pass over the file (a pass starts at the open and at
    // every seek) or by read call.
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("outcome"); // "ok", "refused", or "either"

    const auto row = [](const char *name, const char *plan, const char *unit, const char *outcome) {
        QTest::newRow(name) << QString(plan) << QString(unit) << QString(outcome);
    };
    row("its own bytes", "S", "pass", "ok");
    // Only the signature can tell: the shim is in effect.
    row("altered bytes throughout", "O", "pass", "refused");
    row("altered on the first and third pass", "OSO", "pass", "either");
    row("altered on the third pass", "SSO", "pass", "either");
    row("altered on the first pass", "OSS", "pass", "either");
    row("altered on the second pass", "SOS", "pass", "either");
    row("every other read altered", "SO", "read", "either");
    row("every other read altered, first", "OS", "read", "either");
    row("every third read altered", "SSO", "read", "either");
}

// A package on a source that serves other bytes on other reads (a network share, a removable
// disk, a process rewriting it): linkpanel-fwpack --check, with a shim preloaded that plays
// such a source, either refuses it and leaves nothing, or writes exactly the images that the
// signature covered. The altered package has the same layout and its own correct MD5s, only
// system.img differs, so that nothing but the signature can tell.
void TestPackage::sourceChangesBetweenReads()
{
#ifndef LINKPANEL_READSHIM
    QSKIP("no read shim in this build (it needs LD_PRELOAD)");
#else
    QFETCH(QString, plan);
    QFETCH(QString, unit);
    QFETCH(QString, outcome);

    const QStringList names{"boot.img", "system.img", "version.txt"};
    const QString signedPackage =
        maker.build(QStringLiteral("shimmed%1").arg(++serial),
                    {"boot.img=boot.img", "system.img=system.img", "version.txt=version.txt"});
    QVERIFY2(!signedPackage.isEmpty(), qPrintable(maker.errorString()));
    QByteArray altered = maker.contents(QFileInfo(signedPackage).fileName());
    const auto length0 = qFromLittleEndian<qint32>(altered.constData() + 28 + 4);
    const qint64 systemAt = 28 + 268 * 3 + length0;
    const QByteArray systemImage = maker.contents("system.img");
    QByteArray otherImage = systemImage;
    for (char &byte : otherImage)
        byte = static_cast<char>(byte ^ 0x5a);
    altered.replace(static_cast<int>(systemAt), otherImage.size(), otherImage);
    const QByteArray otherMd5 =
        QCryptographicHash::hash(otherImage, QCryptographicHash::Md5).toHex();
    altered.replace(28 + 268 + 140, otherMd5.size(), otherMd5);
    const QString alteredName = QStringLiteral("altered%1.bin").arg(serial);
    QVERIFY(maker.writeFile(alteredName, altered));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", LINKPANEL_READSHIM);
    environment.insert("LP_READSHIM_FILE", signedPackage);
    environment.insert("LP_READSHIM_OTHER", maker.path(alteredName));
    environment.insert("LP_READSHIM_PLAN", plan);
    environment.insert("LP_READSHIM_UNIT", unit);
    // Under the address sanitizer its runtime would have to come first in the preload list.
    if (environment.contains("ASAN_OPTIONS"))
        environment.insert("ASAN_OPTIONS",
                           environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    const QString folder = maker.path(QStringLiteral("shimimages%1").arg(serial));
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(LINKPANEL_BIN_DIR "/linkpanel-fwpack"),
               {"--check", signedPackage, "--into", folder, "--key",
                PackageMaker::publicKeyPath("signing")});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    const QString output = QString::fromLocal8Bit(tool.readAllStandardOutput());
    const int exitCode = tool.exitCode();
    QVERIFY2(exitCode == 0 || exitCode == 1, qPrintable(output + tool.readAllStandardError()));

    if (exitCode == 0) {
        QVERIFY2(outcome != "refused", "an altered package was accepted");
        QCOMPARE(output, QString("ok\n"));
        QStringList expected;
        for (const QString &name : names)
            expected << name + " " + QString::number(maker.contents(name).size());
        QCOMPARE(filesBelow(folder), expected);
        for (const QString &name : names)
            QVERIFY2(maker.contents(QDir(folder).filePath(name)) == maker.contents(name),
                     qPrintable(name + " is not the image the signature covered"));
    } else {
        QVERIFY2(outcome != "ok", qPrintable(output));
        QCOMPARE(filesBelow(folder), QStringList());
    }
#endif
}

// The tests' programs carry the tests' key in place of the build's. The tool as built carries
// the build's key, which a build without LINKPANEL_FIRMWARE_KEY leaves empty: then no package
// passes, however it is signed.
void TestPackage::buildWithoutKeyRefusesAll()
{
    QCOMPARE(QByteArray(firmware::builtInKeyPem()), maker.publicKey("signing"));
    const QString package = maker.build("builtin", {"boot.img=boot.img"});
    QVERIFY2(!package.isEmpty(), qPrintable(maker.errorString()));
    const QString folder = maker.path("builtinimages");
    QCOMPARE(firmware::ParseBin(package, folder, QByteArray()).failure, PackageFailure::Signature);
    QVERIFY(!QFileInfo::exists(folder));
#ifndef LINKPANEL_BUILD_HAS_FIRMWARE_KEY
    QString output;
    QCOMPARE(PackageMaker::runTool({"--check", package, "--into", folder}, &output), 1);
    QCOMPARE(output, QString("Failed to download the update file.\n"));
#endif
}

void TestPackage::digests()
{
    // Three chunks and a piece, so that the reader's chunks and the signature's end both show.
    QByteArray bytes;
    for (int i = 0; i < 3 * firmware::kChunkSize + 517; ++i)
        bytes.append(static_cast<char>(i * 7));
    QVERIFY(maker.writeFile("digested.bin", bytes));
    const QString path = maker.path("digested.bin");
    QCOMPARE(firmware::Md5Hex(path),
             QString(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
    QCOMPARE(
        firmware::Sha256Hex(path),
        QString(QCryptographicHash::hash(bytes.left(bytes.size() - 384), QCryptographicHash::Sha256)
                    .toHex()));
    QCOMPARE(firmware::Md5Hex(maker.path("missing.bin")), QString());
    QCOMPARE(firmware::Sha256Hex(maker.path("missing.bin")), QString());
}

void TestPackage::recoverBlocks_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("recovered");
    QTest::newRow("three whole blocks") << ""
                                        << "signing" << true;
    QTest::newRow("one byte short") << "cut 1"
                                    << "signing" << false;
    QTest::newRow("a block and a byte short") << "cut 385"
                                              << "signing" << false;
    QTest::newRow("a byte more") << "add 1"
                                 << "signing" << false;
    QTest::newRow("a block damaged") << "damage"
                                     << "signing" << false;
    QTest::newRow("nothing") << "cut all"
                             << "signing" << false;
    QTest::newRow("another key") << ""
                                 << "other" << false;
    QTest::newRow("no key") << ""
                            << "" << false;
}

void TestPackage::recoverBlocks()
{
    QFETCH(QString, change);
    QFETCH(QString, key);
    QFETCH(bool, recovered);
    // Entry 0 of a package: the image as RSA blocks made with the signing key.
    const QString package = maker.build("blocks", {"boot.img=boot.img"});
    QVERIFY2(!package.isEmpty(), qPrintable(maker.errorString()));
    QFile file(package);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto length = qFromLittleEndian<qint32>(bytes.constData() + 28 + 4);
    QCOMPARE(length, 3 * 384);
    QByteArray carried = bytes.mid(28 + 268, length);
    if (change == "cut 1")
        carried.chop(1);
    else if (change == "cut 385")
        carried.chop(385);
    else if (change == "add 1")
        carried.append('\0');
    else if (change == "damage")
        carried[500] = static_cast<char>(carried.at(500) ^ 0x40);
    else if (change == "cut all")
        carried.clear();

    const auto plain =
        firmware::RsaPublicDecrypt(key.isEmpty() ? QByteArray() : maker.publicKey(key), carried);
    QCOMPARE(plain.has_value(), recovered);
    if (recovered)
        QCOMPARE(*plain, maker.contents("boot.img"));
}

void TestPackage::progressFile_data()
{
    // "2" and "0" are written one after the other, the same size within the same second: each
    // is read afresh.
    QTest::addColumn<QByteArray>("contents"); // "-": no file
    QTest::addColumn<firmware::FlasherState>("state");
    QTest::newRow("no file: still running") << QByteArray("-") << firmware::FlasherState::Running;
    QTest::newRow("running") << QByteArray("[INFO]\nstate=2\n") << firmware::FlasherState::Running;
    QTest::newRow("done") << QByteArray("[INFO]\nstate=0\n") << firmware::FlasherState::Done;
    QTest::newRow("failed") << QByteArray("[INFO]\nstate=1\n") << firmware::FlasherState::Failed;
    QTest::newRow("no key: still running")
        << QByteArray("[INFO]\nprogress=40\n") << firmware::FlasherState::Running;
    QTest::newRow("another group")
        << QByteArray("[TOOL]\nstate=0\n") << firmware::FlasherState::Running;
    QTest::newRow("empty value") << QByteArray("[INFO]\nstate=\n")
                                 << firmware::FlasherState::Running;
    QTest::newRow("not a number") << QByteArray("[INFO]\nstate=done\n")
                                  << firmware::FlasherState::Running;
    QTest::newRow("empty file") << QByteArray("") << firmware::FlasherState::Running;
    QTest::newRow("Windows line ends and blanks")
        << QByteArray("[INFO]\r\nstate = 0\r\n") << firmware::FlasherState::Done;
    QTest::newRow("byte order mark")
        << QByteArray("\xEF\xBB\xBF[INFO]\nstate=1\n") << firmware::FlasherState::Failed;
    QTest::newRow("another key first")
        << QByteArray("[INFO]\nprogress=100\nstate=0\n") << firmware::FlasherState::Done;
}

void TestPackage::progressFile()
{
    QFETCH(QByteArray, contents);
    QFETCH(firmware::FlasherState, state);
    const QString path = maker.path("progressdata.ini");
    QFile::remove(path);
    if (contents != "-")
        QVERIFY(maker.writeFile("progressdata.ini", contents));
    QCOMPARE(firmware::readFlasherState(path), state);
}

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
