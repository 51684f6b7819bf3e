/*
 * Turns a platform::PortAccess report on a port that will not open into one paragraph for the
 * user. describe picks the text by access.kind and hands the permission and busy cases to helpers.
 * Those helpers choose sentences by group membership, the listed holders and whether ModemManager
 * runs. The busy case may add advice built around the udev rule from modemManagerRule. Every
 * sentence goes through text(), which gives the English source for Language::English and the
 * translation in context "PortProblem" otherwise, so both outputs come from the same strings.
 */
#include "device/portproblem.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

using Language = PortProblem::Language;

// A rules file of the user's own: the files in /lib/udev/rules.d belong to the packages.
constexpr const char *kRulesFile = "/etc/udev/rules.d/70-linkpanel-mm-ignore.rules";

QString text(const char *source, Language language)
{
    // QT_TRANSLATE_NOOP only marks the strings for extraction; the lookup itself happens here, at
    // run time.
    return language == Language::Translated ? QCoreApplication::translate("PortProblem", source)
                                            : QString::fromUtf8(source);
}

QString fromStd(const std::string &value)
{
    // Decoded with the string's own length rather than up to a terminating NUL.
    return QString::fromUtf8(value.data(), static_cast<int>(value.size()));
}

QString permissionText(const platform::PortAccess &access, Language language)
{
    const QString path = fromStd(access.path);
    // No group is known, so the user cannot be told which group to join; only the administrator is
    // named.
    if (access.group.empty()) {
        return text(QT_TRANSLATE_NOOP("PortProblem",
                                      "The device port %1 cannot be opened: permission denied. "
                                      "Ask the administrator of this computer for read and "
                                      "write access to it."),
                    language)
            .arg(path);
    }
    const QString group = fromStd(access.group);
    // Already in the group yet denied: the running session's groups predate the change, so only a
    // new login helps.
    if (access.accountInGroup) {
        return text(QT_TRANSLATE_NOOP("PortProblem",
                                      "The device port %1 cannot be opened: only members of the "
                                      "group \"%2\" may use it. Your account is in that group, "
                                      "but this session started before it joined: log out and "
                                      "in again."),
                    language)
            .arg(path, group);
    }
    // Not in the group: the text gives the usermod command with the group filled in a second time
    // through %2.
    return text(QT_TRANSLATE_NOOP("PortProblem",
                                  "The device port %1 cannot be opened: only members of the "
                                  "group \"%2\" may use it. Join the group with \"sudo usermod "
                                  "-aG %2 $USER\", then log out and in again."),
                language)
        .arg(path, group);
}

QString modemManagerAdvice(const platform::PortAccess &access, Language language)
{
    QStringList sentences;
    sentences << text(QT_TRANSLATE_NOOP("PortProblem",
                                        "To keep ModemManager away from the device, put the line "
                                        "%1 into the file %2, run \"sudo udevadm control "
                                        "--reload\" and plug the device in again."),
                      language)
                     .arg(PortProblem::modemManagerRule(access.usbVendorId, access.usbProductId),
                          QString::fromUtf8(kRulesFile));
    // The rule sentence above then carries VVVV and PPPP, so this sentence tells the user what to
    // write in their place.
    if (access.usbVendorId.empty() || access.usbProductId.empty()) {
        sentences << text(QT_TRANSLATE_NOOP("PortProblem",
                                            "The port shows no USB ids (it is not a USB port): "
                                            "write the vendor and product ids that \"lsusb\" "
                                            "shows for the device in place of VVVV and PPPP."),
                          language);
    }
    sentences << text(QT_TRANSLATE_NOOP("PortProblem",
                                        "Or stop ModemManager while you update the firmware: "
                                        "\"sudo systemctl stop ModemManager\", and \"sudo "
                                        "systemctl start ModemManager\" afterwards."),
                      language);
    return sentences.join(QLatin1Char(' '));
}

