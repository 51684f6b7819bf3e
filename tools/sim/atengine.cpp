#include "atengine.h"

#include "devicestate.h"
#include "mgopcommands.h"
#include "standardcommands.h"
#include "vendorcommands.h"

AtReply AtEngine::handle(const QByteArray &line)
{
    if (line.trimmed().isEmpty())
        return {};
    // The echo goes out as the line was typed, before the answer; ATE0 itself is still
    // echoed, ATE1 is not.
    const bool echo = m_state.flag(QStringLiteral("echo"));
    const AtCommand cmd = parseAtCommand(line);
    AtReply reply;
    if (isRefused(line)) {
        reply = AtReply::of(answer::cme(m_state, CmeError::OperationNotAllowed));
    } else if (!cmd.valid
               || !(answerStandard(m_state, cmd, &reply) || answerVendor(m_state, cmd, &reply)
                    || answerMgop(m_state, cmd, &reply))) {
        reply = AtReply::of(answer::error());
    }
    if (echo && !reply.segments.isEmpty())
        reply.segments.first().bytes.prepend(line + '\r');
    return reply;
}

bool AtEngine::isRefused(const QByteArray &line) const
{
    const QString text = QString::fromUtf8(line.trimmed());
    const QStringList prefixes =
        m_state.str(QStringLiteral("refuse")).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &prefix : prefixes) {
        if (text.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}
