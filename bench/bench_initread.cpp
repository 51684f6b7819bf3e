// The window's initial read against its floor: a heartbeat tick (the device is found and
// opened) then the initial read, each run to its end, on the simulated device with its defaults,
// offscreen, the heartbeat timer stopped. The floor is what the protocol itself asks for: the sum
// of its fixed waits (seen through the clock's sleep observer at real time) plus 50 ms for each
// exchange ("SendAT -->" lines in the run log). The channel's own sleeps (the 50 ms read
// spacing, the 10 ms port search) are counted apart and not added to the waits.
#include "app/widget.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "runlog/runlog.h"
#include "tests/support/heartbeatdriver.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/simulator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr unsigned kReadSpacingMs = 50;
constexpr unsigned kPortSearchMs = 10;
constexpr double kExchangeFloorMs = 50.0;

struct Sleeps
{
    double waitsMs = 0;
    int readSpacings = 0;
    int searchSleeps = 0;
};

// The "SendAT -->" lines of the run log so far (the log is written line by line).
int exchangesLogged(const QString &logPath)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = log.readAll();
    const QByteArray part("SendAT --> ");
    int count = 0;
    for (int at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + part.size()))
        ++count;
    return count;
}

bool logContains(const QString &logPath, const QByteArray &part)
{
    QFile log(logPath);
    return log.open(QIODevice::ReadOnly) && log.readAll().contains(part);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "initial read: no scratch folder\n");
        return 1;
    }
    // The programs' folder as the application directory (the netsh stand-in is found there),
    // the scratch folder as the working directory (logs, language files).
    platform::paths::setForTests(QStringLiteral(LINKPANEL_BIN_DIR), scratch.path());
    const QString logPath = scratch.filePath(QStringLiteral("logs/runlog.txt"));
    // The run log as the program writes it, without the echo on standard output.
    const QByteArray logFolder = QFile::encodeName(scratch.filePath(QStringLiteral("logs")));
    initlog(logFolder.constData(), 10, 1, 2, true, false, true);
    platform::clock::setScaleForTests(1.0);

    // Boxes are answered, never shown; the device's defaults need none.
    ScriptedPrompt prompt;

    SimulatorProcess sim;
    if (!sim.start()) {
        std::fprintf(stderr, "initial read: simulator: %s\n", qPrintable(sim.errorString()));
        return 1;
    }

    // The Home page reads the firmware version as it is made: the port is open before the
    // heartbeat runs, as in the program.
    Widget window;
    window.heartbeat().stop();
    window.show();
    QApplication::processEvents();
    const int exchangesBefore = exchangesLogged(logPath);

    Sleeps sleeps;
    platform::clock::setSleepObserverForTests([&sleeps](unsigned ms) {
        if (ms == kReadSpacingMs)
            ++sleeps.readSpacings;
        else if (ms == kPortSearchMs)
            ++sleeps.searchSleeps;
        else
            sleeps.waitsMs += ms;
    });

    QElapsedTimer timer;
    timer.start();
    runHeartbeatTick(window);
    const bool ready = window.heartbeat().isReady();
    runInitialRead(window);
    const double totalMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    platform::clock::setSleepObserverForTests(nullptr);
    window.heartbeat().stop();
    const int exchanges = exchangesLogged(logPath) - exchangesBefore;
    const bool started = logContains(logPath, "VARL start Init");
    stoplog();
    if (!ready || !started) {
        std::fprintf(stderr, "initial read: the window did not find the device\n");
        return 1;
    }

    const double floorMs = sleeps.waitsMs + exchanges * kExchangeFloorMs;
    std::printf("initial read: %.3fx floor (%.0f ms; floor %.0f ms = waits %.0f ms + %d "
                "exchanges x %.0f ms; %d read spacings, %d port-search sleeps, %d boxes)\n",
                totalMs / floorMs, totalMs, floorMs, sleeps.waitsMs, exchanges, kExchangeFloorMs,
                sleeps.readSpacings, sleeps.searchSleeps, static_cast<int>(prompt.shown.size()));
    return 0;
}
