#pragma once

#include "atanswer.h"

class DeviceState;

// The device's own commands outside AT+MGOP: ^DEVLOCK, ^CPIN, ^SIMSLOT, ^SYSINFOEX, ^HCSQ,
// ^MAPCFG, +TEMP, +URCCFG, +RESET, +MGBTUPDATE. Returns false for any other command.
bool answerVendor(DeviceState &state, const AtCommand &cmd, AtReply *reply);

// The answer of AT+MGBTUPDATE: progress lines written apart over about a second, the last
// one with the final OK.
AtReply bootloaderUpdateReply();
