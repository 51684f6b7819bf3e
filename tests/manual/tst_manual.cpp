// The user manual the build writes beside the programs, read back with poppler's tools: both
// halves in order with every chapter of their sources, the window pictures, embedded fonts, a
// table of contents that points at the right pages; and the renderer's refusal of sources it
// cannot use.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kPdf = QStringLiteral(LINKPANEL_BIN_DIR "/DK412-907_KTR-70HB_User_Manual_r1.1.pdf");
const QString kSources = QStringLiteral(LINKPANEL_SOURCE_DIR "/docs/manual");
const QString kRenderer = QStringLiteral(LINKPANEL_BIN_DIR "/linkpanel-manual-pdf");

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    Run result;
    if (!process.waitForFinished(120000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QString source(const QString &name)
{
    QFile file(kSources + "/" + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The "# " and "## " headings of a source, in order.
QStringList headingsOf(const QString &markdown)
{
    QStringList headings;
    for (const QString &line : markdown.split('\n')) {
        if (line.startsWith("# ") || line.startsWith("## "))
            headings.append(line.mid(line.indexOf(' ') + 1).trimmed());
    }
    return headings;
}

QString pageText(int page)
{
    return run("pdftotext",
               {"-layout", "-f", QString::number(page), "-l", QString::number(page), kPdf, "-"})
        .out;
}

} // namespace

class TestManual : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bothHalvesInOrder();
    void japaneseLinesJoinWithoutBlanks();
    void windowPicturesAreIn();
    void fontsAreEmbedded();
    void contentsPointAtTheirPages();
    void refusesUnusableSources_data();
    void refusesUnusableSources();
};

void TestManual::initTestCase()
{
    QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(),
             "poppler-utils is not installed (scripts/bootstrap installs it)");
    QVERIFY2(QFile::exists(kPdf), qPrintable(kPdf));
    const Run info = run("pdfinfo", {kPdf});
    QCOMPARE(info.exitCode, 0);
    QVERIFY2(info.out.contains("KTR-70HB Link Panel User Manual"), qPrintable(info.out));
}

// Every chapter heading of the English source, then every one of the Japanese source, in the
// order of the sources.
void TestManual::bothHalvesInOrder()
{
    const QString text = run("pdftotext", {kPdf, "-"}).out;
    QVERIFY(!text.isEmpty());
    const QStringList headings =
        headingsOf(source("manual.en.md")) + headingsOf(source("manual.ja.md"));
    QVERIFY(headings.size() > 20);
    QCOMPARE(headings.first(), QString("User Manual (English)"));
    // Past the table of contents, which names every heading once already.
    int from = text.indexOf("Contents / 目次");
    QVERIFY(from >= 0);
    from = text.indexOf(headings.last(), from);
    QVERIFY(from > 0);
    from += headings.last().size();
    for (const QString &heading : headings) {
        const int at = text.indexOf(heading, from);
        QVERIFY2(at > 0, qPrintable("missing or out of order: " + heading));
        from = at + heading.size();
    }
}

// Source lines of a Japanese paragraph are joined without the blank Markdown puts at a break.
void TestManual::japaneseLinesJoinWithoutBlanks()
{
    QString text = run("pdftotext", {kPdf, "-"}).out;
    text.remove('\n');
    // Broken across two source lines in manual.ja.md.
    QVERIFY(source("manual.ja.md").contains("ネット\n  ワーク機能を使用できません"));
    QVERIFY(text.contains("ネットワーク機能を使用できません"));
    QVERIFY(text.contains("「デバイスが接続されていません」"));
    // Ideographs come out as themselves (not as look-alike radicals), so the text can be found.
    QVERIFY(text.contains("「自動入力」"));
    QVERIFY(text.contains("Contents / 目次"));
}

void TestManual::windowPicturesAreIn()
{
    const int named =
        source("manual.en.md").count("](images/") + source("manual.ja.md").count("](images/");
    QVERIFY(named >= 10);
    const Run list = run("pdfimages", {"-list", kPdf});
    QCOMPARE(list.exitCode, 0);
    // page num type width height ...: two heading lines, then one line per picture.
    int pictures = 0;
    int windows = 0;
    for (const QString &line : list.out.split('\n').mid(2)) {
        const QStringList fields = line.simplified().split(' ');
        if (fields.size() < 5 || fields[2] != "image")
            continue;
        ++pictures;
        QVERIFY2(fields[3].toInt() >= 300, qPrintable(line)); // windows and dialogs, no icons
        windows += fields[3].toInt() >= 1000 ? 1 : 0;
    }
    // Each picture once (none painted twice across a page break), most of them whole windows.
    QCOMPARE(pictures, named);
    QVERIFY(windows >= 10);
}

void TestManual::fontsAreEmbedded()
{
    const Run fonts = run("pdffonts", {kPdf});
    QCOMPARE(fonts.exitCode, 0);
    const QStringList lines = fonts.out.split('\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!lines.isEmpty());
    for (const QString &line : lines) {
        // name type encoding emb sub uni object ID: "emb" is the fifth field from the end.
        const QStringList fields = line.simplified().split(' ');
        QVERIFY2(fields.size() >= 7 && fields[fields.size() - 5] == "yes", qPrintable(line));
    }
}

// Each line of the contents ends in a page number; that page begins the heading.
void TestManual::contentsPointAtTheirPages()
{
    const QString contents = pageText(2);
    QVERIFY2(contents.contains("Contents / 目次"), qPrintable(contents));
    const QRegularExpression entry("^\\s*(\\S.*\\S)\\s{2,}(\\d+)\\s*$",
                                   QRegularExpression::MultilineOption);
    int entries = 0;
    auto it = entry.globalMatch(contents);
    while (it.hasNext()) {
        const auto match = it.next();
        const QString title = match.captured(1);
        const int page = match.captured(2).toInt();
        QVERIFY2(page > 2, qPrintable(match.captured(0)));
        QVERIFY2(pageText(page).contains(title),
                 qPrintable(QString("\"%1\" is not on page %2").arg(title).arg(page)));
        ++entries;
    }
    QCOMPARE(entries,
             headingsOf(source("manual.en.md")).size() + headingsOf(source("manual.ja.md")).size());
}

void TestManual::refusesUnusableSources_data()
{
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("told");
    QTest::newRow("a picture missing") << "images/home-en.png"
                                       << "home-en.png";
    QTest::newRow("the Japanese half missing") << "manual.ja.md"
                                               << "manual.ja.md";
}

// A broken source fails the build step with a message naming what is wrong, and leaves no PDF.
void TestManual::refusesUnusableSources()
{
    QFETCH(QString, removed);
    QFETCH(QString, told);
    QTemporaryDir copy;
    QVERIFY(QDir().mkpath(copy.filePath("images")));
    for (const QString &name : {QString("manual.en.md"), QString("manual.ja.md")})
        QVERIFY(QFile::copy(kSources + "/" + name, copy.filePath(name)));
    for (const QString &name : QDir(kSources + "/images").entryList({"*.png"}))
        QVERIFY(QFile::copy(kSources + "/images/" + name, copy.filePath("images/" + name)));
    QVERIFY(QFile::remove(copy.filePath(removed)));

    const QString out = copy.filePath("out.pdf");
    const Run render = run(kRenderer, {copy.path(), out});
    QCOMPARE(render.exitCode, 1);
    QVERIFY2(render.err.contains(told), qPrintable(render.err));
    QVERIFY(!QFile::exists(out));
}

QTEST_GUILESS_MAIN(TestManual)
#include "tst_manual.moc"
