#include "atanswer.h"

#include "devicestate.h"

AtReply AtReply::of(const QByteArray &bytes)
{
    AtReply reply;
    reply.segments.append(AtSegment{0, bytes});
    return reply;
}

QByteArray AtReply::allBytes() const
{
    QByteArray all;
    for (const AtSegment &s : segments)
        all += s.bytes;
    return all;
}

namespace {

QList<QByteArray> splitArgs(const QByteArray &raw)
{
    QList<QByteArray> out;
    QByteArray current;
    bool inQuotes = false;
    bool wasQuoted = false;
    auto finish = [&]() {
        out.append(wasQuoted ? current : current.trimmed());
        current.clear();
        wasQuoted = false;
    };
    for (char c : raw) {
        if (c == '"') {
            if (!inQuotes) {
                current = current.trimmed();
                wasQuoted = true;
            }
            inQuotes = !inQuotes;
        } else if (c == ',' && !inQuotes) {
            finish();
        } else if (!(wasQuoted && !inQuotes)) {
            // Text after a closing quote (blanks before the comma) is dropped.
            current += c;
        }
    }
    finish();
    return out;
}

const char *cmeText(CmeError code)
{
    switch (code) {
    case CmeError::OperationNotAllowed:
        return "operation not allowed";
    case CmeError::OperationNotSupported:
        return "operation not supported";
    case CmeError::SimNotInserted:
        return "SIM not inserted";
    case CmeError::SimPinRequired:
        return "SIM PIN required";
    case CmeError::SimPukRequired:
        return "SIM PUK required";
    case CmeError::SimFailure:
        return "SIM failure";
    case CmeError::IncorrectPassword:
        return "incorrect password";
    case CmeError::NotFound:
        return "not found";
    case CmeError::NoNetworkService:
        return "no network service";
    case CmeError::IncorrectParameters:
        return "Incorrect parameters";
    }
    return "unknown";
}

} // namespace

AtCommand parseAtCommand(const QByteArray &line)
{
    AtCommand cmd;
    cmd.line = line.trimmed();
    if (cmd.line.size() < 2 || cmd.line.left(2).toUpper() != "AT")
        return cmd;
    cmd.valid = true;
    const QByteArray body = cmd.line.mid(2);
    if (body.isEmpty())
        return cmd;
    if (body.at(0) != '+' && body.at(0) != '^') {
        // A basic command: "E1", "I", "Z".
        cmd.name = body.toUpper().trimmed();
        return cmd;
    }
    int end = 1;
    while (end < body.size() && body.at(end) != '=' && body.at(end) != '?')
        ++end;
    cmd.name = body.left(end).toUpper().trimmed();
    const QByteArray rest = body.mid(end);
    if (rest.isEmpty()) {
        cmd.form = AtCommand::Form::Exec;
    } else if (rest == "?") {
        cmd.form = AtCommand::Form::Query;
    } else if (rest == "=?") {
        cmd.form = AtCommand::Form::Test;
    } else if (rest.startsWith('=')) {
        cmd.form = AtCommand::Form::Set;
        cmd.rawArgs = rest.mid(1);
        cmd.args = splitArgs(cmd.rawArgs);
    } else {
        // Text after a "?" that is not the end of the line: not a command the device knows.
        cmd.valid = false;
    }
    return cmd;
}

namespace answer {

QByteArray info(const QByteArray &text)
{
    return "\r\n" + text + "\r\n";
}

QByteArray ok()
{
    return QByteArrayLiteral("\r\nOK\r\n");
}

QByteArray okWith(const QList<QByteArray> &lines)
{
    QByteArray text;
    for (const QByteArray &l : lines)
        text += (text.isEmpty() ? "" : "\r\n") + l;
    return info(text) + ok();
}

QByteArray error()
{
    return QByteArrayLiteral("\r\nERROR\r\n");
}

QByteArray cme(const DeviceState &state, CmeError code, const char *vendorText)
{
    switch (state.number(QStringLiteral("cmee"))) {
    case 0:
        return error();
    case 1:
        return info("+CME ERROR: " + QByteArray::number(int(code)));
    default:
        return info(QByteArray("+CME ERROR: ") + (vendorText ? vendorText : cmeText(code)));
    }
}

QByteArray quoted(const QString &text)
{
    return '"' + text.toUtf8() + '"';
}

} // namespace answer
