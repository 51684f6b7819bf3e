// The whole program started as a user starts it, on a virtual X display, against the
// simulated device. Screenshots are kept as test artefacts.
#include "tests/support/runlogreader.h"
#include "tests/support/simulator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void japaneseStartArrivalAndRemoval();
    void retryLimitQuitsWithCodeZero();
    void manualScreenshots();
    void manualPinDialog();

private:
    bool startProgram(const QString &workDir, const QString &binary = QString());
    void stopProgram();
    QString updateLog(const QString &workDir) const;
    bool windowShown(const QString &title) const;
    QString screenshot(const QString &name);
    bool waitForInitialRead(const RunLogReader &runLog);
    QRect windowGeometry(const QString &title) const;
    QRect geometryOf(const QStringList &select) const;
    QString windowIdMatching(const QString &pattern) const;
    bool click(const QPoint &at);
    QProcessEnvironment displayEnvironment() const;

    QProcess xvfb;
    QProcess program;
    QString display;
};

void TestEndToEnd::initTestCase()
{
    // A display number nobody uses.
    for (int n = 140 + int(QCoreApplication::applicationPid() % 50); n < 400; ++n) {
        if (!QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n))
            && !QFile::exists(QString("/tmp/.X%1-lock").arg(n))) {
            display = QString(":%1").arg(n);
            break;
        }
    }
    QVERIFY(!display.isEmpty());
    xvfb.start("Xvfb", {display, "-screen", "0", "1280x900x24", "-nolisten", "tcp"});
    QVERIFY2(xvfb.waitForStarted(5000), "Xvfb is not installed (scripts/bootstrap installs it)");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QString("/tmp/.X11-unix/X%1").arg(display.mid(1))),
                             10000);
    QVERIFY(QDir().mkpath(LINKPANEL_ARTIFACTS_DIR));
}

void TestEndToEnd::cleanupTestCase()
{
    stopProgram();
    xvfb.terminate();
    xvfb.waitForFinished(5000);
}

void TestEndToEnd::cleanup()
{
    stopProgram();
}

// Starts linkpanel from the build, or the copy `binary` (whose folder is then the program's
// own folder, where password.ini is read).
bool TestEndToEnd::startProgram(const QString &workDir, const QString &binary)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("LINKPANEL_INSTANCE_KEY",
               QString("e2e-%1-%2").arg(QCoreApplication::applicationPid()).arg(workDir));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(workDir);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.setStandardOutputFile(workDir + "/stdout.txt");
    program.start(binary.isEmpty() ? QStringLiteral(LINKPANEL_BIN_DIR "/linkpanel") : binary,
                  QStringList());
    return program.waitForStarted(5000);
}

void TestEndToEnd::stopProgram()
{
    if (program.state() == QProcess::NotRunning)
        return;
    program.terminate();
    if (!program.waitForFinished(5000)) {
        program.kill();
        program.waitForFinished(5000);
    }
}

QString TestEndToEnd::updateLog(const QString &workDir) const
{
    QFile file(workDir + "/VARL_Update.log");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool TestEndToEnd::windowShown(const QString &title) const
{
    QProcess info;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    info.setProcessEnvironment(env);
    info.start("xwininfo", {"-name", title});
    if (!info.waitForFinished(10000) || info.exitCode() != 0)
        return false;
    return QString::fromUtf8(info.readAllStandardOutput()).contains("Map State: IsViewable");
}

// Saves the whole virtual screen; returns the file name, empty on failure.
QString TestEndToEnd::screenshot(const QString &name)
{
    const QString path = QString(LINKPANEL_ARTIFACTS_DIR "/%1.png").arg(name);
    QFile::remove(path);
    QProcess import;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    import.setProcessEnvironment(env);
    import.start("import", {"-window", "root", path});
    if (!import.waitForFinished(20000) || import.exitCode() != 0)
        return QString();
    return path;
}

// The initial read ends with the radio switched on; the progress dialog is gone by then.
bool TestEndToEnd::waitForInitialRead(const RunLogReader &runLog)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000) {
        const QString log = runLog.text();
        const int cfun = log.indexOf("SendAT --> at+cfun=1");
        if (cfun >= 0 && log.indexOf("recv <-- ", cfun) >= 0)
            return true;
        QTest::qWait(100);
    }
    return false;
}

