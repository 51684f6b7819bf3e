// The whole program started as a user starts it, on a virtual X display, against the
// simulated device. Screenshots are kept as test artefacts.
#include "tests/support/runlogreader.h"
#include "tests/support/simulator.h"

#include <QDeadlineTimer>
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
    bool waitForWindow(const QString &title, int timeoutMs, QString *why);
    QString programEnded() const;
    QString screenshot(const QString &name);
    QString settledScreenshot(const QString &name, const QRect &area, int timeoutMs);
    bool waitForInitialRead(const RunLogReader &runLog);
    QRect windowGeometry(const QString &title) const;
    QRect geometryOf(const QStringList &select) const;
    QString windowIdMatching(const QString &pattern) const;
    bool click(const QPoint &at);
    QProcessEnvironment displayEnvironment() const;

    QProcess xvfb;
    QProcess program;
    QString programWorkDir;
    QString display;
};

// The virtual display. Xvfb picks a free display number itself and writes it once it accepts
// connections (-displayfd). -noreset: by default the server resets whenever its last client
// leaves (it reloads its fonts and compiles its keymap again), and a client that connects
// during a reset is turned away. Between the cases no program is connected, so every look for
// a window (one xwininfo, one client) made a reset; on a busy machine the resets followed one
// another and the program that was just started found no display and ended at once
// ("could not connect to display"). The server lives in a shell that ends it when this test's
// end of the pipe closes, so a test that is killed or aborts leaves no server behind.
void TestEndToEnd::initTestCase()
{
    xvfb.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    xvfb.start("sh", {"-c",
                      "command -v Xvfb >/dev/null || exit 127\n"
                      "Xvfb \"$@\" </dev/null &\n"
                      "cat >/dev/null\n"
                      "kill $!\n"
                      "wait",
                      "xvfb", "-displayfd", "1", "-noreset", "-screen", "0", "1280x900x24",
                      "-nolisten", "tcp"});
    QVERIFY(xvfb.waitForStarted(10000));
    QDeadlineTimer deadline(30000);
    while (!xvfb.canReadLine() && xvfb.state() == QProcess::Running && !deadline.hasExpired())
        xvfb.waitForReadyRead(100);
    QVERIFY2(xvfb.state() == QProcess::Running || xvfb.exitCode() != 127,
             "Xvfb is not installed (scripts/bootstrap installs it)");
    QVERIFY2(xvfb.canReadLine(), "Xvfb gave no display number within 30 s");
    bool number = false;
    display = ":" + QString::number(xvfb.readLine().trimmed().toInt(&number));
    QVERIFY(number);
    QVERIFY(QDir().mkpath(LINKPANEL_ARTIFACTS_DIR));
}

void TestEndToEnd::cleanupTestCase()
{
    stopProgram();
    xvfb.closeWriteChannel();
    if (!xvfb.waitForFinished(10000)) {
        xvfb.kill();
        xvfb.waitForFinished(5000);
    }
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
    programWorkDir = workDir;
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

// Why the program is no longer there (its exit and the end of its output), or an empty
// string while it runs.
QString TestEndToEnd::programEnded() const
{
    if (program.state() != QProcess::NotRunning)
        return QString();
    QFile output(programWorkDir + "/stdout.txt");
    QString tail;
    if (output.open(QIODevice::ReadOnly))
        tail = QString::fromLocal8Bit(output.readAll().right(2000));
    return QString("the program ended (%1, exit code %2) before its window was shown; its "
                   "output:\n%3")
        .arg(program.exitStatus() == QProcess::NormalExit ? "normal exit" : "crashed")
        .arg(program.exitCode())
        .arg(tail);
}

// Waits until the window with this title is on the screen, `timeoutMs` of wall time however
// long each look takes. A program that ended fails the wait at once, with its output.
bool TestEndToEnd::waitForWindow(const QString &title, int timeoutMs, QString *why)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (windowShown(title))
            return true;
        *why = programEnded();
        if (!why->isEmpty())
            return false;
        if (deadline.hasExpired()) {
            *why = QString("no window \"%1\" within %2 s").arg(title).arg(timeoutMs / 1000);
            return false;
        }
        QTest::qWait(100);
    }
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

