#include "devicerules.h"

#include "devicestate.h"

namespace rules {

int activeSlot(const DeviceState &state)
{
    return state.number(QStringLiteral("sim.activeSlot")) == 2 ? 2 : 1;
}

SimCode simCode(const DeviceState &state, int slot)
{
    if (!state.flag(DeviceState::simKey(slot, "present")))
        return SimCode::Absent;
    if (state.flag(DeviceState::simKey(slot, "failure")))
        return SimCode::Failure;
    if (state.number(DeviceState::simKey(slot, "pinAttempts")) <= 0) {
        if (state.number(DeviceState::simKey(slot, "pukAttempts")) <= 0)
            return SimCode::Failure;
        return SimCode::Puk;
    }
    if (state.flag(DeviceState::simKey(slot, "pinEnabled"))
        && !state.flag(DeviceState::simKey(slot, "verified")))
        return SimCode::Pin;
    return SimCode::Ready;
}

Check checkSimPin(DeviceState &state, int slot, const QString &pin)
{
    const QString attemptsKey = DeviceState::simKey(slot, "pinAttempts");
    const int attempts = state.number(attemptsKey);
    if (attempts <= 0)
        return Check::Blocked;
    if (pin == state.str(DeviceState::simKey(slot, "pin"))) {
        state.setNumber(attemptsKey, kSimPinTries);
        return Check::Accepted;
    }
    state.setNumber(attemptsKey, attempts - 1);
    return Check::Wrong;
}

Check checkSimPuk(DeviceState &state, int slot, const QString &puk, const QString &newPin)
{
    const QString attemptsKey = DeviceState::simKey(slot, "pukAttempts");
    const int attempts = state.number(attemptsKey);
    if (attempts <= 0)
        return Check::Blocked;
    if (puk != state.str(DeviceState::simKey(slot, "puk"))) {
        state.setNumber(attemptsKey, attempts - 1);
        return Check::Wrong;
    }
    state.setNumber(attemptsKey, kSimPukTries);
    state.setNumber(DeviceState::simKey(slot, "pinAttempts"), kSimPinTries);
    state.setStr(DeviceState::simKey(slot, "pin"), newPin);
    state.setFlag(DeviceState::simKey(slot, "verified"), true);
    return Check::Accepted;
}

int meLockState(const DeviceState &state)
{
    if (!state.flag(QStringLiteral("mePin.enabled")))
        return 0;
    return state.flag(QStringLiteral("mePin.unlocked")) ? 2 : 1;
}

Check checkMePin(DeviceState &state, const QString &pin)
{
    const QString attemptsKey = QStringLiteral("mePin.attempts");
    const int attempts = state.number(attemptsKey);
    if (attempts <= 0)
        return Check::Blocked;
    if (pin == state.str(QStringLiteral("mePin.code"))) {
        state.setNumber(attemptsKey, state.number(QStringLiteral("mePin.maxAttempts")));
        return Check::Accepted;
    }
    state.setNumber(attemptsKey, attempts - 1);
    return Check::Wrong;
}

bool hasService(const DeviceState &state)
{
    return state.number(QStringLiteral("radio")) == 1
           && state.str(QStringLiteral("networkType")) != QLatin1String("NOSERVICE")
           && simCode(state, activeSlot(state)) == SimCode::Ready;
}

void powerUp(DeviceState &state, bool firstStart)
{
    if (!firstStart) {
        state.setFlag(QStringLiteral("mePin.unlocked"), false);
        state.setFlag(QStringLiteral("sim1.verified"), false);
        state.setFlag(QStringLiteral("sim2.verified"), false);
        state.setFlag(QStringLiteral("echo"), false);
        state.setNumber(QStringLiteral("radio"), 1);
    }
    const int slot = activeSlot(state);
    const QString autoPin = state.str(QStringLiteral("autoEntryPin"));
    if (state.flag(QStringLiteral("autoEntry")) && !autoPin.isEmpty()
        && simCode(state, slot) == SimCode::Pin
        && autoPin == state.str(DeviceState::simKey(slot, "pin"))) {
        state.setFlag(DeviceState::simKey(slot, "verified"), true);
    }
}

bool isDigits(const QString &text, int minLength, int maxLength)
{
    if (text.size() < minLength || text.size() > maxLength)
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace rules
