#pragma once

#include "atanswer.h"

#include <cstddef>
#include <optional>

class DeviceState;

// A family of commands as a table the families share (standardcommands.cpp,
// vendorcommands.cpp, mgopcommands.cpp):
//   AtCommandEntry      one row: the names it answers, the form it takes, its handler
//   answerFromTable()   the one lookup: the first row that takes the command answers it
//   stateAnswer<F>      a handler made of F(state), which gives the answer's bytes
//   commandAnswer<F>    a handler made of F(state, cmd), which gives the answer's bytes

using AtHandler = AtReply (*)(DeviceState &state, const AtCommand &cmd);

// One row. names: one or more names parted by "|" ("+GSN|+CGSN"), upper case as
// parseAtCommand() gives them; "" is the bare "AT". form: the one form the row answers, or
// kAnyForm.
struct AtCommandEntry
{
    const char *names;
    std::optional<AtCommand::Form> form;
    AtHandler answer;
};

constexpr std::optional<AtCommand::Form> kAnyForm = std::nullopt;

// Walks the rows in order; the first whose names hold cmd.name and whose form fits writes
// *reply. False, with *reply untouched, when no row takes the command.
bool answerFromTable(const AtCommandEntry *rows, std::size_t count, DeviceState &state,
                     const AtCommand &cmd, AtReply *reply);

template <std::size_t N>
bool answerFromTable(const AtCommandEntry (&rows)[N], DeviceState &state, const AtCommand &cmd,
                     AtReply *reply)
{
    return answerFromTable(rows, N, state, cmd, reply);
}

template <auto answerOf> AtReply stateAnswer(DeviceState &state, const AtCommand &)
{
    return AtReply::of(answerOf(state));
}

template <auto answerOf> AtReply commandAnswer(DeviceState &state, const AtCommand &cmd)
{
    return AtReply::of(answerOf(state, cmd));
}
