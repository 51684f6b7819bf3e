#pragma once

#include <QString>

class DeviceState;

// How the device's state hangs together: what a SIM waits for, how codes are checked and
// counted, whether there is service, what a power-up resets.
namespace rules {

constexpr int kSimPinTries = 3;
constexpr int kSimPukTries = 10;

enum class SimCode
{
    Ready,
    Pin,
    Puk,
    Absent,
    Failure
};
enum class Check
{
    Accepted,
    Wrong,
    Blocked
};

int activeSlot(const DeviceState &state);
SimCode simCode(const DeviceState &state, int slot);

// A SIM PIN against the slot's PIN; a wrong one costs an attempt (none left: PUK needed).
Check checkSimPin(DeviceState &state, int slot, const QString &pin);
// A PUK with the new PIN; accepted, the SIM is unblocked and unlocked with the new PIN.
Check checkSimPuk(DeviceState &state, int slot, const QString &puk, const QString &newPin);

// Device lock: 0 off, 1 on and waiting for the ME-PIN, 2 on and unlocked.
int meLockState(const DeviceState &state);
Check checkMePin(DeviceState &state, const QString &pin);

// Registered with a usable SIM and the radio on.
bool hasService(const DeviceState &state);

// A power-up: the locks close again, echo and radio return to their defaults, and the
// device's own SIM-PIN auto entry unlocks the active SIM. At the first start only the auto
// entry runs, so a state file is taken as it stands.
void powerUp(DeviceState &state, bool firstStart);

bool isDigits(const QString &text, int minLength, int maxLength);

} // namespace rules
