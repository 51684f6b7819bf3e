#pragma once

#include "atanswer.h"
#include "atengine.h"
#include "devicestate.h"
#include "eventlog.h"
#include "listingfile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class ControlServer;
class PtyPort;

// The simulated KTR-70HB: its state, its ports as pseudo-terminals listed in the ports file,
// the answers it writes, what it does over time (restarts, over-the-air update) and the
// faults a test injects through the control socket.
class Simulator : public QObject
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
    };

    explicit Simulator(QObject *parent = nullptr);
    ~Simulator() override;

    // Loads the state, opens the log and the control socket, plugs the device in.
    bool start(const Options &options, QString *error);
    // Takes the device's lines out of the ports and volumes files and closes everything.
    void shutdown();

    // The first listed port, "-" when the mode lists none.
    QString firstPortPath() const;
    // One control command; the reply line.
    QString control(const QString &line);

    static QStringList modes();

signals:
    void quitRequested();

private:
    // Faults armed for the next answered command.
    struct Fault
    {
        int chunks = 0;
        int lateMs = 0;
        int bigBytes = 0;
        bool silent = false;
        bool garbage = false;
        bool hangup = false;
        int hangupDelayMs = 0;
        bool hasRaw = false;
        QByteArray raw; // escaped as in the log; "|" parts the pieces
    };

    // Plugs the device in, in m_mode: new pseudo-terminals, listed. False when a port
    // could not be made.
    bool attach(bool powerUp);
    void detach();
    void publishListings();
    void unplugByUser();

    void onCommand(const QByteArray &line);
    void processNext();
    void writeNextSegment();
    void finishAnswer();
    QList<AtSegment> shapeAnswer(const AtReply &reply, const Fault &fault) const;

    void scheduleReboot();
    void startFota();
    void fotaStep();

    QString faultCommand(const QString &line, const QStringList &words);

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
    QList<AtSegment> m_plan;
    int m_planIndex = 0;
    bool m_answering = false;
    bool m_hangupAfterPlan = false;
    int m_hangupDelayMs = 0;
    AtReply::After m_after = AtReply::After::Nothing;
    QTimer m_segmentTimer;
    Fault m_fault;

    bool m_leaving = false;
    QTimer m_leaveTimer;
    QTimer m_returnTimer;
    QTimer m_hangupTimer;

    QStringList m_fotaSteps;
    int m_fotaIndex = 0;
    QTimer m_fotaTimer;
};
