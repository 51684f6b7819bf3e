#pragma once

#include "atanswer.h"

class DeviceState;

// The basic and 3GPP 27.007 commands (AT, ATE, ATI, +CMEE, +GSN, +CNUM, +CPIN, +CLCK,
// +CPWD, +COPS, +CEER, +CFUN...). Returns false when the command is not one of them.
bool answerStandard(DeviceState &state, const AtCommand &cmd, AtReply *reply);

// Enters the code the active SIM waits for: PIN, or PUK and new PIN (+CPIN= and ^CPIN=).
QByteArray enterSimCode(DeviceState &state, const AtCommand &cmd);
