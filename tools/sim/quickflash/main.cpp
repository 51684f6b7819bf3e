// The flashing tool's stand-in outside Windows: installed by the build as UT/QuickFlash.exe
// beside the programs (the Windows name, so that the program's process checks are the same).
// Started in the program's folder, it "flashes" the simulated device through its control
// socket and reports in progressdata.ini, INFO/state, as the real tool does: 2 while it runs,
// 0 when it is done, 1 when it failed.
//
// The images are the files of UT/images; the first line of the image "version.txt", when there
// is one, is the firmware the device has afterwards. The device drops to its download port
// ("mode download"), takes the new firmware and comes back as a new port ("mode normal").
//
// Environment:
//   LINKPANEL_SIM_CONTROL    the simulator's control socket; without it the tool fails
//   LINKPANEL_FLASH_STEP_MS  how long each step takes (default 1500)
//   LINKPANEL_FLASH_RESULT   "fail": the device stays in its download port and the tool reports
//                            failure; "hang": the tool never ends and never reports
// What it does goes to UT/quickflash.log.
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSaveFile>
#include <QThread>

namespace {

QFile logFile(QStringLiteral("UT/quickflash.log"));

void note(const QString &text)
{
    if (!logFile.isOpen())
        logFile.open(QIODevice::WriteOnly | QIODevice::Append);
    logFile.write(QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8() + ' '
                  + text.toUtf8() + '\n');
    logFile.flush();
}

// The progress file, replaced whole so that the program never reads half of it.
void report(int state)
{
    QSaveFile file(QStringLiteral("progressdata.ini"));
    if (file.open(QIODevice::WriteOnly)) {
        file.write("[INFO]\nstate=" + QByteArray::number(state) + "\n");
        file.commit();
    }
    note(QStringLiteral("state %1").arg(state));
}

// One control command; true for an "ok" reply.
bool control(const QString &socketPath, const QString &line)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    const QDeadlineTimer deadline(10000);
    if (!socket.waitForConnected(int(deadline.remainingTime()))) {
        note(QStringLiteral("no control socket %1: %2").arg(socketPath, socket.errorString()));
        return false;
    }
    socket.write(line.toUtf8() + '\n');
    socket.flush();
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime()))) {
            note(QStringLiteral("no reply to %1").arg(line));
            return false;
        }
    }
    const QByteArray reply = socket.readLine().trimmed();
    note(line + QStringLiteral(": ") + QString::fromUtf8(reply));
    return reply == "ok" || reply.startsWith("ok ");
}

int fail(const QString &why)
{
    note(why);
    report(1);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    report(2);

    const QDir images(QStringLiteral("UT/images"));
    const QStringList files = images.entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (files.isEmpty())
        return fail(QStringLiteral("no images in %1").arg(images.absolutePath()));
    note(QStringLiteral("images: %1").arg(files.join(QStringLiteral(", "))));
    QString version;
    QFile versionFile(images.filePath(QStringLiteral("version.txt")));
    if (versionFile.open(QIODevice::ReadOnly))
        version = QString::fromUtf8(versionFile.readLine()).trimmed();

    const QString socket = qEnvironmentVariable("LINKPANEL_SIM_CONTROL");
    if (socket.isEmpty())
        return fail(QStringLiteral("no device: LINKPANEL_SIM_CONTROL is not set"));
    bool stepOk = false;
    int stepMs = qEnvironmentVariableIntValue("LINKPANEL_FLASH_STEP_MS", &stepOk);
    if (!stepOk || stepMs < 0)
        stepMs = 1500;
    const QString result = qEnvironmentVariable("LINKPANEL_FLASH_RESULT");

    if (!control(socket, QStringLiteral("mode download")))
        return fail(QStringLiteral("the device did not take the download mode"));
    if (result == QLatin1String("hang")) {
        note(QStringLiteral("hanging"));
        for (;;)
            QThread::sleep(1);
    }
    QThread::msleep(static_cast<unsigned long>(stepMs));
    if (result == QLatin1String("fail"))
        return fail(QStringLiteral("flashing failed: the device stays in its download mode"));
    if (!version.isEmpty() && !control(socket, QStringLiteral("set firmware ") + version))
        return fail(QStringLiteral("the device did not take the firmware"));
    QThread::msleep(static_cast<unsigned long>(stepMs));
    if (!control(socket, QStringLiteral("mode normal")))
        return fail(QStringLiteral("the device did not come back"));
    report(0);
    return 0;
}
