#include "simulator.h"

#include "controllanguage.h"
#include "controlserver.h"
#include "devicerules.h"
#include "ptyport.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>

#include <cstdio>

namespace {

constexpr int kRememberedPaths = 16;

const char *const kAtPortText = "VARL KTR-70HB USB Serial Driver";

// The vendor command that turns the CD-ROM into the modem, and the SCSI status of a command
// the drive does not know (CHECK CONDITION).
const QByteArray kModeSwitchCdb = QByteArray::fromHex("11EE010100010000");
constexpr int kCheckCondition = 2;

// Port descriptions by mode, in listing order.
QStringList portsOf(const QString &mode)
{
    if (mode == QLatin1String("normal"))
        return {QString::fromLatin1(kAtPortText)};
    if (mode == QLatin1String("download"))
        return {QStringLiteral("QDLoader 9008")};
    if (mode == QLatin1String("diag"))
        return {QStringLiteral("DIAG 901D")};
    if (mode == QLatin1String("diagnostics"))
        return {QStringLiteral("VARL KTR-70HB Diagnostics Driver")};
    return {};
}

} // namespace

Simulator::Simulator(QObject *parent) : QObject(parent)
{
    for (QTimer *t : {&m_leaveTimer, &m_returnTimer, &m_hangupTimer, &m_cdromSwitchTimer})
        t->setSingleShot(true);
    // Switched, the drive goes away and the device comes back as a modem.
    connect(&m_cdromSwitchTimer, &QTimer::timeout, this, [this] {
        detach();
        m_mode = QStringLiteral("normal");
        attach(true);
    });
    connect(&m_leaveTimer, &QTimer::timeout, this, [this] {
        detach();
        m_returnTimer.start(qMax(0, m_state.number(QStringLiteral("resetDelayMs"))));
    });
    connect(&m_returnTimer, &QTimer::timeout, this, [this] { attach(true); });
    connect(&m_hangupTimer, &QTimer::timeout, this, [this] { unplugByUser(); });

    // The radio's readings drift as a phone's do: a step of up to 4 either way, kept within
    // the scales the device prints.
    connect(&m_signalTimer, &QTimer::timeout, this, [this] {
        const int every = m_state.number(QStringLiteral("signal.moveMs"));
        if (every <= 0) {
            m_signalTimer.setInterval(1000);
            return;
        }
        m_signalTimer.setInterval(every);
        const struct
        {
            const char *key;
            int low;
            int high;
        } readings[] = {{"signal.rssi", 0, 96},    {"signal.sinr", 0, 127},
                        {"signal.rsrp", 0, 97},    {"signal.rsrq", 0, 34},
                        {"signal.nrRsrp", 0, 126}, {"signal.nrSinr", 0, 127},
                        {"signal.nrRsrq", 0, 127}};
        for (const auto &reading : readings) {
            const QString key = QString::fromLatin1(reading.key);
            const int step = QRandomGenerator::global()->bounded(-4, 5);
            m_state.setNumber(key, qBound(reading.low, m_state.number(key) + step, reading.high));
        }
    });
    m_signalTimer.start(1000);

    connect(&m_shaper, &AnswerShaper::segmentDue, this,
            [this](const QByteArray &bytes) { onSegmentDue(bytes); });
    connect(&m_shaper, &AnswerShaper::answered, this,
            [this](AtReply::After after) { onAnswered(after); });
    connect(&m_shaper, &AnswerShaper::hangupDue, this,
            [this](int delayMs) { onHangupDue(delayMs); });

    // Installing, the device shows only its "DIAG 901D" port; it comes back powering up.
    connect(&m_fota, &FotaProgress::leaveRequested, this, [this] {
        detach();
        m_mode = QStringLiteral("diag");
        attach(false);
    });
    connect(&m_fota, &FotaProgress::returnRequested, this, [this] {
        detach();
        m_mode = QStringLiteral("normal");
        attach(true);
    });
}

Simulator::~Simulator()
{
    shutdown();
}

