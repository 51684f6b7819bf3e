#pragma once

#include <QByteArray>
#include <QList>

class DeviceState;

// One command line as the device reads it. "AT+CLCK=\"SC\",2" gives name "+CLCK", form Set,
// args {"SC", "2"}; "ATE1" gives name "E1", form Exec.
struct AtCommand
{
    enum class Form
    {
        Exec,
        Query,
        Set,
        Test
    };

    QByteArray line; // the received text, trimmed, without its line end
    QByteArray name; // upper case, with its "+" or "^"; empty for a bare "AT"
    Form form = Form::Exec;
    QByteArray rawArgs;     // the text after "=", as received
    QList<QByteArray> args; // rawArgs split at commas outside quotes, trimmed, unquoted
    // The argument at index, empty when there are fewer.
    QByteArray arg(int index) const { return index < args.size() ? args.at(index) : QByteArray(); }
    bool valid = false; // the line starts with "AT"
};

// A part of an answer and the pause before it is written.
struct AtSegment
{
    int delayMs = 0;
    QByteArray bytes;
};

// What the device does with one command: the bytes it writes, and what follows them.
struct AtReply
{
    enum class After
    {
        Nothing,
        Reboot,
        StartFota
    };

    QList<AtSegment> segments;
    After after = After::Nothing;

    static AtReply of(const QByteArray &bytes);
    QByteArray allBytes() const;
};

// 3GPP 27.007 error numbers with their verbose texts.
enum class CmeError
{
    OperationNotAllowed = 3,
    OperationNotSupported = 4,
    SimNotInserted = 10,
    SimPinRequired = 11,
    SimPukRequired = 12,
    SimFailure = 13,
    IncorrectPassword = 16,
    NotFound = 22,
    NoNetworkService = 30,
    IncorrectParameters = 50,
};

// Parses a received line (without "\r").
AtCommand parseAtCommand(const QByteArray &line);

// Answer layouts (verbose result codes, ATV1): the information text and the final result
// are each framed by "\r\n"; the lines of one information text are parted by one "\r\n"
// ("\r\nRevision: v1.1.0\r\nIMEI: 3567...\r\n\r\nOK\r\n").
namespace answer {
QByteArray info(const QByteArray &text);
QByteArray ok();
QByteArray okWith(const QList<QByteArray> &lines);
QByteArray error();
// "+CME ERROR: <text>" (AT+CMEE=2, the device's default), "+CME ERROR: <n>" (AT+CMEE=1) or
// "ERROR" (AT+CMEE=0). A vendor text, when given, replaces the standard verbose text.
QByteArray cme(const DeviceState &state, CmeError code, const char *vendorText = nullptr);
QByteArray quoted(const QString &text);
} // namespace answer
