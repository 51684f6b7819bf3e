#pragma once

#include "platform/portaccess.h"
#include "platform/serial.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QObject;

// One serial port of the system's list, as the port search sees it.
struct PortEntry
{
    std::string name;        // the system's port name, e.g. "COM7"
    std::string description; // the driver description
    std::string location;    // the path that opens a port whose name carries no COM number
};

// The one AT channel to the device. GUI thread only. Two forms of one exchange (discard the
// input, write, read every 50 ms until an end token or the time-out):
// - request() queues it: one exchange is in flight at a time, its 50 ms read spacings are
//   timer states (platform::clock::after), the event loop runs meanwhile, and the caller hears
//   of the end through a callback. A Command::Run owns the channel for an operation's steps.
// - SendAT() runs it at once and blocks the calling thread for its read spacings. It never
//   writes while a run is open (it returns false then). A request outside any run that is in
//   flight ends first (SendAT does its remaining reads at once); those waiting behind it go
//   after SendAT's own. So the bytes of two exchanges never interleave.
class Command
{
public:
    // How a queued exchange ended.
    enum class Result
    {
        Answered, // the ok token came (and no error word)
        Refused,  // an end token came and the answer holds "ERROR" or "error"
        TimedOut, // no end token within the time-out (the port stays open)
        PortLost, // no port to open, or a line error, failed write or failed read
        Skipped   // nothing written: the request's run had timed out or lost the port
    };
    struct Reply
    {
        Result result = Result::Skipped;
        // The whole answer, when one came (Answered or Refused).
        QByteArray answer;
        bool ok() const { return result == Result::Answered; }
        // The device answered (OK or an error): a run of reads goes on after it, as after a
        // Sequence's refused exchange; it stops after a time-out, a lost port or a skip.
        bool answered() const { return result == Result::Answered || result == Result::Refused; }
    };
    using Done = std::function<void(const Reply &)>;

    // Driver descriptions of the device's ports (case-sensitive substrings).
    static constexpr const char *kAtPortText = "VARL KTR-70HB USB Serial Driver";
    static constexpr const char *kDiagPortText = "DIAG 901D";
    static constexpr const char *kDiagnosticsPortText = "VARL KTR-70HB Diagnostics Driver";
    static constexpr const char *kDownloadPortText = "QDLoader 9008";

    Command();
    ~Command();
    Command(const Command &) = delete;
    Command &operator=(const Command &) = delete;

    bool SendAT(const char *command, QByteArray *answer, unsigned timeoutMs, const char *okToken,
                const char *errorToken);

    // Queues one exchange; done is called once, from the event loop, when it has ended (never
    // from within this call). Requests go first in, first out, one at a time; while a Run is
    // open only its requests go. When context is destroyed before the end, done is not called
    // (the exchange still runs to its end, so the next one finds the bytes in order).
    void request(QByteArray command, unsigned timeoutMs, const char *okToken,
                 const char *errorToken, QObject *context, Done done);
    // An exchange is in flight or waits in the queue, or a run is open.
    bool isBusy() const;

    bool OpenComm();
    int OpenCommNew();
    int CloseCom();
    bool IsOpen() const { return opened; }

    void RefreshPortList();
    bool FindATPort(int *portNumber, unsigned windowMs);
    // An AT port is in the kept list (one look, no sleep); without one the channel closes.
    bool CheckATPort();
    // The open AT port is still in the system's list (the kept list: no search, no sleep).
    // False when no port is open, and when the device was re-plugged as a new port.
    bool openPortListed();
    bool HasATPort();
    bool HasDiagPort();
    bool HasDiagnosticsPort();
    bool HasDownloadPort();

    // The path OpenCommNew opens: the COM number logic for COM names, else the location.
    static std::string devicePathFor(const std::string &portName, const std::string &location,
                                     int number);
    // The number after "COM" in a port name (leading digits), 0 when there is none.
    static int portNumberOf(const std::string &portName);
    // The path of the AT port found by the last search (empty before one found it).
    std::string atPortPath() const
    {
        return atPortName.empty() && atPortLocation.empty()
                   ? std::string()
                   : devicePathFor(atPortName, atPortLocation, portNumber);
    }

    // Called when the port was lost during an exchange (a line error, a failed write or
    // read) and has been closed. The window registers its stopPolling here, so that the
    // heartbeat starts the device afresh; without a handler the channel only closes the port.
    void setLineErrorHandler(std::function<void()> handler)
    {
        lineErrorHandler = std::move(handler);
    }

    // Why the AT port, listed by the last search, could not be opened; null while the port
    // opens or is not listed. Found once per episode: from the first failed open until the
    // port opens or leaves the list, or the open fails differently. The run log gets the
    // reason once per episode (the "Open com fail" line comes with every attempt).
    const platform::PortAccess *openFailure() const
    {
        return hasOpenFailure ? &lastOpenFailure : nullptr;
    }