// A screenshot taken once `area` of the screen stays the same between two looks, that is once
// the window has finished drawing what it just received; an empty string when it still changed
// after `timeoutMs`.
QString TestEndToEnd::settledScreenshot(const QString &name, const QRect &area, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QImage last;
    for (;;) {
        const QString shot = screenshot(name);
        if (!shot.isEmpty()) {
            const QImage now = QImage(shot).copy(area);
            if (!last.isNull() && now == last)
                return shot;
            last = now;
        }
        if (deadline.hasExpired())
            return QString();
        QTest::qWait(200);
    }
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
    QString why;
    QVERIFY2(waitForWindow("KTR-70HB Link Panel", 10000, &why), qPrintable(why));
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
    // The warning is a message box titled " ": the key goes to it once it is on the screen.
    QTRY_VERIFY_WITH_TIMEOUT(!windowIdMatching("^ $").isEmpty(), 20000);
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

// True once the Home page's first poll after run-log message `mark` has been answered: the
// tick that reads the firmware version ("ati") ends with the connection state.
static bool homePolledSince(const RunLogReader &runLog, int mark)
{
    const QStringList messages = runLog.messages().mid(qMax(0, mark));
    const int version = messages.indexOf("SendAT --> ati");
    const int state = version < 0 ? -1 : messages.indexOf("SendAT --> AT+MGOP=connstat", version);
    for (int i = state + 1; state >= 0 && i < messages.size(); ++i) {
        if (messages[i].startsWith("recv <-- "))
            return true;
    }
    return false;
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
    QString why;
    QVERIFY2(waitForWindow("KTR-70HB Link Panel", 10000, &why), qPrintable(why));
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
        // The Home page shows the firmware version and the mode after its first poll, 3 s
        // after the initial read or after the language changed.
        int pollMark = runLog.messages().lastIndexOf("SendAT --> at+cfun=1");
        if (language == "en") {
            const QPoint english = englishButtonIn(QImage(first), window);
            QVERIFY2(english.x() >= 0, "no language button found in the title row");
            pollMark = runLog.messages().size();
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
            if (index == 0)
                QTRY_VERIFY_WITH_TIMEOUT(homePolledSince(runLog, pollMark), 20000);
            shot = settledScreenshot("manual-page", window, 20000);
            QVERIFY2(!shot.isEmpty(), "the window kept changing");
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
        QString why;
        QVERIFY2(waitForWindow("KTR-70HB Link Panel", 30000, &why), qPrintable(why));
        const QRect window = windowGeometry("KTR-70HB Link Panel");
        QVERIFY(window.isValid());
        if (language == "en") {
            const QString shot = settledScreenshot("manual-pin-start", window, 20000);
            QVERIFY2(!shot.isEmpty(), "the window kept changing");
            const QImage before(shot);
            const QPoint english = englishButtonIn(before, window);
            QVERIFY2(english.x() >= 0, "no language button found in the title row");
            QVERIFY(click(english));
            // The page buttons' captions change once the window has switched.
            const QRect buttons(window.topLeft() + QPoint(10, 45), QSize(110, 230));
            QString after;
            QTRY_VERIFY_WITH_TIMEOUT(
                (after = screenshot("manual-pin-start"),
                 !after.isEmpty() && QImage(after).copy(buttons) != before.copy(buttons)),
                10000);
        }
        QVERIFY(sim.control("plug").startsWith("ok"));
        // After the grace and the initial read the lock query finds the device waiting.
        QString dialog;
        QTRY_VERIFY_WITH_TIMEOUT(!(dialog = windowIdMatching("^PIN")).isEmpty(), 40000);
        QVERIFY(runLog.text().contains("SendAT --> AT^DEVLOCK=1"));
        const QRect area = geometryOf({"-id", dialog});
        QVERIFY(area.isValid() && area.width() < window.width());
        const QString shot = settledScreenshot("manual-pin", area, 20000);
        QVERIFY2(!shot.isEmpty(), "the dialog kept changing");
        QVERIFY2(colourCount(shot) > 20, qPrintable(shot));
        QVERIFY(saveWindow(shot, area, "pindialog-" + language));
        stopProgram();
    }
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
