#pragma once

#include "atanswer.h"

class DeviceState;

// The device's command interpreter: one received line in, the device's answer out (with the
// echo of the line when echo is on). Answers EVERY command the program sends; anything
// else gets ERROR. Names are matched without regard to case.
class AtEngine
{
public:
    explicit AtEngine(DeviceState &state) : m_state(state) {}

    // line: the received text without its "\r". An empty line gets no answer at all.
    AtReply handle(const QByteArray &line);

private:
    // The line starts with one of the prefixes of the state key "refuse" (parted by "|").
    bool isRefused(const QByteArray &line) const;

    DeviceState &m_state;
};