    // A run of exchanges that belong together: a poll tick, a strip refresh, a page's read.
    // After the first exchange of the run that timed out or lost the port, the rest of the
    // run fail at once without writing anything, so a silent device holds the window for one
    // time-out, not one per exchange; the next run asks again. Runs nest: the outermost one
    // ends the stall. Exchanges outside a run (user operations) are never skipped.
    //
    //     const Command::Sequence sequence(host.channel());
    //     readA(); readB(); // readB sends nothing when readA timed out
    class Sequence
    {
    public:
        explicit Sequence(Command &command) : channel(command) { ++channel.sequenceDepth; }
        // A blocking run that continues a chain of queued reads (ReadChain) which has stalled
        // already: it writes nothing, as if its own first exchange had timed out.
        Sequence(Command &command, bool continuesStalled) : Sequence(command)
        {
            if (continuesStalled)
                channel.stalled = true;
        }
        ~Sequence()
        {
            if (--channel.sequenceDepth == 0)
                channel.stalled = false;
        }
        Sequence(const Sequence &) = delete;
        Sequence &operator=(const Sequence &) = delete;

    private:
        Command &channel;
    };
    // True while the current run has stopped asking.
    bool isStalled() const { return stalled; }

    // An operation's queued exchanges that own the channel while it lives: its requests go
    // before everybody else's, and nobody else's goes while it is open. After its first
    // exchange that timed out or lost the port, the rest of its requests end Skipped without
    // writing anything (unless it sends all: a user operation that must switch the radio back
    // on after a refused or silent step); other callers' requests are not affected. Requests still
    // queued when it ends are dropped (no callback); one in flight runs to its end.
    //
    //     run = std::make_unique<Command::Run>(channel);
    //     run->request("AT+CFUN=4\r\n", 3000, "OK", "ERROR", this, [this](auto &reply) {...});
private:
    struct RunState;
    struct Queue;

public:
    class Run
    {
    public:
        enum class AfterFailure
        {
            SkipRest, // a run of reads: one time-out is enough
            SendAll   // a user operation: every step is sent, as its outcome needs
        };
        explicit Run(Command &command, AfterFailure afterFailure = AfterFailure::SkipRest);
        ~Run();
        Run(const Run &) = delete;
        Run &operator=(const Run &) = delete;

        void request(QByteArray command, unsigned timeoutMs, const char *okToken,
                     const char *errorToken, QObject *context, Done done);
        // An exchange of the run timed out or lost the port: the rest is skipped.
        bool isStalled() const;

    private:
        Command &channel;
        // The channel's queue: a run that ends after its channel leaves nothing behind.
        std::weak_ptr<Queue> queue;
        std::shared_ptr<RunState> state;
    };

private:
    // One exchange's steps, shared by SendAT and the queue: begin (open, discard, write), then
    // after each 50 ms spacing one read step, until it ends.
    struct Exchange;
    enum class Step
    {
        Wait, // another 50 ms spacing, then readStep
        Ended
    };
    Step beginExchange(Exchange &exchange);
    Step readStep(Exchange &exchange);
    void endExchange(Exchange &exchange, Result result);
    struct Pending;
    // A queued exchange as request() and Run::request() make it (no run yet).
    static Pending pendingExchange(const QByteArray &command, unsigned timeoutMs,
                                   const char *okToken, const char *errorToken, QObject *context,
                                   Done done);
    void enqueue(Pending pending);
    void pump();
    void scheduleRead();
    void finishInFlight();
    // SendAT came while a request outside any run is in flight: its remaining read steps at
    // once (blocking, as SendAT does), then its end as usual.
    void finishCurrentNow();
    // An exchange's read steps to its end, its spacings slept (SendAT's blocking form).
    void readToEnd(Exchange &exchange);
    void deliver(Pending &pending, const Reply &reply);
    void closeRun(const std::shared_ptr<RunState> &run);

    bool anyDescriptionContains(const char *text);
    void closeHandleQuietly();
    // The port was lost during an exchange: stop the current run (a Sequence), tell the window.
    void portLost(bool inSequence);
    // After a failed open of path: keeps the reason, logging it when the episode is new.
    void noteOpenFailure(const std::string &path, unsigned long systemError);

    platform::SerialHandle handle = platform::kInvalidSerialHandle;
    std::vector<PortEntry> ports;
    bool opened = false;
    int portNumber = 0;
    int comNumber = 0;
    int baudRate = 115200;
    int parity = 0;
    int byteSize = 8;
    int stopBits = 0;
    // The AT port found by the last search: its name and the path that opens it.
    std::string atPortName;
    std::string atPortLocation;
    std::function<void()> lineErrorHandler;
    platform::PortAccess lastOpenFailure;
    bool hasOpenFailure = false;
    int sequenceDepth = 0;
    bool stalled = false;
    std::shared_ptr<Queue> queue;
};
