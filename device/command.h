#pragma once

#include "platform/portaccess.h"
#include "platform/serial.h"

#include <QByteArray>

#include <functional>
#include <string>
#include <vector>

// One serial port of the system's list, as the port search sees it.
struct PortEntry
{
    std::string name;        // the system's port name, e.g. "COM7"
    std::string description; // the driver description
    std::string location;    // the path that opens a port whose name carries no COM number
};

// The one AT channel to the device. Synchronous: SendAT writes a command and polls the
// port until the answer is complete or the time runs out. GUI thread only.
class Command
{
public:
    // Driver descriptions of the device's ports (case-sensitive substrings).
    static constexpr const char *kAtPortText = "VARL KTR-70HB USB Serial Driver";
    static constexpr const char *kDiagPortText = "DIAG 901D";
    static constexpr const char *kDiagnosticsPortText = "VARL KTR-70HB Diagnostics Driver";
    static constexpr const char *kDownloadPortText = "QDLoader 9008";

    Command() = default;
    ~Command();
    Command(const Command &) = delete;
    Command &operator=(const Command &) = delete;

    bool SendAT(const char *command, QByteArray *answer, unsigned timeoutMs, const char *okToken,
                const char *errorToken);

    bool OpenComm();
    int OpenCommNew();
    int CloseCom();
    bool IsOpen() const { return opened; }

    void RefreshPortList();
    bool FindATPort(int *portNumber, unsigned windowMs);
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

private:
    bool anyDescriptionContains(const char *text);
    void closeHandleQuietly();
    // The port was lost during an exchange: stop the current run, tell the window.
    void portLost();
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
};