QProcessEnvironment TestEndToEnd::displayEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    return env;
}

// Where the named window is on the screen.
QRect TestEndToEnd::windowGeometry(const QString &title) const
{
    return geometryOf({"-name", title});
}

// The first window whose title matches the pattern (xdotool's search), or an empty string.
QString TestEndToEnd::windowIdMatching(const QString &pattern) const
{
    QProcess search;
    search.setProcessEnvironment(displayEnvironment());
    search.start("xdotool", {"search", "--onlyvisible", "--name", pattern});
    if (!search.waitForFinished(10000) || search.exitCode() != 0)
        return QString();
    return QString::fromUtf8(search.readAllStandardOutput()).split('\n').value(0).trimmed();
}

// Where a window is on the screen; select is xwininfo's choice ("-name" or "-id" and value).
QRect TestEndToEnd::geometryOf(const QStringList &select) const
{
    QProcess info;
    info.setProcessEnvironment(displayEnvironment());
    info.start("xwininfo", select);
    if (!info.waitForFinished(10000))
        return QRect();
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpression x("Absolute upper-left X:\\s+(-?\\d+)");
    const QRegularExpression y("Absolute upper-left Y:\\s+(-?\\d+)");
    const QRegularExpression w("Width:\\s+(\\d+)");
    const QRegularExpression h("Height:\\s+(\\d+)");
    const auto mx = x.match(out);
    const auto my = y.match(out);
    const auto mw = w.match(out);
    const auto mh = h.match(out);
    if (!mx.hasMatch() || !my.hasMatch() || !mw.hasMatch() || !mh.hasMatch())
        return QRect();
    return QRect(mx.captured(1).toInt(), my.captured(1).toInt(), mw.captured(1).toInt(),
                 mh.captured(1).toInt());
}