QString busyText(const platform::PortAccess &access, Language language)
{
    const QString path = fromStd(access.path);
    // Computed once: it picks the first sentence when no holder is listed, and it decides whether
    // the ModemManager advice or the close-the-program hint follows.
    const bool modemManager = PortProblem::heldByModemManager(access);
    QString first;
    // Named holders are listed even when ModemManager is among them. The "most likely
    // ModemManager" wording is used only when no holder is visible and ModemManager runs.
    if (!access.holders.empty()) {
        first = text(QT_TRANSLATE_NOOP("PortProblem",
                                       "The device port %1 is in use by another program: %2."),
                     language)
                    .arg(path, PortProblem::holderList(access.holders, language));
    } else if (modemManager) {
        first = text(QT_TRANSLATE_NOOP("PortProblem",
                                       "The device port %1 is in use by another program, most "
                                       "likely ModemManager, which is running."),
                     language)
                    .arg(path);
    } else {
        first = text(QT_TRANSLATE_NOOP("PortProblem",
                                       "The device port %1 is in use by another program."),
                     language)
                    .arg(path);
    }
    if (modemManager)
        return first + QLatin1Char(' ') + modemManagerAdvice(access, language);
    return first + QLatin1Char(' ')
           + text(QT_TRANSLATE_NOOP("PortProblem", "Close that program; Link Panel then opens "
                                                   "the port by itself."),
                  language);
}

} // namespace

QString PortProblem::describe(const platform::PortAccess &access, Language language)
{
    // Converted before the switch because most cases use it; for None it goes unused.
    const QString path = fromStd(access.path);
    switch (access.kind) {
    case platform::PortAccessKind::None:
        return QString();
    case platform::PortAccessKind::Permission:
        return permissionText(access, language);
    case platform::PortAccessKind::Busy:
        return busyText(access, language);
    case platform::PortAccessKind::Gone:
        return text(QT_TRANSLATE_NOOP("PortProblem",
                                      "The device port %1 is listed but no longer there: the "
                                      "device was unplugged or is restarting."),
                    language)
            .arg(path);
    case platform::PortAccessKind::Other:
        // Other, and any value outside the listed kinds, falls through to the generic text after
        // the switch, with the system's message and error number.
        break;
    }
    return text(QT_TRANSLATE_NOOP("PortProblem",
                                  "The device port %1 cannot be opened: %2 (system error %3)."),
                language)
        .arg(path, fromStd(access.systemMessage), QString::number(access.systemError));
}

QString PortProblem::modemManagerRule(const std::string &vendorId, const std::string &productId)
{
    // Both ids are needed or neither is used: a known vendor "12d1" with an empty product id still
    // gives VVVV and PPPP.
    const bool known = !vendorId.empty() && !productId.empty();
    return QStringLiteral("ACTION==\"add|change|move|bind\", ATTRS{idVendor}==\"%1\", "
                          "ATTRS{idProduct}==\"%2\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"")
        .arg(known ? fromStd(vendorId) : QStringLiteral("VVVV"),
             known ? fromStd(productId) : QStringLiteral("PPPP"));
}

QString PortProblem::holderList(const std::vector<platform::PortHolder> &holders, Language language)
{
    QStringList names;
    // The two chained arg calls fill the name into %1 and the pid into %2, and an empty name shows
    // as "?". For example, holder minicom with pid 812 gives "minicom (process 812)".
    for (const platform::PortHolder &holder : holders) {
        //: A program that holds the device's port: its name and process id.
        names << text(QT_TRANSLATE_NOOP("PortProblem", "%1 (process %2)"), language)
                     .arg(holder.name.empty() ? QStringLiteral("?") : fromStd(holder.name))
                     .arg(holder.pid);
    }
    return names.join(QStringLiteral(", "));
}

bool PortProblem::heldByModemManager(const platform::PortAccess &access)
{
    // A holder whose name equals kModemManagerName settles it, whatever else is listed.
    for (const platform::PortHolder &holder : access.holders) {
        if (holder.name == platform::kModemManagerName)
            return true;
    }
    // ModemManager runs as root: a user sees that it runs, not which ports it holds.
    return access.holders.empty() && access.modemManagerRunning;
}