QStringList Simulator::modes()
{
    return {QStringLiteral("normal"),      QStringLiteral("download"), QStringLiteral("diag"),
            QStringLiteral("diagnostics"), QStringLiteral("cdrom"),    QStringLiteral("absent")};
}

bool Simulator::start(const Options &options, QString *error)
{
    m_options = options;
    if (!modes().contains(options.mode)) {
        *error = QStringLiteral("unknown mode %1").arg(options.mode);
        return false;
    }
    if (!options.stateFile.isEmpty()) {
        QFile file(options.stateFile);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read the state file %1").arg(options.stateFile);
            return false;
        }
        QJsonParseError parseError{};
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
        if (!doc.isObject()) {
            *error = QStringLiteral("state file %1: %2")
                         .arg(options.stateFile, parseError.errorString());
            return false;
        }
        if (!m_state.loadJson(doc.object(), error))
            return false;
    }
    if (!m_log.open(options.logFile, error))
        return false;
    m_portsFile.setPath(options.portsFile);
    m_volumesFile.setPath(options.volumesFile);

    m_control = new ControlServer([this](const QString &line) { return control(line); }, this);
    if (!m_control->listen(options.controlPath, error))
        return false;

    rules::powerUp(m_state, true);
    if (options.mode == QLatin1String("absent")) {
        publishListings();
        return true;
    }
    m_mode = options.mode;
    if (!attach(false)) {
        *error = QStringLiteral("cannot make the device's ports");
        return false;
    }
    return true;
}

void Simulator::shutdown()
{
    m_shaper.cancel();
    for (QTimer *t : {&m_leaveTimer, &m_returnTimer, &m_hangupTimer, &m_cdromSwitchTimer})
        t->stop();
    m_fota.stop();
    if (m_present)
        detach();
    QString error;
    m_portsFile.publish({}, &error);
    m_volumesFile.publish({}, &error);
    if (m_control) {
        m_control->close();
        delete m_control;
        m_control = nullptr;
    }
}

QString Simulator::firstPortPath() const
{
    return m_ports.isEmpty() ? QStringLiteral("-") : m_ports.first()->path();
}

bool Simulator::attach(bool powerUp)
{
    if (m_present)
        detach();
    if (powerUp)
        rules::powerUp(m_state, false);
    bool complete = true;
    for (const QString &description : portsOf(m_mode)) {
        auto *port = new PtyPort(description, this);
        QString error;
        if (!port->open(m_usedPaths, &error)) {
            std::fprintf(stderr, "ktr70hb-sim: %s\n", qPrintable(error));
            delete port;
            complete = false;
            continue;
        }
        m_usedPaths.append(port->path());
        while (m_usedPaths.size() > kRememberedPaths)
            m_usedPaths.removeFirst();
        if (m_options.logBytes) {
            connect(port, &PtyPort::bytesReceived, this,
                    [this](const QByteArray &bytes) { m_log.in(bytes); });
        }
        if (description == QLatin1String(kAtPortText)) {
            m_atPort = port;
            connect(port, &PtyPort::commandReceived, this,
                    [this](const QByteArray &line) { onCommand(line); });
        } else {
            // The download and diagnostic ports take what they are sent and answer nothing.
            connect(port, &PtyPort::commandReceived, this,
                    [this](const QByteArray &line) { m_log.rx(line); });
        }
        m_ports.append(port);
    }
    m_present = true;
    m_log.event(QStringLiteral("plug %1 %2").arg(m_mode, firstPortPath()));
    publishListings();
    return complete;
}

void Simulator::detach()
{
    m_shaper.cancel();
    m_hangupTimer.stop();
    m_leaveTimer.stop();
    m_queue.clear();
    m_leaving = false;
    for (PtyPort *port : qAsConst(m_ports)) {
        port->close();
        port->deleteLater();
    }
    m_ports.clear();
    m_atPort = nullptr;
    if (m_present)
        m_log.event(QStringLiteral("unplug"));
    m_present = false;
    publishListings();
}

