#include "atcommandtable.h"

namespace {

bool namesHold(const char *names, const QByteArray &name)
{
    const QList<QByteArray> list = QByteArray(names).split('|');
    return list.contains(name);
}

} // namespace

bool answerFromTable(const AtCommandEntry *rows, std::size_t count, DeviceState &state,
                     const AtCommand &cmd, AtReply *reply)
{
    for (std::size_t i = 0; i < count; ++i) {
        const AtCommandEntry &row = rows[i];
        if ((!row.form || *row.form == cmd.form) && namesHold(row.names, cmd.name)) {
            *reply = row.answer(state, cmd);
            return true;
        }
    }
    return false;
}
