// The doctor's report: the ports and their roles, which of them open and why not, the user's
// groups, ModemManager, the program's version and folders.
#include "support/doctor.h"

#include "device/command.h"
#include "device/portproblem.h"
#include "platform/paths.h"
#include "platform/portaccess.h"
#include "platform/ports.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace {

// Appends the text and a newline; out is never cleared, so the report adds to what the caller
// passed in.
void addLine(QString &out, const QString &text)
{
    out += text + QLatin1Char('\n');
}

// The bytes are read as UTF-8; the size is cast to int for Qt's API.
QString fromStd(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// The items joined by single spaces; an empty list gives an empty string.
QString joined(const std::vector<std::string> &items)
{
    QStringList list;
    for (const std::string &item : items)
        list << fromStd(item);
    return list.join(QLatin1Char(' '));
}

} // namespace

// Each text is a substring test anywhere in the description, and the first match in this order
// wins, so a description holding both the AT text and another role's text is "at".
const char *roleOf(const std::string &description)
{
    if (description.find(Command::kAtPortText) != std::string::npos)
        return "at";
    if (description.find(Command::kDiagPortText) != std::string::npos)
        return "diag-901d";
    if (description.find(Command::kDiagnosticsPortText) != std::string::npos)
        return "diagnostics";
    if (description.find(Command::kDownloadPortText) != std::string::npos)
        return "download";
    return "other";
}

