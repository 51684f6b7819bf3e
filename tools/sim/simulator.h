#pragma once

#include "answershaper.h"
#include "atengine.h"
#include "controltarget.h"
#include "devicestate.h"
#include "eventlog.h"
#include "fotaprogress.h"
#include "listingfile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class ControlServer;
class PtyPort;

// The simulated KTR-70HB's life cycle: its state, its ports as pseudo-terminals listed in
// the ports file, plugging in and out, restarts, and the commands it reads in order. The
// other jobs have their own files:
//   answershaper.h      each answer, shaped by the armed faults and written over time
//   fotaprogress.h      the over-the-air update's steps
//   controllanguage.h   the control socket's commands, which act on this (ControlTarget)
class Simulator : public QObject, private ControlTarget
{
    Q_OBJECT

public:
    struct Options
    {
        QString dir;
        QString portsFile;
        QString volumesFile;
        QString stateFile;
        QString controlPath;
        QString logFile;
        QString mode = QStringLiteral("normal");
        // Also log every read of a port byte for byte ("in" lines).
        bool logBytes = false;
    };

    explicit Simulator(QObject *parent = nullptr);
    ~Simulator() override;

    // Loads the state, opens the log and the control socket, plugs the device in.
    bool start(const Options &options, QString *error);
    // Takes the device's lines out of the ports and volumes files and closes everything.
    void shutdown();

    // The first listed port, "-" when the mode lists none.
    QString firstPortPath() const override;
    // One control command; the reply line.
    QString control(const QString &line);

    static QStringList modes();

signals:
    void quitRequested();

private:
    // Plugs the device in, in m_mode: new pseudo-terminals, listed. False when a port
    // could not be made.
    bool attach(bool powerUp);
    void detach();
    void publishListings();
    void unplugByUser();

    void onCommand(const QByteArray &line);
    void processNext();
    void onSegmentDue(const QByteArray &bytes);
    void onAnswered(AtReply::After after);
    void onHangupDue(int delayMs);

    void scheduleReboot();

    // ControlTarget
    DeviceState &state() override { return m_state; }
    AnswerShaper::Fault &armedFault() override { return m_shaper.armed(); }
    QStringList modeNames() const override { return modes(); }
    bool isPlugged() const override { return m_present; }
    bool hasAtPort() const override { return m_atPort != nullptr; }
    void unplug() override { unplugByUser(); }
    void setMode(const QString &mode) override { m_mode = mode; }
    bool plug() override;
    void reboot() override { scheduleReboot(); }
    bool fotaNext() override { return m_fota.next(); }
    void quit() override;
    QString scsi(const QByteArray &cdb) override;

    // The CD-ROM volume's device node: a plain file, listed as the volume's fourth field.
    QString cdromDevicePath() const;

    Options m_options;
    DeviceState m_state;
    AtEngine m_engine{m_state};
    EventLog m_log;
    ListingFile m_portsFile;
    ListingFile m_volumesFile;
    ControlServer *m_control = nullptr;

    QString m_mode = QStringLiteral("normal");
    bool m_present = false;
    QList<PtyPort *> m_ports;
    PtyPort *m_atPort = nullptr;
    QStringList m_usedPaths;

    QList<QByteArray> m_queue;
    AnswerShaper m_shaper;

    bool m_leaving = false;
    QTimer m_leaveTimer;
    QTimer m_returnTimer;
    QTimer m_hangupTimer;
    QTimer m_cdromSwitchTimer; // from CD-ROM to modem mode after the switch command
    QTimer m_signalTimer;      // moves the signal values every signal.moveMs (0: still)

    FotaProgress m_fota{m_state, m_log};
};
