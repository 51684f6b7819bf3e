/*
 * Builds signed firmware packages by running linkpanel-fwpack from the build's bin folder, inside
 * a temporary folder that the constructor seeds with sample images. path() places every name in
 * that folder. build() hands the tool the output path, the chosen pair's private key and the
 * test's arguments, and keeps the tool's stderr as the error text. Key files are fixed paths below
 * the tests' keys folder.
 */
#include "tests/support/packagemaker.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

namespace {

// Bytes that differ from run to run but repeat for a seed.
QByteArray sampleBytes(int size, quint32 seed)
{
    // A seeded generator gives the same sequence on each run, so the seed 1 and seed 2 images
    // differ from each other but not between runs.
    QRandomGenerator generator(seed);
    QByteArray bytes(size, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

} // namespace

PackageMaker::PackageMaker()
{
    // The && chain stops at the first failure, so m_valid is true only if the folder exists and
    // all three files were written whole.
    m_valid = m_dir.isValid() && writeFile(QStringLiteral("boot.img"), sampleBytes(1000, 1))
              && writeFile(QStringLiteral("system.img"), sampleBytes(25000, 2))
              && writeFile(QStringLiteral("version.txt"), "v1.2.0\n");
}

QString PackageMaker::path(const QString &name) const
{
    return QDir(m_dir.path()).filePath(name);
}

QByteArray PackageMaker::contents(const QString &name) const
{
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool PackageMaker::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(path(name));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes) == bytes.size();
}

QString PackageMaker::build(const QString &name, const QStringList &arguments, const QString &key)
{
    const QString package = path(name + QStringLiteral(".bin"));
    QProcess tool;
    tool.setWorkingDirectory(m_dir.path());
    tool.start(QStringLiteral(LINKPANEL_BIN_DIR "/linkpanel-fwpack"),
               QStringList{QStringLiteral("--build"), package, QStringLiteral("--key"),
                           privateKeyPath(key)}
                   + arguments);
    // A timeout, a crash or a nonzero exit all count as failure; the package path is returned only
    // after a normal exit with code 0.
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit
        || tool.exitCode() != 0) {
        m_error = QStringLiteral("linkpanel-fwpack --build %1: %2")
                      .arg(name, QString::fromLocal8Bit(tool.readAllStandardError()));
        return QString();
    }
    return package;
}

QString PackageMaker::privateKeyPath(const QString &key)
{
    return QStringLiteral(LINKPANEL_TEST_KEYS_DIR "/") + key + QStringLiteral(".pem");
}

QString PackageMaker::publicKeyPath(const QString &key)
{
    return QStringLiteral(LINKPANEL_TEST_KEYS_DIR "/") + key + QStringLiteral(".pub.pem");
}

QByteArray PackageMaker::publicKey(const QString &key)
{
    QFile file(publicKeyPath(key));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int PackageMaker::runTool(const QStringList &arguments, QString *output)
{
    QProcess tool;
    tool.start(QStringLiteral(LINKPANEL_BIN_DIR "/linkpanel-fwpack"), arguments);
    // -1 covers a tool that did not start, did not finish within 60 seconds or crashed; any exit
    // code the tool chose, nonzero included, is passed back as is.
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = QString::fromLocal8Bit(tool.readAllStandardOutput());
    return tool.exitCode();
}

QString PackageMaker::flasherStandIn()
{
    return QStringLiteral(LINKPANEL_BIN_DIR "/UT/QuickFlash.exe");
}
