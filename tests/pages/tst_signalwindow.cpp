// The Signal window on a host of its own: why it is empty (no device, no service), the latest
// values with their quality word, the CSV export of the span shown through the prompt seam (and
// a file that cannot be written), both languages, and its screenshots over a simulated hour.
#include "device/signalcsv.h"
#include "pages/common/programsettings.h"
#include "pages/common/signalhistory.h"
#include "pages/signal/signalwindow.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/simulator.h"
#include "tests/support/testenv.h"
#include "tests/support/testhost.h"
#include "widgets/statusstrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTranslator>
#include <QtMath>
#include <QtTest>
#include <qwt_date.h>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>

using namespace Answers;

namespace {

// An hour of readings every 5 s ending now: LTE, 20 minutes of NR5G NSA, 3 minutes without
// service, LTE again; the values swing as an antenna being turned.
void fillHour(SignalHistory &history)
{
    // Every timestamp is taken relative to this single instant, so the newest reading falls
    // exactly on now. The loop counts i down from 720 to 0, giving 721 readings oldest first: i =
    // 720 is 3600 s ago and i = 0 is now.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int i = 720; i >= 0; --i) {
        // The minute is counted from the start of the hour. For example, i = 720 gives minute 0, i
        // = 480 gives minute 20 (NR5G NSA starts), i = 240 gives 40 (no service) and i = 0 gives
        // 60.
        const int minute = (720 - i) / 12;
        SignalReading r;
        // Minutes 0–19 are LTE, 20–39 are NR5G NSA, 40–42 have no service, and 43–60 are LTE
        // again.
        r.values.mode = minute < 20   ? RadioMode::Lte
                        : minute < 40 ? RadioMode::Nr5gNsa
                        : minute < 43 ? RadioMode::NoService
                                      : RadioMode::Lte;
        // The swing stays in [-1, 1]. Its period is 2π·40 ≈ 251 samples, about 21 minutes at 5 s
        // each, so the hour holds roughly three turns of the antenna.
        const double swing = qSin(i / 40.0);
        // A no-service reading keeps every value unset and its default level; only readings with
        // service get LTE values.
        if (r.values.mode != RadioMode::NoService) {
            // RSSI runs from -68 to -56 dBm and RSRP from -102 to -82 dBm.
            r.values.lteRssiDbm = std::round(-62 + 6 * swing);
            r.values.lteRsrpDbm = std::round(-92 + 10 * swing);
            // Doubling, rounding and halving gives half-dB steps. For example, with swing 0.5:
            // 2·(-11 + 1.5) = -19, and -19 / 2 = -9.5 dB.
            r.values.lteRsrqDb = std::round(2 * (-11 + 3 * swing)) / 2;
            r.values.lteSinrDb = std::round(2 * (8 + 6 * swing)) / 2;
            // The level follows RSRP: above -92 gives 5, above -107 gives 4, otherwise 3.
            r.level = *r.values.lteRsrpDbm > -92 ? 5 : *r.values.lteRsrpDbm > -107 ? 4 : 3;
        }
        if (r.values.mode == RadioMode::Nr5gNsa) {
            // The NR values use a cosine with a shorter period (i / 30), so they do not move in
            // step with the LTE values.
            r.values.nrRsrpDbm = std::round(-88 + 8 * qCos(i / 30.0));
            r.values.nrRsrqDb = std::round(2 * (-12 + 2 * swing)) / 2;
            r.values.nrSinrDb = std::round(2 * (14 + 5 * qCos(i / 30.0))) / 2;
        }
        // Each reading is timestamped 5·i seconds before now and carries the same operator name.
        history.add(now.addSecs(-5 * i), r, QStringLiteral("Mobile JP"));
    }
}

// Builds an LTE reading with fixed SINR 9.5 dB and RSRQ -10 dB, so only the RSRP and level change
// between cases. The text checks in latestValues and cursorReadout rely on this.
SignalReading lteReading(double rsrp, int level)
{
    SignalReading r;
    r.values.mode = RadioMode::Lte;
    r.level = level;
    r.values.lteRsrpDbm = rsrp;
    r.values.lteSinrDb = 9.5;
    r.values.lteRsrqDb = -10;
    return r;
}

} // namespace

// Each slot builds its own host, optional simulator and window, and cleanup tears them down. No
// state carries from one slot to the next except the loaded translator, which cleanup uninstalls.
class TestSignalWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void emptyReasons();
    void latestValues_data();
    void latestValues();
    void exportSpan();
    void exportRefused();
    void japaneseAndScreenshots();
    void stripPictureOpens();
    void liveMode();
    void liveStopsOnUnplug();
    void cursorReadout();
    void keepOnDiskSetting();

