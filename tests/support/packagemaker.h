#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Makes firmware packages for a test with linkpanel-fwpack and the tests' keys (the pairs
// "signing", "other" and "short" that tests/support generates; the tests' programs trust
// "signing"), in a temporary folder of its own that holds sample images:
//   boot.img    1000 bytes, entry 0 (carried as RSA blocks)
//   system.img  25000 bytes, more than two of the reader's chunks
//   version.txt "v1.2.0": the firmware the flashing tool's stand-in gives the device
//
//     PackageMaker maker;
//     const QString package = maker.build("valid", {"boot.img=boot.img", "system.img=system.img"});
//     QVERIFY2(!package.isEmpty(), qPrintable(maker.errorString()));
class PackageMaker
{
public:
    PackageMaker();

    bool isValid() const { return m_valid; }
    QString dir() const { return m_dir.path(); }
    QString errorString() const { return m_error; }
    // A file in the folder: a sample image, a package, or one the test wrote.
    QString path(const QString &name) const;
    QByteArray contents(const QString &name) const;
    bool writeFile(const QString &name, const QByteArray &bytes);

    // Builds "<name>.bin" from arguments (NAME=FILE entries, FILE below dir(), and the tool's
    // options) signed with the private key of the pair `key`. Its path, or "" and
    // errorString().
    QString build(const QString &name, const QStringList &arguments,
                  const QString &key = QStringLiteral("signing"));

    // The private ("signing.pem") or public ("signing.pub.pem") key file of a pair.
    static QString privateKeyPath(const QString &key);
    static QString publicKeyPath(const QString &key);
    static QByteArray publicKey(const QString &key);
    // Runs linkpanel-fwpack; its exit code (-1 when it did not run) and standard output.
    static int runTool(const QStringList &arguments, QString *output = nullptr);
    // The stand-in flashing tool the build installs (bin/UT/QuickFlash.exe).
    static QString flasherStandIn();

private:
    QTemporaryDir m_dir;
    QString m_error;
    bool m_valid = false;
};
