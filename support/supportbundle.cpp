// The support bundle: one zip for the support desk, redacted on the way in.
#include "support/supportbundle.h"

#include "device/command.h"
#include "device/logmask.h"
#include "device/radioanswers.h"
#include "device/statusreport.h"
#include "platform/paths.h"
#include "platform/privatefiles.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QRegularExpression>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <string>

namespace {

// A log may grow to 10 MiB before it is rotated.
constexpr std::size_t kMaxFileBytes = 16u << 20;

// One zip member: its name in the archive, the manifest's description of it, and its content.
struct Entry
{
    QString name;
    QString what;
    QByteArray bytes;
};

// maskSecrets runs first and maskSecretsInDebugText then runs on its output; redact applies both
// to each line on its own.
QByteArray masked(const QByteArray &line)
{
    const std::string once = maskSecrets(line.toStdString());
    const std::string twice = maskSecretsInDebugText(once);
    return QByteArray::fromStdString(twice);
}

// A file by its path, without following a link; nullopt when it is not there or unreadable.
std::optional<QByteArray> readFile(const QString &path)
{
    std::string bytes;
    // The byte limit is 16u << 20, which is 16777216 bytes; any result other than Done gives
    // nullopt.
    if (platform::readPrivateFile(QFile::encodeName(path).toStdString(), &bytes, kMaxFileBytes)
        != platform::PrivateFile::Done) {
        return std::nullopt;
    }
    return QByteArray::fromStdString(bytes);
}

// The identifiers of a reading, and the card's number when the device answered.
BundleReading identified(Command &channel, const StatusReport &report)
{
    // A missing IMEI or phone number becomes an empty string, which redact skips as too short.
    BundleReading reading;
    reading.report = report;
    reading.ids.imei = report.imei.value_or(QString());
    reading.ids.phoneNumber = report.phoneNumber.value_or(QString());
    // The ICCID is asked only when the status read succeeded; a failed send or an answer that does
    // not parse leaves it empty.
    if (report.outcome == StatusReport::Outcome::Read) {
        QByteArray answer;
        if (channel.SendAT("AT^ICCID?\r\n", &answer, 3000, "OK", "ERROR")) {
            if (const auto iccid = Answers::parseIccid(answer))
                reading.ids.iccid = QString::fromLatin1(*iccid);
        }
    }
    return reading;
}

// Only plain files matching the patterns, sorted by name, as full paths; a missing folder gives an
// empty list.
QStringList filesIn(const QString &folder, const QStringList &patterns)
{
    QStringList paths;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(patterns, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

} // namespace

namespace SupportBundle {

BundleReading readDevice(Command &channel)
{
    const StatusReport report = Status::read(channel);
    return identified(channel, report);
}

BundleReading readOpenDevice(Command &channel)
{
    // The Sequence built from the channel stays alive through both the status read and the ICCID
    // query in identified.
    const Command::Sequence sequence(channel);
    const StatusReport report = Status::readOpen(channel);
    return identified(channel, report);
}

// Gives "linkpanel-support-" followed by the time in the layout yyyyMMdd-HHmmss and ".zip".
QString defaultFileName(const QDateTime &made)
{
    return QStringLiteral("linkpanel-support-%1.zip")
        .arg(made.toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

// Three passes in order: masking line by line, then the known identifiers replaced by their
// tokens, then any long number left replaced by [NUMBER]. The identifiers go first so that an IMEI
// becomes its own token rather than [NUMBER].
QByteArray redact(const QByteArray &text, const BundleIdentifiers &ids)
{
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray &line : lines)
        line = masked(line);
    QByteArray out = lines.join('\n');

    QList<QPair<QString, const char *>> known = {
        {ids.imei, Status::kImeiToken},
        {ids.iccid, Status::kIccidToken},
        {ids.phoneNumber, Status::kPhoneToken},
    };
    // A phone number kept with a leading '+' is also replaced without it, so both forms found in
    // text are caught.
    if (ids.phoneNumber.startsWith(QLatin1Char('+')))
        known.append({ids.phoneNumber.mid(1), Status::kPhoneToken});
    for (const auto &id : known) {
        // Too short to be told from other text: the pattern below covers what is longer.
        if (id.first.trimmed().size() >= 6)
            out.replace(id.first.trimmed().toUtf8(), id.second);
    }
    // An optional '+', ten or more digits and an optional trailing F or f: "12345678901" (11
    // digits) becomes [NUMBER], while "123456789" (9 digits) stays.
    static const QRegularExpression longNumber(QStringLiteral("\\+?[0-9]{10,}[Ff]?"));
    QString rest = QString::fromUtf8(out);
    rest.replace(longNumber, QStringLiteral("[NUMBER]"));
    return rest.toUtf8();
}

// Drops each line whose text before the first '=' contains pin, puk, password, passwd or code in
// any case anywhere in the key, so "SimPin=1234" and "ApnPassword=x" go. Lines without '=', such
// as section headers and blank lines, are kept.
QByteArray settingsWithoutCodes(const QByteArray &ini)
{
    static const QRegularExpression codeKey(QStringLiteral("(pin|puk|passw(or)?d|code)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QList<QByteArray> kept;
    for (const QByteArray &line : ini.split('\n')) {
        const int equals = line.indexOf('=');
        const QString key = QString::fromUtf8(equals < 0 ? QByteArray() : line.left(equals));
        if (equals >= 0 && codeKey.match(key).hasMatch())
            continue;
        kept << line;
    }
    return kept.join('\n');
}

BundleOutcome write(const QString &target, const BundleReading &reading, const QString &doctor)
{
    // UTC time of making: written into the manifest, and converted to local time as each member's
    // date.
    const QDateTime made = QDateTime::currentDateTimeUtc();
    const StatusReport &report = reading.report;
    const BundleIdentifiers &ids = reading.ids;
    QList<Entry> entries;
    QStringList absent;

    entries.append(
        {QStringLiteral("doctor.txt"), QStringLiteral("linkpanel-cli doctor"), doctor.toUtf8()});
    entries.append({QStringLiteral("status.json"),
                    QStringLiteral("linkpanel-cli status --json --redact"),
                    QJsonDocument(Status::toJson(report, true)).toJson()});

    const QString logFolder = platform::paths::inWorkDir(QStringLiteral("logs"));
    // The live log and every rotated one match runlog*.txt; an unreadable one is left out without
    // a note, and "not present" is written only when none is listed.
    const QStringList logs = filesIn(logFolder, {QStringLiteral("runlog*.txt")});
    for (const QString &path : logs) {
        if (const auto bytes = readFile(path)) {
            entries.append({QStringLiteral("logs/") + QFileInfo(path).fileName(),
                            QStringLiteral("run log"), *bytes});
        }
    }
    if (logs.isEmpty())
        absent << QStringLiteral("logs/runlog.txt (run log)");
    if (const auto update = readFile(platform::paths::inWorkDir(QStringLiteral("VARL_Update.log"))))
        entries.append({QStringLiteral("VARL_Update.log"), QStringLiteral("update log"), *update});
    else
        absent << QStringLiteral("VARL_Update.log (update log)");
    if (const auto ini = readFile(platform::paths::inAppDir(QStringLiteral("linkpanel.ini")))) {
        entries.append({QStringLiteral("linkpanel.ini"),
                        QStringLiteral("the program's settings, without codes"),
                        settingsWithoutCodes(*ini)});
    } else {
        absent << QStringLiteral("linkpanel.ini (settings)");
    }
    // The signal history, beside the settings or the logs.
    QStringList history;
    // When both folders lead to the same signal files, the canonical path keeps each file once.
    for (const QString &base : {platform::paths::appDir(), platform::paths::workDir()}) {
        for (const QString &path :
             filesIn(QDir(base).filePath(QStringLiteral("signal")), {QStringLiteral("*.csv")})) {
            if (!history.contains(QFileInfo(path).canonicalFilePath()))
                history << QFileInfo(path).canonicalFilePath();
        }
    }
    for (const QString &path : history) {
        if (const auto bytes = readFile(path)) {
            entries.append({QStringLiteral("signal/") + QFileInfo(path).fileName(),
                            QStringLiteral("signal history"), *bytes});
        }
    }
    if (history.isEmpty())
        absent << QStringLiteral("signal/*.csv (signal history)");

    // Every entry is redacted, doctor.txt and status.json included; the manifest is added after
    // this pass and is not.
    for (Entry &entry : entries)
        entry.bytes = redact(entry.bytes, ids);

    QString manifest = QStringLiteral("Link Panel %1 support bundle\nMade: %2\n\n")
                           .arg(QStringLiteral(LINKPANEL_VERSION), made.toString(Qt::ISODate));
    for (const Entry &entry : entries)
        manifest += QStringLiteral("%1\t%2\n").arg(entry.name, entry.what);
    manifest += QStringLiteral("manifest.txt\tthis list\n");
    for (const QString &missing : absent)
        manifest += QStringLiteral("not present: %1\n").arg(missing);
    manifest +=
        QStringLiteral(
            "\nRedacted: codes (ME-PIN, SIM PIN, PUK) and the APN user name and password are "
            "masked as ****; the IMEI, the ICCID and the phone number, as the device told them, "
            "are %1, %2 and %3; any other number of ten digits or more is [NUMBER]. Never "
            "included: password.ini, settings backups.\n")
            .arg(QLatin1String(Status::kImeiToken), QLatin1String(Status::kIccidToken),
                 QLatin1String(Status::kPhoneToken));
    // Without a successful read the identifiers are empty, so only the long-number pattern redacts
    // them.
    if (report.outcome != StatusReport::Outcome::Read)
        manifest += QStringLiteral("The device did not answer: its identifiers were not read.\n");
    entries.append({QStringLiteral("manifest.txt"), QString(), manifest.toUtf8()});

    // The archive is built in memory, so the target is written only once the whole zip is
    // complete, and a failure in any zip step leaves it untouched.
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        QuaZip zip(&buffer);
        if (!zip.open(QuaZip::mdCreate))
            return {BundleOutcome::Step::ZipStart, QString(), platform::PrivateFile::Done};
        for (const Entry &entry : entries) {
            QuaZipFile file(&zip);
            QuaZipNewInfo info(entry.name);
            info.dateTime = made.toLocalTime();
            // Each member is marked readable and writable by its owner only.
            info.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            // A failed open or a short write ends the bundle and names the entry in the outcome.
            if (!file.open(QIODevice::WriteOnly, info)
                || file.write(entry.bytes) != entry.bytes.size()) {
                return {BundleOutcome::Step::ZipEntry, entry.name, platform::PrivateFile::Done};
            }
            file.close();
        }
        zip.close();
        if (zip.getZipError() != 0)
            return {BundleOutcome::Step::ZipFinish, QString(), platform::PrivateFile::Done};
    }
    const platform::PrivateFile written = platform::replacePrivateFile(
        QFile::encodeName(target).toStdString(), buffer.data().toStdString());
    // The file step's own result is passed back when it is not Done.
    if (written != platform::PrivateFile::Done)
        return {BundleOutcome::Step::File, QString(), written};
    // A default BundleOutcome is returned once the file has been written.
    return {};
}

} // namespace SupportBundle
