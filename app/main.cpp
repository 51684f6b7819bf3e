#include "app/singleapplication.h"
#include "app/stallmonitor.h"
#include "app/updatelog.h"
#include "app/widget.h"
#include "platform/paths.h"
#include "runlog/runlog.h"
#include "widgets/fonts.h"

#include <QFile>
#include <QFont>
#include <QString>

namespace {

// The single-instance key, which is also the local-socket name. LINKPANEL_INSTANCE_KEY, when
// set and not empty, replaces it: the test suite gives every run a key of its own so that
// its copies meet neither the user's program nor other test runs on the same machine.
QString instanceKey()
{
    const QString fromEnvironment = qEnvironmentVariable("LINKPANEL_INSTANCE_KEY");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStringLiteral("LinkPanel 70HB unique key string");
}

} // namespace

int main(int argc, char *argv[])
{
    // A widgets program never draws through OpenGL; without this the X platform loads a
    // software GL stack of some 40 MiB. A user's own choice is kept.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");

    SingleApplication app(argc, argv, instanceKey());
    // The desktop finds the menu entry, and with it the icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(LINKPANEL_APP_ID));
    if (app.isRunning()) {
        app.sendMessage(QStringLiteral("message from other instance."));
        return 0;
    }

    // 14 px at 100 % scaling, 21 screen pixels at 150 %, 28 at 200 % (Qt scales them).
    installFontFallbacks();
    const QFont font = programFont(QStringLiteral("Yu Gothic UI"), 12, QFont::Normal, 14);
    QApplication::setFont(font);

    // The update log holds the messages of this run only.
    resetUpdateLog();
    qInstallMessageHandler(updateLogMessageHandler);

    // Folder "logs" below the working directory, 10 MiB files, every level, two text files
    // kept, written synchronously, echoed to standard output.
    const QByteArray logFolder =
        QFile::encodeName(platform::paths::inWorkDir(QStringLiteral(".\\logs")));
    initlog(logFolder.constData(), 10, 1, 2, true, true, true);

    Widget window;
    window.show();
    // Started again while the window is hidden in the tray: the running copy shows it.
    QObject::connect(&app, &SingleApplication::messageAvailable, &window, [&window] {
        if (window.isHidden())
            window.showFromTray();
    });
    const auto stallMonitor = StallMonitor::startFromEnvironment(); // LINKPANEL_STALL_LOG
    return app.exec();
}