private:
    // Looks up a label by object name and dereferences it directly, so the named label must exist
    // in the window.
    QString text(const char *label) const
    {
        return window->findChild<QLabel *>(QLatin1String(label))->text();
    }
    // Starts a simulator and opens the host's command port on it. The host must already exist.
    bool startDevice();

    TestEnvironment env;
    // Owned here and reset in cleanup; the window is built on *host, so it must go before the
    // host.
    std::unique_ptr<SimulatorProcess> sim;
    std::unique_ptr<TestHost> host;
    std::unique_ptr<SignalWindow> window;
    // Loaded once in initTestCase; it is installed only inside japaneseAndScreenshots.
    QTranslator japanese;
};

void TestSignalWindow::initTestCase()
{
    QVERIFY(env.isValid());
    // Loading only reads the .qm file; the application shows English until the translator is
    // installed.
    QVERIFY(japanese.load(QStringLiteral(LINKPANEL_BIN_DIR "/Japanese.qm")));
}

void TestSignalWindow::cleanup()
{
    // The window goes first because it holds a reference to the host. The simulator goes last,
    // after the host has stopped using the port.
    window.reset();
    host.reset();
    sim.reset();
    // Removing the translator keeps later slots in English even if japaneseAndScreenshots failed
    // halfway.
    qApp->removeTranslator(&japanese);
}

bool TestSignalWindow::startDevice()
{
    sim = std::make_unique<SimulatorProcess>();
    if (!sim->start())
        return false;
    return host->command.OpenComm();
}

void TestSignalWindow::emptyReasons()
{
    // The host has no simulator yet, so the window's first reason is the missing device, even
    // though an hour of history is present.
    host = std::make_unique<TestHost>();
    fillHour(host->history);
    window = std::make_unique<SignalWindow>(*host);
    window->show();
    QVERIFY(text("emptyText").contains("No device is connected"));

    QVERIFY(startDevice());
    // With a device but an empty history, the reason changes to the missing reading once refresh
    // runs.
    host->history.clear();
    window->refresh();
    QVERIFY2(text("emptyText").contains("No signal reading"), qPrintable(text("emptyText")));
    // A default-constructed reading counts as no service. The empty text stays, and the
    // latest-values line says "No service".
    host->history.add(QDateTime::currentDateTimeUtc(), SignalReading(), QString());
    QVERIFY2(text("emptyText").contains("no service"), qPrintable(text("emptyText")));
    QCOMPARE(text("latestValues"), QStringLiteral("No service"));
    QVERIFY(window->findChild<QLabel *>("emptyText")->isVisible());
    // A reading joins: the plots show.
    host->history.add(QDateTime::currentDateTimeUtc(), lteReading(-85, 5), QString());
    QVERIFY(!window->findChild<QLabel *>("emptyText")->isVisible());
}

void TestSignalWindow::latestValues_data()
{
    // Each row gives an RSRP, a level and the quality word expected. Levels 2 and 1 both expect
    // "Poor".
    QTest::addColumn<double>("rsrp");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("word");
    QTest::newRow("5") << -85.0 << 5 << "Excellent";
    QTest::newRow("4") << -100.0 << 4 << "Good";
    QTest::newRow("3") << -110.0 << 3 << "Fair";
    QTest::newRow("2") << -115.0 << 2 << "Poor";
    QTest::newRow("1") << -130.0 << 1 << "Poor";
}

void TestSignalWindow::latestValues()
{
    QFETCH(double, rsrp);
    QFETCH(int, level);
    QFETCH(QString, word);
    host = std::make_unique<TestHost>();
    QVERIFY(startDevice());
    window = std::make_unique<SignalWindow>(*host);
    window->show();
    host->history.add(QDateTime::currentDateTimeUtc(), lteReading(rsrp, level), QString());
    QCOMPARE(text("latestValues"),
             QStringLiteral("RSRP %1 dBm   SINR 9.5 dB   RSRQ -10 dB").arg(rsrp));
    QCOMPARE(text("qualityWord"), word);
}