// Header lines come first, then one line per listed port, then ModemManager, then the AT port's
// verdict, whose case decides the return value.
int doctorReport(QString &out, const DoctorContext &context)
{
    addLine(out, QStringLiteral("Link Panel %1 (%2)")
                     .arg(QStringLiteral(LINKPANEL_VERSION), context.program));
    addLine(out, QStringLiteral("Layout: %1")
                     .arg(platform::paths::installed() ? QStringLiteral("installed")
                                                       : QStringLiteral("portable")));
    addLine(out, QStringLiteral("Program directory: %1")
                     .arg(QDir::toNativeSeparators(QCoreApplication::applicationDirPath())));
    addLine(out, QStringLiteral("Settings directory: %1")
                     .arg(QDir::toNativeSeparators(platform::paths::appDir())));
    addLine(out, QStringLiteral("Data directory: %1 (language files, manual)")
                     .arg(QDir::toNativeSeparators(platform::paths::dataDir())));
    addLine(out, QStringLiteral("Tool directory: %1")
                     .arg(QDir::toNativeSeparators(platform::paths::toolDir())));
    addLine(out, QStringLiteral("Working directory: %1 (the run log: %2)")
                     .arg(QDir::toNativeSeparators(platform::paths::workDir()),
                          QDir::toNativeSeparators(platform::paths::inWorkDir("logs/runlog.txt"))));
    addLine(out, QStringLiteral("User: %1").arg(fromStd(platform::userName())));
    const std::vector<std::string> groups = platform::userGroups();
    // An empty group list is reported as unknown rather than as no groups.
    addLine(out, QStringLiteral("Groups: %1")
                     .arg(groups.empty() ? QStringLiteral("(not known on this system)")
                                         : joined(groups)));

    // The uncached listing, so the report shows the ports as they are at this moment.
    const std::vector<platform::SerialPortInfo> ports = platform::listSerialPortsUncached();
    const std::vector<platform::PortHolder> modemManagers =
        platform::processesNamed(platform::kModemManagerName);
    QStringList heldByModemManager;
    // The AT port is the last one listed with the AT description, as the channel's search
    // takes it.
    const platform::SerialPortInfo *atPort = nullptr;
    platform::PortAccess atAccess;
    bool atHeld = false;

    addLine(
        out,
        QStringLiteral("Ports:%1").arg(ports.empty() ? QStringLiteral(" none listed") : QString()));
    for (const platform::SerialPortInfo &port : ports) {
        // The location is preferred as the port's path, and the name is used when it is empty;
        // heldPort is compared with this same path.
        const std::string &path = port.location.empty() ? port.name : port.location;
        // The port this program holds is not opened a second time.
        const bool held = !context.heldPort.empty() && path == context.heldPort;
        // Without a check, access carries only the path; the state text below tests held and
        // openPorts before it reads kind.
        platform::PortAccess access;
        access.path = path;
        if (!held && context.openPorts)
            access = platform::checkPortAccess(path);
        const char *role = roleOf(port.description);
        // Precedence: held by this program, then not opened during an update, then opened, then
        // the described problem.
        const QString state = held ? QStringLiteral("open in %1").arg(context.program)
                              : !context.openPorts
                                  ? QStringLiteral("not opened: a firmware update is running")
                              : access.kind == platform::PortAccessKind::None
                                  ? QStringLiteral("opens")
                                  : PortProblem::describe(access, PortProblem::Language::English);
        addLine(out, QStringLiteral("  %1\t%2\t%3\t%4")
                         .arg(fromStd(path), fromStd(port.description), QString::fromLatin1(role),
                              state));
        // Holders of a port that opened all the same (a root user, or a program that did not
        // take exclusive use).
        const std::vector<platform::PortHolder> holders =
            held || !context.openPorts                      ? std::vector<platform::PortHolder>()
            : access.kind == platform::PortAccessKind::Busy ? access.holders
                                                            : platform::portHolders(path);
        // A Busy port reuses the holders its check found; any other checked port is asked again
        // through portHolders, so a port that opened may still list holders. Held or unchecked
        // ports get none.
        if (access.kind == platform::PortAccessKind::None && !holders.empty())
            addLine(out,
                    QStringLiteral("    also open in: %1").arg(PortProblem::holderList(holders)));
        // Each port with a holder of ModemManager's name goes into the ModemManager line below.
        for (const platform::PortHolder &holder : holders) {
            if (holder.name == platform::kModemManagerName)
                heldByModemManager << fromStd(path);
        }
        // These are overwritten on every match, so the last port with the role "at" is the one
        // judged.
        if (std::string(role) == "at") {
            atPort = &port;
            atAccess = access;
            atHeld = held;
        }
    }

    if (modemManagers.empty()) {
        addLine(out, QStringLiteral("ModemManager: not running"));
    } else {
        QStringList pids;
        for (const platform::PortHolder &process : modemManagers)
            pids << QString::number(process.pid);
        const QString running = QStringLiteral("ModemManager: running (process %1)")
                                    .arg(pids.join(QStringLiteral(", ")));
        if (!heldByModemManager.isEmpty()) {
            addLine(out, running + QStringLiteral(", holds ") + heldByModemManager.join(", "));
        } else {
            // Holders come from what this user can see, so an empty list here does not show that
            // ModemManager holds nothing.
            addLine(out,
                    running
                        + QStringLiteral(", holds none of the listed ports that this user can see "
                                         "(only root sees all of ModemManager's open files)"));
        }
    }

    // No listed port has the AT description: return value 2.
    if (!atPort) {
        addLine(out, QStringLiteral("AT port: none listed"));
        return 2;
    }
    // During a firmware update an AT port that this program does not hold is not checked and
    // counts as 1; a held one still gives 0 below.
    if (!context.openPorts && !atHeld) {
        addLine(out, QStringLiteral("AT port: %1 not opened: a firmware update is running")
                         .arg(fromStd(atAccess.path)));
        return 1;
    }
    if (atHeld) {
        addLine(out, QStringLiteral("AT port: %1 is open in %2")
                         .arg(fromStd(atAccess.path), context.program));
        return 0;
    }
    // Any kind other than None means the check failed; the problem is described in English.
    if (atAccess.kind != platform::PortAccessKind::None) {
        addLine(out, QStringLiteral("AT port: %1 cannot be opened: %2")
                         .arg(fromStd(atAccess.path),
                              PortProblem::describe(atAccess, PortProblem::Language::English)));
        return 1;
    }
    addLine(out, QStringLiteral("AT port: %1 opens").arg(fromStd(atAccess.path)));
    return 0;
}
