#pragma once

#include "atanswer.h"

class DeviceState;

// AT+MGOP=<name>[,<values>]: the device's settings and status. With the name alone it is a
// query, answered "+MGOP: <name>,<values>"; with values it sets. dbget answers with a header
// line "+MGOP: dbget" and one "<key>,<value>" line. Returns false for other commands.
bool answerMgop(DeviceState &state, const AtCommand &cmd, AtReply *reply);
