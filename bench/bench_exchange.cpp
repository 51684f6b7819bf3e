// One exchange on the AT channel against its floor. The channel reads 50 ms after each write,
// so no exchange takes less: 200 times "AT" to the simulated device, after one that opens the
// port. The run log is written to a scratch folder, line by line, as the program does.
#include "device/command.h"
#include "platform/paths.h"
#include "runlog/runlog.h"
#include "tests/support/simulator.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kExchanges = 200;
constexpr double kFloorMs = 50.0;

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "exchange: no scratch folder\n");
        return 1;
    }
    platform::paths::setForTests(scratch.path(), scratch.path());
    // The run log as the program writes it, without the echo on standard output.
    const QByteArray logFolder = QFile::encodeName(scratch.filePath(QStringLiteral("logs")));
    initlog(logFolder.constData(), 10, 1, 2, true, false, true);

    SimulatorProcess sim;
    if (!sim.start()) {
        std::fprintf(stderr, "exchange: simulator: %s\n", qPrintable(sim.errorString()));
        return 1;
    }

    Command channel;
    QByteArray answer;
    if (!channel.SendAT("AT\r\n", &answer, 3000, "OK", "ERROR")) {
        std::fprintf(stderr, "exchange: the first AT got no OK\n");
        return 1;
    }

    int failed = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kExchanges; ++i) {
        if (!channel.SendAT("AT\r\n", &answer, 3000, "OK", "ERROR"))
            ++failed;
    }
    const double totalMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const double eachMs = totalMs / kExchanges;

    std::printf("exchange: %.3fx floor (%d x AT in %.0f ms, %.2f ms each; floor %.0f ms each; "
                "%d failed)\n",
                eachMs / kFloorMs, kExchanges, totalMs, eachMs, kFloorMs, failed);
    stoplog();
    return failed == 0 ? 0 : 1;
}
