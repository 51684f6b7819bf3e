// Clearing the image folder (platform/clearfolder.h): every file below it goes, hidden and
// read-only ones too, the folders stay; links are deleted as links and never followed, so
// what they point at outside stays; a file that cannot be deleted makes it fail.
#include "platform/clearfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes = "image")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every entry below folder, links included, as "name" or "name/" for a folder.
QStringList entriesBelow(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        entries << QDir(folder).relativeFilePath(it.filePath())
                       + (info.isDir() && !info.isSymLink() ? "/" : "");
    }
    entries.sort();
    return entries;
}

std::string local(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

class TestClearFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void filesGoFoldersStay();
    void linksNotFollowed();
    void folderThatIsALink();
    void linkAboveTheFolder();
    void arguments();
    void undeletableFileFails();

private:
    QString images() const { return scratch->filePath("UT/images"); }
    QString outside() const { return scratch->filePath("outside"); }

    std::unique_ptr<QTemporaryDir> scratch;
};

void TestClearFolder::init()
{
    scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch->isValid());
    QVERIFY(writeFile(outside() + "/keep.txt"));
    QVERIFY(writeFile(outside() + "/tree/keep.txt"));
}

void TestClearFolder::filesGoFoldersStay()
{
    QVERIFY(writeFile(images() + "/boot.img"));
    QVERIFY(writeFile(images() + "/.hidden"));
    QVERIFY(writeFile(images() + "/sub/deeper/system.img"));
    QVERIFY(writeFile(images() + "/readonly.img"));
    QVERIFY(QFile::setPermissions(images() + "/readonly.img", QFile::ReadOwner));
    QVERIFY(QDir(images()).mkpath("empty"));

    QVERIFY(platform::clearFolder(local(images())));
    QCOMPARE(entriesBelow(images()), (QStringList{"empty/", "sub/", "sub/deeper/"}));
    QVERIFY(platform::clearFolder(local(images()))); // nothing left to do
}

void TestClearFolder::linksNotFollowed()
{
    QVERIFY(writeFile(images() + "/boot.img"));
    QVERIFY(QFile::link(outside() + "/keep.txt", images() + "/file-link"));
    QVERIFY(QFile::link(outside() + "/tree", images() + "/folder-link"));
    QVERIFY(QFile::link(outside() + "/gone", images() + "/dangling-link"));

    QVERIFY(platform::clearFolder(local(images())));
    QCOMPARE(entriesBelow(images()), QStringList());
    QCOMPARE(entriesBelow(outside()), (QStringList{"keep.txt", "tree/", "tree/keep.txt"}));
}

void TestClearFolder::folderThatIsALink()
{
    QVERIFY(QDir().mkpath(scratch->filePath("UT")));
    QVERIFY(QFile::link(outside(), images()));
    QVERIFY(!platform::clearFolder(local(images())));
    QCOMPARE(entriesBelow(outside()), (QStringList{"keep.txt", "tree/", "tree/keep.txt"}));
}

// UT itself a link: UT/images is then a folder elsewhere, and nothing there is touched.
void TestClearFolder::linkAboveTheFolder()
{
    QVERIFY(writeFile(outside() + "/images/firmware.img"));
    QVERIFY(QFile::link(outside(), scratch->filePath("UT")));
    const bool cleared = platform::clearFolder(local(images()));
    QCOMPARE(entriesBelow(outside()),
             (QStringList{"images/", "images/firmware.img", "keep.txt", "tree/", "tree/keep.txt"}));
    QVERIFY(!cleared);
}

void TestClearFolder::arguments()
{
    QVERIFY(!platform::clearFolder(std::string()));
    QVERIFY(platform::clearFolder(local(scratch->filePath("missing/images"))));
    QVERIFY(!platform::clearFolder(local(outside() + "/keep.txt"))); // a file, no folder
    QVERIFY(QFileInfo::exists(outside() + "/keep.txt"));
}

// Old and new images must never mix: one file that stays fails the clearing (the others go).
void TestClearFolder::undeletableFileFails()
{
    QVERIFY(writeFile(images() + "/a.img"));
    QVERIFY(writeFile(images() + "/locked/held.img"));
    QVERIFY(writeFile(images() + "/z.img"));
    const QString held = images() + "/locked/held.img";
    // An ordinary user cannot delete from a folder without write access; the superuser can,
    // but not an immutable file.
    const bool superuser = ::geteuid() == 0;
    if (superuser) {
        if (QProcess::execute("chattr", {"+i", held}) != 0)
            QSKIP("the file system takes no immutable files");
    } else {
        QVERIFY(QFile::setPermissions(images() + "/locked", QFile::ReadOwner | QFile::ExeOwner));
    }

    const bool cleared = platform::clearFolder(local(images()));
    if (superuser)
        QProcess::execute("chattr", {"-i", held});
    else
        QFile::setPermissions(images() + "/locked",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!cleared);
    QCOMPARE(entriesBelow(images()), (QStringList{"locked/", "locked/held.img"}));
}

QTEST_GUILESS_MAIN(TestClearFolder)
#include "tst_clearfolder.moc"