bool TestEndToEnd::click(const QPoint &at)
{
    QProcess tool;
    tool.setProcessEnvironment(displayEnvironment());
    tool.start("xdotool",
               {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

// The language buttons sit alone at the right end of the title row: the first dark pixel
// from the left in that stretch is the ring of the "English" button.
static QPoint englishButtonIn(const QImage &screen, const QRect &window)
{
    for (int x = window.right() - 320; x < window.right(); ++x) {
        for (int y = window.top() + 8; y < window.top() + 45; ++y) {
            if (qGray(screen.pixel(x, y)) < 110)
                return QPoint(x + 6, y + 6);
        }
    }
    return QPoint(-1, -1);
}

// A screenshot that shows a real window: many colours, not a blank screen.
static int colourCount(const QString &path)
{
    QImage image(path);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

void TestEndToEnd::japaneseStartArrivalAndRemoval()
{
    SimulatorProcess sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    QTemporaryDir work;
    for (const char *file : {"English.qm", "Japanese.qm"})
        QVERIFY(QFile::copy(QString(LINKPANEL_BIN_DIR "/") + file, work.filePath(file)));

    const RunLogReader runLog = RunLogReader::inWorkDir(work.path());

    QVERIFY(startProgram(work.path()));
    QVERIFY2(waitForInitialRead(runLog), qPrintable(runLog.text()));
    QVERIFY(runLog.text().contains("VARL start Init"));
    QTRY_VERIFY_WITH_TIMEOUT(windowShown("KTR-70HB Link Panel"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!windowShown("お待ちください..."), 10000);
    const QString japanese = screenshot("linkpanel-ja");
    QVERIFY(!japanese.isEmpty());
    QVERIFY2(colourCount(japanese) > 20, qPrintable(japanese));

    // The user switches to English.
    const QImage before(japanese);
    const QRect window = windowGeometry("KTR-70HB Link Panel");
    QVERIFY(window.isValid());
    const QPoint english = englishButtonIn(before, window);
    QVERIFY2(english.x() >= 0, "no language button found in the title row");
    QVERIFY(click(english));
    // The page buttons' captions change; compare the button column with the Japanese shot.
    const QRect buttons(window.topLeft() + QPoint(10, 45), QSize(110, 230));
    QString englishShot;
    QTRY_VERIFY_WITH_TIMEOUT(
        (englishShot = screenshot("linkpanel-en"),
         !englishShot.isEmpty() && QImage(englishShot).copy(buttons) != before.copy(buttons)),
        10000);

    // Removal: the heartbeat notices within about a second and closes the port.
    QVERIFY(sim.control("unplug").startsWith("ok"));
    // Either the heartbeat's port check closes the port, or a page's exchange finds it gone.
    QTRY_VERIFY_WITH_TIMEOUT(
        runLog.text().contains("close com") || runLog.text().contains("sendAT fail"), 5000);
    // Every tick without the device looks for the installer volume first ("Volume Num:" in
    // the update log): two more such ticks mean the pages have been cleared and repainted.
    const int ticks = updateLog(work.path()).count("Volume Num:");
    QTRY_VERIFY_WITH_TIMEOUT(updateLog(work.path()).count("Volume Num:") >= ticks + 2, 10000);
    const QString removed = screenshot("linkpanel-ja-unplugged");
    QVERIFY(!removed.isEmpty());

    // Arrival again: a second initial read after the grace.
    QVERIFY(sim.control("plug").startsWith("ok"));
    QTRY_VERIFY_WITH_TIMEOUT(runLog.text().count("VARL start Init") == 2, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(runLog.text().count("SendAT --> at+cfun=1") == 2, 30000);
    QVERIFY(program.state() == QProcess::Running);
    stopProgram();
}

// A device whose lock is on, with the retry limit recorded in password.ini: the program warns,
// then quits with exit code 0 and sends nothing after the lock query (the radio is not
// switched on). The warning is closed with the Return key, as a user would.
void TestEndToEnd::retryLimitQuitsWithCodeZero()
{
    SimulatorProcess sim;
    // The SIM waits for its PIN as well: the SIM check would ask the device's auto entry.
    QVERIFY2(sim.start({{"mePin.enabled", true}, {"sim1.pinEnabled", true}}),
             qPrintable(sim.errorString()));
    QTemporaryDir app;
    QTemporaryDir work;
    const QString binary = app.filePath("linkpanel");
    QVERIFY(QFile::copy(QStringLiteral(LINKPANEL_BIN_DIR "/linkpanel"), binary));
    QFile ini(app.filePath("password.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Security]\nLimitTimes=true\nPassWord=480912\nisAutoEntryMePinStat=true\n");
    ini.close();

    const RunLogReader runLog = RunLogReader::inWorkDir(work.path());
    QVERIFY(startProgram(work.path(), binary));
    // The start-up check asks the lock state twice (state, then attempts) before it decides.
    QTRY_VERIFY_WITH_TIMEOUT(runLog.text().count("SendAT --> AT^DEVLOCK=1") >= 2, 60000);
    QTest::qWait(1500);
    QElapsedTimer pressing;
    pressing.start();
    while (program.state() != QProcess::NotRunning && pressing.elapsed() < 20000) {
        QProcess key;
        key.setProcessEnvironment(displayEnvironment());
        key.start("xdotool", {"key", "Return"});
        key.waitForFinished(5000);
        program.waitForFinished(1000);
    }
    QCOMPARE(program.state(), QProcess::NotRunning);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    // The initial read stopped at the check: no radio switch-on, no unlock, no SIM check's
    // auto-entry query.
    const QStringList received = sim.received();
    QVERIFY(received.contains("AT^DEVLOCK=1"));
    QVERIFY(!received.contains("at+cfun=1"));
    QVERIFY(!received.contains("at+mgop=autocpin"));
    // The stored code was not entered, nor written anywhere.
    for (const QString &command : received)
        QVERIFY2(!command.contains("480912"), qPrintable(command));
    QVERIFY(!runLog.text().contains("480912"));
    QVERIFY(!updateLog(work.path()).contains("480912"));
}

// The page buttons, top to bottom. Their left borders make the first long dark column from
// the window's left edge; just inside it (left of any caption) every button is a light face
// between two grey border lines, on the lighter window background.
static QVector<QRect> pageButtonsIn(const QImage &screen, const QRect &window)
{
    int edge = -1;
    for (int column = window.left(); column < window.left() + 80 && edge < 0; ++column) {
        int dark = 0;
        for (int y = window.top(); y < window.bottom(); ++y)
            dark += qGray(screen.pixel(column, y)) < 200 ? 1 : 0;
        if (dark > 150)
            edge = column;
    }
    if (edge < 0)
        return {};
    const int x = edge + 4;
    QVector<int> borders;
    for (int y = window.top() + 2; y < window.bottom() - 2; ++y) {
        if (qGray(screen.pixel(x, y)) < 200 && (borders.isEmpty() || borders.last() != y - 1))
            borders.append(y);
        else if (qGray(screen.pixel(x, y)) < 200)
            borders.last() = y;
    }
    QVector<QRect> buttons;
    for (int i = 0; i + 1 < borders.size(); ++i) {
        const int top = borders[i];
        const int bottom = borders[i + 1];
        if (bottom - top < 25 || bottom - top > 80)
            continue;
        bool face = true;
        for (int y = top + 2; y < bottom - 1 && face; ++y)
            face = qGray(screen.pixel(x, y)) > 205;
        if (face) {
            buttons.append(QRect(QPoint(x, top), QPoint(x + 40, bottom)));
            ++i;
        }
    }
    return buttons;
}

// The window alone, as the manual shows it, with a thin frame that sets it off the page.
static bool saveWindow(const QString &screenPath, const QRect &window, const QString &name)
{
    QDir().mkpath(LINKPANEL_MANUAL_SCREENS_DIR);
    QImage picture = QImage(screenPath).copy(window).convertToFormat(QImage::Format_RGB32);
    QPainter frame(&picture);
    frame.setPen(QColor(150, 150, 150));
    frame.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    frame.end();
    return picture.save(QString(LINKPANEL_MANUAL_SCREENS_DIR "/%1.png").arg(name));
}

// Every page in both languages, and the window without the device, saved as pictures of the
// window for the user manual (scripts/manual-screenshots copies them into docs/manual/images).
void TestEndToEnd::manualScreenshots()
{
#ifdef LINKPANEL_SANITIZED_BUILD
    QSKIP("the manual's pictures are taken by the plain build, not under the sanitizers");
#endif
    SimulatorProcess sim;
    // Two SIMs, so that the strip and the SIM management show the usual dual-SIM set-up.
    QVERIFY2(sim.start({{"sim2.present", true}}), qPrintable(sim.errorString()));
    QTemporaryDir work;
    for (const char *file : {"English.qm", "Japanese.qm"})
        QVERIFY(QFile::copy(QString(LINKPANEL_BIN_DIR "/") + file, work.filePath(file)));
    const RunLogReader runLog = RunLogReader::inWorkDir(work.path());
    QVERIFY(startProgram(work.path()));
    QVERIFY2(waitForInitialRead(runLog), qPrintable(runLog.text()));
    QTRY_VERIFY_WITH_TIMEOUT(windowShown("KTR-70HB Link Panel"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!windowShown("お待ちください..."), 10000);
    const QRect window = windowGeometry("KTR-70HB Link Panel");
    QVERIFY(window.isValid());

    const QString first = screenshot("manual-start");
    QVERIFY(!first.isEmpty());
    const QVector<QRect> buttons = pageButtonsIn(QImage(first), window);
    // Home, Security, Network, System, Help and Close.
    QVERIFY2(buttons.size() >= 6, qPrintable(QString::number(buttons.size())));
    // The page area: right of the buttons, above the status strip.
    const QRect pageArea(QPoint(buttons[0].right() + 100, window.top() + 50),
                         QPoint(window.right() - 10, buttons.last().top()));

    const QStringList pages = {"home", "security", "network", "system"};
    int arrivals = 1;
    for (const QString &language : {QString("ja"), QString("en")}) {
        if (language == "en") {
            const QPoint english = englishButtonIn(QImage(first), window);
            QVERIFY2(english.x() >= 0, "no language button found in the title row");
            QVERIFY(click(english));
        }
        QImage shown;
        QVector<QImage> pageImages;
        for (int index = 0; index < pages.size(); ++index) {
            QVERIFY(click(buttons[index].center()));
            // Wait for the page to change (Home is shown at first), then for it to settle.
            QString shot;
            QTRY_VERIFY_WITH_TIMEOUT(
                (shot = screenshot("manual-page"),
                 !shot.isEmpty()
                     && (shown.isNull() || index == 0
                         || QImage(shot).copy(pageArea) != shown.copy(pageArea))),
                10000);
            // The Home page reads the firmware version and the mode again on its first poll,
            // 3 s after it is shown or the language changed.
            QTest::qWait(index == 0 ? 4000 : 1500);
            shot = screenshot("manual-page");
            QVERIFY(!shot.isEmpty());
            shown = QImage(shot);
            for (const QImage &other : pageImages)
                QVERIFY2(other.copy(pageArea) != shown.copy(pageArea),
                         qPrintable(pages[index] + " looks like another page"));
            pageImages.append(shown);
            QVERIFY2(colourCount(shot) > 20, qPrintable(shot));
            QVERIFY(saveWindow(shot, window, pages[index] + "-" + language));
        }
        QVERIFY(click(buttons[0].center()));

        // Without the device: the pages are cleared and the information line says so. Every
        // tick without the device looks for the installer volume first ("Volume Num:").
        QVERIFY(sim.control("unplug").startsWith("ok"));
        const int ticks = updateLog(work.path()).count("Volume Num:");
        QTRY_VERIFY_WITH_TIMEOUT(updateLog(work.path()).count("Volume Num:") >= ticks + 3, 15000);
        const QString removed = screenshot("manual-nodevice");
        QVERIFY(!removed.isEmpty());
        QVERIFY(QImage(removed).copy(pageArea) != pageImages.first().copy(pageArea));
        QVERIFY(saveWindow(removed, window, "nodevice-" + language));
        QVERIFY(sim.control("plug").startsWith("ok"));
        ++arrivals;
        QTRY_VERIFY_WITH_TIMEOUT(runLog.text().count("SendAT --> at+cfun=1") == arrivals, 40000);
        QTRY_VERIFY_WITH_TIMEOUT(
            !windowShown("お待ちください...") && !windowShown("Please wait..."), 10000);
    }
    stopProgram();
}

// The start-up code dialog of a device whose lock is on, in both languages, for the manual:
// the device arrives after the language was chosen, so the dialog opens in that language.
void TestEndToEnd::manualPinDialog()
{
#ifdef LINKPANEL_SANITIZED_BUILD
    QSKIP("the manual's pictures are taken by the plain build, not under the sanitizers");
#endif
    for (const QString &language : {QString("ja"), QString("en")}) {
        SimulatorProcess sim;
        QVERIFY2(sim.start({{"mePin.enabled", true}}), qPrintable(sim.errorString()));
        QVERIFY(sim.control("unplug").startsWith("ok"));
        // A copy of the program in a folder of its own: no password.ini enters the code.
        QTemporaryDir app;
        QTemporaryDir work;
        const QString binary = app.filePath("linkpanel");
        QVERIFY(QFile::copy(QStringLiteral(LINKPANEL_BIN_DIR "/linkpanel"), binary));
        QVERIFY(QFile::setPermissions(binary, QFile::permissions(binary) | QFile::ExeUser));
        for (const char *file : {"English.qm", "Japanese.qm"})
            QVERIFY(QFile::copy(QString(LINKPANEL_BIN_DIR "/") + file, work.filePath(file)));
        const RunLogReader runLog = RunLogReader::inWorkDir(work.path());
        QVERIFY(startProgram(work.path(), binary));
        // Generous: on a busy machine the first window of a fresh copy can take a while.
        QTRY_VERIFY_WITH_TIMEOUT(windowShown("KTR-70HB Link Panel"), 30000);
        const QRect window = windowGeometry("KTR-70HB Link Panel");
        QVERIFY(window.isValid());
        if (language == "en") {
            QTest::qWait(1000);
            const QString shot = screenshot("manual-pin-start");
            QVERIFY(!shot.isEmpty());
            const QPoint english = englishButtonIn(QImage(shot), window);
            QVERIFY2(english.x() >= 0, "no language button found in the title row");
            QVERIFY(click(english));
            QTest::qWait(1000);
        }
        QVERIFY(sim.control("plug").startsWith("ok"));
        // After the grace and the initial read the lock query finds the device waiting.
        QString dialog;
        QTRY_VERIFY_WITH_TIMEOUT(!(dialog = windowIdMatching("^PIN")).isEmpty(), 40000);
        QVERIFY(runLog.text().contains("SendAT --> AT^DEVLOCK=1"));
        QTest::qWait(1000);
        const QRect area = geometryOf({"-id", dialog});
        QVERIFY(area.isValid() && area.width() < window.width());
        const QString shot = screenshot("manual-pin");
        QVERIFY(!shot.isEmpty());
        QVERIFY2(colourCount(shot) > 20, qPrintable(shot));
        QVERIFY(saveWindow(shot, area, "pindialog-" + language));
        stopProgram();
    }
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