void Simulator::publishListings()
{
    QStringList ports;
    for (const PtyPort *port : qAsConst(m_ports))
        ports.append(port->path() + QLatin1Char('\t') + port->description());
    QStringList volumes;
    if (m_present && m_mode == QLatin1String("cdrom")) {
        const QString root = QDir(m_options.dir).filePath(QStringLiteral("cdrom"));
        QDir().mkpath(root);
        QFile node(cdromDevicePath());
        if (!node.exists() && node.open(QIODevice::WriteOnly))
            node.close();
        volumes.append(root + QStringLiteral("\tCDFS\t") + m_state.str(QStringLiteral("cdrom.name"))
                       + QLatin1Char('\t') + cdromDevicePath());
    }
    QString error;
    if (!m_portsFile.publish(ports, &error) || !m_volumesFile.publish(volumes, &error))
        std::fprintf(stderr, "ktr70hb-sim: %s\n", qPrintable(error));
}

void Simulator::unplugByUser()
{
    m_returnTimer.stop();
    m_cdromSwitchTimer.stop();
    // An update that was installing stays where it was: plugged in again, the device goes on.
    m_fota.stop();
    detach();
}

void Simulator::onCommand(const QByteArray &line)
{
    m_log.rx(line);
    if (m_leaving)
        return; // restarting: the device no longer listens
    m_queue.append(line);
    QTimer::singleShot(0, this, [this] { processNext(); });
}

void Simulator::processNext()
{
    if (m_shaper.isAnswering() || !m_atPort)
        return;
    while (!m_queue.isEmpty()) {
        const AtReply reply = m_engine.handle(m_queue.takeFirst());
        if (reply.segments.isEmpty())
            continue; // an empty line: no answer, and no fault spent on it
        m_shaper.answer(reply);
        return;
    }
}

void Simulator::onSegmentDue(const QByteArray &bytes)
{
    if (!m_atPort)
        return;
    m_atPort->write(bytes);
    m_log.tx(bytes);
}

void Simulator::onAnswered(AtReply::After after)
{
    switch (after) {
    case AtReply::After::Reboot:
        scheduleReboot();
        break;
    case AtReply::After::StartFota:
        m_fota.start();
        break;
    case AtReply::After::Nothing:
        break;
    }
    QTimer::singleShot(0, this, [this] { processNext(); });
}

void Simulator::onHangupDue(int delayMs)
{
    if (delayMs <= 0) {
        unplugByUser();
        return;
    }
    // The first part stays readable for a while: a closing master throws away what the slave
    // has not read yet.
    m_leaving = true;
    m_hangupTimer.start(delayMs);
}

void Simulator::scheduleReboot()
{
    m_leaving = true;
    m_fota.stop();
    m_leaveTimer.start(qMax(0, m_state.number(QStringLiteral("resetLeaveMs"))));
}

QString Simulator::control(const QString &line)
{
    return runControl(*this, line);
}

bool Simulator::plug()
{
    m_returnTimer.stop();
    if (!attach(true))
        return false;
    if (m_fota.isInstalling()) {
        if (m_mode == QLatin1String("diag"))
            m_fota.resumeInstall();
        else
            m_fota.cancel();
    }
    return true;
}

QString Simulator::cdromDevicePath() const
{
    return QDir(m_options.dir).filePath(QStringLiteral("cdrom-device"));
}

QString Simulator::scsi(const QByteArray &cdb)
{
    if (!m_present || m_mode != QLatin1String("cdrom"))
        return QStringLiteral("error no cd-rom drive");
    m_log.event(QStringLiteral("scsi %1").arg(QString::fromLatin1(cdb.toHex().toUpper())));
    if (cdb != kModeSwitchCdb)
        return QStringLiteral("ok %1").arg(kCheckCondition);
    const int status = m_state.number(QStringLiteral("cdrom.scsiStatus"));
    if (status == 0 && !m_cdromSwitchTimer.isActive())
        m_cdromSwitchTimer.start(qMax(0, m_state.number(QStringLiteral("cdrom.switchMs"))));
    return QStringLiteral("ok %1").arg(status);
}

void Simulator::quit()
{
    QTimer::singleShot(0, this, [this] { emit quitRequested(); });
}