void TestSignalWindow::exportSpan()
{
    // The prompt answers the save dialog from fileAnswers and records every message box in shown.
    ScriptedPrompt prompt;
    host = std::make_unique<TestHost>();
    QVERIFY(startDevice());
    fillHour(host->history);
    window = std::make_unique<SignalWindow>(*host);
    // Span index 0 is five minutes wide, so only the last 300 s of the hour go into the file.
    window->setSpanIndex(0); // 5 minutes
    const QString path = env.path("signal.csv");
    prompt.fileAnswers << path;
    // The instant is taken before the export, so the window's own "now" is at or after it. The
    // comparison span below starts 300 s before this instant.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    QVERIFY(window->exportCsv());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // The span shown: the readings of the last five minutes (61 at 5 s, the newest included).
    const QVector<SignalSample> span =
        host->history.samples(before.addSecs(-300), QDateTime::currentDateTimeUtc());
    QCOMPARE(written, SignalCsv::document(span));
    // 300 s at one reading every 5 s is 60 steps, so 61 readings with both ends included. It is 60
    // when the oldest one falls just outside the window.
    QVERIFY(span.size() >= 60 && span.size() <= 61);
    // A successful export shows no message box.
    QCOMPARE(prompt.shown.size(), 0);
    // Cancelled: nothing written.
    QVERIFY(!window->exportCsv());
}

void TestSignalWindow::exportRefused()
{
    ScriptedPrompt prompt;
    host = std::make_unique<TestHost>();
    fillHour(host->history);
    window = std::make_unique<SignalWindow>(*host);
    // The folder does not exist, so opening the file fails. Exactly one message box reports it.
    prompt.fileAnswers << env.path("no-such-folder/signal.csv");
    QVERIFY(!window->exportCsv());
    QCOMPARE(prompt.shown.size(), 1);
    QVERIFY2(prompt.shown.first().text.contains("could not be written"),
             qPrintable(prompt.shown.first().text));
}

void TestSignalWindow::japaneseAndScreenshots()
{
    host = std::make_unique<TestHost>();
    QVERIFY(startDevice());
    fillHour(host->history);
    window = std::make_unique<SignalWindow>(*host);
    window->show();
    QVERIFY(QDir().mkpath(LINKPANEL_ARTIFACTS_DIR));
    QCOMPARE(window->windowTitle(), QStringLiteral("Signal"));
    // The first screenshot shows the whole hour in English at the default span. The artifact
    // folder must exist first.
    QVERIFY(window->grab().save(LINKPANEL_ARTIFACTS_DIR "/signal-window.png"));
    // Live mode over the last five minutes, the mouse on the newest readings.
    QTest::mouseClick(window->findChild<QPushButton *>("liveButton"), Qt::LeftButton);
    // At least three queries show that live polling has started before the span is narrowed.
    QVERIFY(sim->waitForReceived("AT^HCSQ?", 5000, 3));
    window->setSpanIndex(0);
    // The first plot in the window is the one the cursor is moved over.
    auto *plot = window->findChildren<QwtPlot *>().first();
    // The bottom axis maps a date, converted with QwtDate, to a pixel on the canvas. The point 4
    // px left of "now" lands on the newest readings and stays inside the canvas.
    const int x =
        int(plot->transform(QwtPlot::xBottom, QwtDate::toDouble(QDateTime::currentDateTimeUtc())));
    QTest::mouseMove(
        window->windowHandle(),
        plot->canvas()->mapTo(window.get(), QPoint(x - 4, plot->canvas()->height() / 2)));
    // The readout updates from mouse events, so QTRY waits for them to be delivered.
    QTRY_VERIFY(!text("cursorReadout").isEmpty());
    QVERIFY(window->grab().save(LINKPANEL_ARTIFACTS_DIR "/signal-window-live.png"));
    QTest::mouseClick(window->findChild<QPushButton *>("liveButton"), Qt::LeftButton);
    // A second click on the button turns live mode off.
    QVERIFY(!window->isLive());
    window->setSpanIndex(1);
    // Moving the mouse to the top-left corner of the window, off the canvas, must clear the
    // readout.
    QTest::mouseMove(window->windowHandle(), QPoint(2, 2));
    QTRY_VERIFY(text("cursorReadout").isEmpty());
    // The language switch reaches the open window (Qt posts it to every window).
    qApp->installTranslator(&japanese);
    QTRY_COMPARE(window->windowTitle(), QStringLiteral("電波"));
    // The span combo's item 1 no longer reads "1 hour", which shows the translator reached the
    // combo and not just the title.
    QVERIFY(window->findChild<QComboBox *>("spanCombo")->itemText(1) != "1 hour");
    QVERIFY(window->grab().save(LINKPANEL_ARTIFACTS_DIR "/signal-window-ja.png"));
    window->setSpanIndex(0);
    QTest::mouseClick(window->findChild<QPushButton *>("liveButton"), Qt::LeftButton);
    // The count is taken before waiting, so asked + 2 needs two new queries made while the window
    // is in Japanese.
    const int asked = sim->received().count("AT^HCSQ?");
    QVERIFY(sim->waitForReceived("AT^HCSQ?", 5000, asked + 2));
    QVERIFY(window->grab().save(LINKPANEL_ARTIFACTS_DIR "/signal-window-live-ja.png"));
    QTest::mouseClick(window->findChild<QPushButton *>("liveButton"), Qt::LeftButton);
    window->setSpanIndex(1);
    qApp->removeTranslator(&japanese);
    // Uninstalling the translator switches the open window back to English.
    QTRY_COMPARE(window->windowTitle(), QStringLiteral("Signal"));
}

