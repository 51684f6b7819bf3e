// The window during a network-mode change that the simulated device holds: the longest stall
// of the event loop (the program's stall monitor, app/stallmonitor) from the change's start to
// its end. Goal: 50 ms, however long the device takes.
//
//     bench_modechange [HOLD_MS]             one line with the figure, and for comparison the
//                                            same three commands through the blocking SendAT
//     bench_modechange frames DIR [HOLD_MS]  also three frames of the window (at the start,
//                                            after 5 s and after 10 s) as DIR/modechange-N.png
#include "app/stallmonitor.h"
#include "app/widget.h"
#include "pages/network/network.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "runlog/runlog.h"
#include "tests/support/heartbeatdriver.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/simulator.h"
#include "widgets/waitprogresswidget.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const bool frames = argc >= 3 && QByteArray(argv[1]) == "frames";
    const QString frameDir = frames ? QString::fromLocal8Bit(argv[2]) : QString();
    const int holdArg = frames ? 3 : 1;
    const int holdMs = argc > holdArg ? QByteArray(argv[holdArg]).toInt() : (frames ? 12000 : 5000);

    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "network-mode change: no scratch folder\n");
        return 1;
    }
    platform::paths::setForTests(QStringLiteral(LINKPANEL_BIN_DIR), scratch.path());
    const QByteArray logFolder = QFile::encodeName(scratch.filePath(QStringLiteral("logs")));
    initlog(logFolder.constData(), 10, 1, 2, true, false, true);

    ScriptedPrompt prompt;
    SimulatorProcess sim;
    if (!sim.start()) {
        std::fprintf(stderr, "network-mode change: simulator: %s\n", qPrintable(sim.errorString()));
        return 1;
    }

    // The arrival at a tenth of the protocol's waits; the change itself at real time.
    platform::clock::setScaleForTests(0.1);
    Widget window;
    window.heartbeat().stop();
    window.resize(1000, 700);
    window.show();
    runHeartbeatTick(window);
    runInitialRead(window);
    if (!window.heartbeat().isReady()) {
        std::fprintf(stderr, "network-mode change: the window did not find the device\n");
        return 1;
    }
    platform::clock::setScaleForTests(1.0);
    sim.control(QStringLiteral("set networkModeDelayMs %1").arg(holdMs));
    if (auto *button = window.findChild<QPushButton *>(QStringLiteral("NetworkButton")))
        button->click();
    auto *combo = window.network()->findChild<QComboBox *>(QStringLiteral("networkModecomBox"));
    if (!combo) {
        std::fprintf(stderr, "network-mode change: no mode choice\n");
        return 1;
    }

    StallMonitor monitor(scratch.filePath(QStringLiteral("stall.txt")));
    QEventLoop loop;
    bool ok = false;
    QObject::connect(window.network(), &Network::networkModeChangeEnded, &loop,
                     [&loop, &ok](bool changed) {
                         ok = changed;
                         loop.quit();
                     });
    // The frames: at the start, after 5 s and after 10 s.
    int saved = 0;
    if (frames) {
        QDir().mkpath(frameDir);
        for (int i = 0; i < 3; ++i) {
            QTimer::singleShot(200 + i * 5000, &window, [&window, &frameDir, &saved, i] {
                if (window.grab().save(
                        QDir(frameDir).filePath(QStringLiteral("modechange-%1.png").arg(i + 1))))
                    ++saved;
            });
        }
    }
    QElapsedTimer elapsed;
    elapsed.start();
    combo->setCurrentIndex(combo->currentIndex() == 2 ? 0 : 2);
    const bool overlayShown = window.busyOverlay()->isVisible();
    loop.exec();
    const qint64 totalMs = elapsed.elapsed();
    const qint64 longest = monitor.longestStallMs();
    const int over100 = monitor.stallsOver100Ms();
    if (!ok || !overlayShown) {
        std::fprintf(stderr, "network-mode change: the change failed (overlay shown: %d)\n",
                     overlayShown);
        return 1;
    }
    // The blocking form of the same change, as the window ran it before: the same commands
    // through SendAT, with a timer's stalls measured by the same monitor.
    qint64 blockingLongest = -1;
    if (!frames) {
        StallMonitor blocking(scratch.filePath(QStringLiteral("stall-blocking.txt")));
        QEventLoop before;
        QTimer::singleShot(300, &before, [&window, &before, combo] {
            QByteArray answer;
            Command &channel = window.channel();
            const char *mode =
                combo->currentIndex() == 2 ? "AT+MGOP=mododr,0\r\n" : "AT+MGOP=mododr,2\r\n";
            channel.SendAT("AT+CFUN=4\r\n", &answer, 3000, "OK", "ERROR");
            channel.SendAT(mode, &answer, 180000, "OK", "ERROR");
            channel.SendAT("AT+CFUN=1\r\n", &answer, 3000, "OK", "ERROR");
            QTimer::singleShot(300, &before, &QEventLoop::quit);
        });
        before.exec();
        blockingLongest = blocking.longestStallMs();
    }
    stoplog();
    std::printf("network-mode change: longest stall %lld ms, %d over 100 ms (goal 50 ms; the "
                "device held the mode %d ms, the change took %lld ms; the blocking form: %lld "
                "ms%s)\n",
                static_cast<long long>(longest), over100, holdMs, static_cast<long long>(totalMs),
                static_cast<long long>(blockingLongest),
                frames ? qPrintable(QStringLiteral(", %1 frames saved").arg(saved)) : "");
    return 0;
}