// A left click on the strip's signal picture asks for the window (the main window opens it).
void TestSignalWindow::stripPictureOpens()
{
    StatusStrip strip;
    strip.show();
    QSignalSpy clicked(&strip, &StatusStrip::signalPictureClicked);
    // A right click must not emit the signal; only a left click on the level picture does. A left
    // click on the operator name must leave the count at 1.
    QTest::mouseClick(strip.levelLabel(), Qt::RightButton);
    QCOMPARE(clicked.count(), 0);
    QTest::mouseClick(strip.levelLabel(), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QTest::mouseClick(strip.operatorNameLabel(), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

// Live mode asks AT^HCSQ? once a second only while it is on and the window open; each reading
// joins the history as the device answered it.
void TestSignalWindow::liveMode()
{
    host = std::make_unique<TestHost>();
    sim = std::make_unique<SimulatorProcess>();
    // The simulator reports raw values of 70 for RSRP and 80 for SINR. The readings below expect
    // 70 − 141 = -71 dBm and 80 / 2 − 23.5 = 16.5 dB.
    QVERIFY(sim->start({{"signal.rsrp", 70}, {"signal.sinr", 80}}));
    QVERIFY(host->command.OpenComm());
    window = std::make_unique<SignalWindow>(*host);
    auto *live = window->findChild<QPushButton *>("liveButton");
    // Hidden, the button does not turn it on.
    live->setChecked(true);
    QVERIFY(!window->isLive());
    // The check is undone as well, so the button never shows "on" while the window is hidden.
    QVERIFY(!live->isChecked());
    window->show();
    QVERIFY(!window->isLive());
    // Showing the window alone does not start polling; no query has reached the device.
    QVERIFY(!sim->received().contains("AT^HCSQ?"));

    QTest::mouseClick(live, Qt::LeftButton);
    QVERIFY(window->isLive());
    QVERIFY(sim->waitForReceived("AT^HCSQ?", 5000, 3));
    QTRY_VERIFY(host->history.size() >= 3);
    // The history was empty before live mode, so every reading in the last minute came from the
    // device.
    for (const SignalSample &s : host->history.samples(QDateTime::currentDateTimeUtc().addSecs(-60),
                                                       QDateTime::currentDateTimeUtc())) {
        QCOMPARE(s.reading.values.mode, RadioMode::Lte);
        QCOMPARE(s.reading.values.lteRsrpDbm, std::optional<double>(70 - 141));
        QCOMPARE(s.reading.values.lteSinrDb, std::optional<double>(80 / 2.0 - 23.5));
        QCOMPARE(s.reading.level, 5);
    }
    QVERIFY(text("latestValues").startsWith("RSRP -71 dBm"));

    // Closed, it goes off, and shown again it stays off.
    window->close();
    QVERIFY(!window->isLive());
    QVERIFY(!live->isChecked());
    const int asked = sim->received().count("AT^HCSQ?");
    // Each query became exactly one history entry: the history size equals the number of AT^HCSQ?
    // the device received.
    QCOMPARE(host->history.size(), asked);
    window->show();
    // Showing the window again does not resume live mode by itself.
    QVERIFY(!window->isLive());
}

void TestSignalWindow::liveStopsOnUnplug()
{
    host = std::make_unique<TestHost>();
    QVERIFY(startDevice());
    window = std::make_unique<SignalWindow>(*host);
    window->show();
    auto *live = window->findChild<QPushButton *>("liveButton");
    QTest::mouseClick(live, Qt::LeftButton);
    QVERIFY(sim->waitForReceived("AT^HCSQ?", 5000, 2));
    // The simulator drops the device. The window must notice and leave live mode within 10 s.
    QCOMPARE(sim->control("unplug"), QStringLiteral("ok"));
    QTRY_VERIFY_WITH_TIMEOUT(!window->isLive(), 10000);
    QVERIFY(!live->isChecked());
    // Without a device it does not go on.
    QTest::mouseClick(live, Qt::LeftButton);
    // Clicking while no device is present leaves the button unchecked.
    QVERIFY(!window->isLive());
    QVERIFY(!live->isChecked());
}

// The mouse over a plot shows the time and the values of the reading there.
void TestSignalWindow::cursorReadout()
{
    host = std::make_unique<TestHost>();
    QVERIFY(startDevice());
    // Both readings are placed relative to this instant. The gap between -20 and -1 minutes has no
    // readings.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // One reading a minute ago, no reading in the ten minutes before it.
    host->history.add(now.addSecs(-20 * 60), lteReading(-110, 3), QString());
    host->history.add(now.addSecs(-60), lteReading(-85, 5), QString());
    window = std::make_unique<SignalWindow>(*host);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *plot = window->findChildren<QwtPlot *>().first();
    QWidget *canvas = plot->canvas();
    // The time is mapped to a canvas x coordinate through the bottom axis, and the mouse is placed
    // at half the canvas height.
    const auto moveTo = [&](const QDateTime &time) {
        const int x = int(plot->transform(QwtPlot::xBottom, QwtDate::toDouble(time)));
        const QPoint at = canvas->mapTo(window.get(), QPoint(x, canvas->height() / 2));
        QTest::mouseMove(window->windowHandle(), at);
    };
    // This builds the local HH:mm:ss form of a time. Only the first five characters (HH:mm) are
    // compared, so the seconds at the chosen pixel do not matter.
    const auto shownTime = [](const QDateTime &time) {
        return QLocale().toString(time.toLocalTime(), QStringLiteral("HH:mm:ss"));
    };
    moveTo(now.addSecs(-60));
    QTRY_VERIFY2(text("cursorReadout").contains("RSRP -85 dBm"), qPrintable(text("cursorReadout")));
    QVERIFY(text("cursorReadout").contains("LTE"));
    QVERIFY(text("cursorReadout").startsWith(shownTime(now.addSecs(-60)).left(5)));
    // Ten minutes ago lies inside the gap, so the readout says "no reading" instead of showing the
    // nearest values.
    moveTo(now.addSecs(-10 * 60));
    QTRY_VERIFY2(text("cursorReadout").contains("no reading"), qPrintable(text("cursorReadout")));
    moveTo(now.addSecs(-20 * 60));
    QTRY_VERIFY2(text("cursorReadout").contains("RSRP -110 dBm"),
                 qPrintable(text("cursorReadout")));
}

// The check box keeps the choice in linkpanel.ini (off by default) and the history follows.
void TestSignalWindow::keepOnDiskSetting()
{
    host = std::make_unique<TestHost>();
    window = std::make_unique<SignalWindow>(*host);
    auto *keep = window->findChild<QCheckBox *>("keepOnDisk");
    // The box starts off, and so does the stored setting.
    QVERIFY(!keep->isChecked());
    QVERIFY(!ProgramSettings::keepSignalHistory());
    keep->click();
    QVERIFY(host->history.keptOnDisk());
    QVERIFY(ProgramSettings::keepSignalHistory());
    // The choice is written under Signal/KeepHistory in the program's INI file as the text "true".
    QCOMPARE(QSettings(ProgramSettings::filePath(), QSettings::IniFormat)
                 .value("Signal/KeepHistory")
                 .toString(),
             QStringLiteral("true"));
    host->history.add(QDateTime::currentDateTimeUtc(), lteReading(-85, 5), QString());
    // With keeping on, adding a reading creates a file in the disk folder named after today's UTC
    // date in ISO form (yyyy-MM-dd.csv).
    QVERIFY(QFile::exists(
        QDir(SignalHistory::diskFolder())
            .filePath(QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate) + ".csv")));
    // A second click turns both the history's disk keeping and the stored setting off.
    keep->click();
    QVERIFY(!host->history.keptOnDisk());
    QVERIFY(!ProgramSettings::keepSignalHistory());
}

QTEST_MAIN(TestSignalWindow)
#include "tst_signalwindow.moc"
