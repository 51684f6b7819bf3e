// Every parser of device/answers.h, lockanswers.h, radioanswers.h and systemanswers.h on every
// input, as if the device had answered it: none may read past its answer, overflow, or trip an
// assert, whatever the device sends. A new parser is one line in parseAll.
#include "device/answers.h"
#include "device/fotaanswers.h"
#include "device/lockanswers.h"
#include "device/radioanswers.h"
#include "device/signalreading.h"
#include "device/signalvalues.h"
#include "device/systemanswers.h"
#include "fuzz/fuzzcheck.h"

#include <cstddef>
#include <cstdint>

namespace {

// Every parser gets the same answer. Results are discarded unless a property of them is checked,
// so only crashes, sanitizer reports and broken FUZZ_CHECKs count. No result feeds another parser,
// except the two chained calls below.
void parseAll(const QByteArray &answer)
{
    static_cast<void>(Answers::parsePhoneNumber(answer));
    static_cast<void>(Answers::parseImei(answer));
    static_cast<void>(Answers::parseConnectStatus(answer));
    static_cast<void>(Answers::parseEthStatus(answer));
    static_cast<void>(Answers::parseSimState(answer));
    static_cast<void>(Answers::parseVersion(answer));
    static_cast<void>(Answers::parseNetMode(answer));
    static_cast<void>(Answers::parseTemperature(answer));
    static_cast<void>(Answers::parseTempWarnLevel(answer));
    static_cast<void>(Answers::parseUsbPower(answer));
    static_cast<void>(Answers::parseUsbTypeIsSub(answer));
    static_cast<void>(Answers::parseErrorReport(answer));
    static_cast<void>(Answers::parseMeLock(answer));
    static_cast<void>(Answers::parseSimCode(answer));
    static_cast<void>(Answers::isRefusal(answer));
    static_cast<void>(Answers::parseSimLockOn(answer));
    static_cast<void>(Answers::parseAutoEntryOn(answer));
    static_cast<void>(Answers::parseActiveSimSlot(answer));
    static_cast<void>(Answers::parseSimSlots(answer));
    static_cast<void>(Answers::parseSimSlotsPresent(answer));
    static_cast<void>(Answers::parseIccid(answer));
    // Each field is optional. A range is checked only when the parser produced that field, so a
    // missing field passes.
    if (const auto values = Answers::parseSignalValues(answer)) {
        FUZZ_CHECK(!values->lteRsrpDbm
                   || (*values->lteRsrpDbm >= -141 && *values->lteRsrpDbm <= -44));
        // The SINR bound is fractional, so a reading at -23.5 dB must pass while one just below it
        // fails.
        FUZZ_CHECK(!values->nrSinrDb || (*values->nrSinrDb >= -23.5 && *values->nrSinrDb <= 40));
    }
    static_cast<void>(Answers::parseNetworkType(answer));
    // Only the Level kind carries a level, and it must be 1 to 5. For other kinds the check
    // ignores the level field.
    const Answers::SignalLevel signal = Answers::parseSignalLevel(answer);
    FUZZ_CHECK(signal.kind != Answers::SignalLevel::Kind::Level
               || (signal.level >= 1 && signal.level <= 5));
    // Here 0 is allowed, unlike SignalLevel's lowest level of 1.
    if (const auto reading = Answers::parseSignalReading(answer))
        FUZZ_CHECK(reading->level >= 0 && reading->level <= 5);
    // The field's bytes are decoded as UTF-8 first, so invalid sequences from the device reach
    // operatorFromPlmn as whatever QString makes of them.
    if (const auto oper = Answers::parseOperatorField(answer))
        static_cast<void>(Answers::operatorFromPlmn(QString::fromUtf8(*oper)));
    static_cast<void>(Answers::parseNetworkModeIndex(answer));
    static_cast<void>(Answers::parseRouterMode(answer));
    static_cast<void>(Answers::parseSubnetSetting(answer));
    static_cast<void>(Answers::parseSimManagementFields(answer));
    static_cast<void>(Answers::parseAutoSwitchOn(answer));
    static_cast<void>(Answers::parseHasDialupProfile(answer));
    // classifyFotaStatus only sees statuses that parseFotaStatus accepted.
    if (const auto status = Answers::parseFotaStatus(answer))
        static_cast<void>(Answers::classifyFotaStatus(*status));
    static_cast<void>(Answers::parseFotaRetCode(answer));
    static_cast<void>(Answers::parseFirmwareInfo(answer));
    static_cast<void>(Answers::parseSettingOn(answer));
    static_cast<void>(Answers::parseTempClassA(answer));
    static_cast<void>(Answers::parseBridgeOn(answer));
    static_cast<void>(Answers::parseModemMode(answer));
    static_cast<void>(Answers::parseProfile(answer));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The answer is copied into a QByteArray of exactly size bytes, and every check and parser
    // reads that one copy.
    const QByteArray answer(reinterpret_cast<const char *>(data), static_cast<int>(size));

    // The two helpers the parsers build on: the part before "OK" starts the answer and holds
    // no "OK"; its fields joined again give that part, trimmed.
    const QByteArray beforeOk = Answers::cutAtOk(answer);
    FUZZ_CHECK(answer.startsWith(beforeOk) && !beforeOk.contains("OK"));
    FUZZ_CHECK(Answers::fields(answer).join(',') == beforeOk.trimmed());

    // The parsers run after the helper checks, so a broken helper is reported before any parser
    // built on it.
    parseAll(answer);
    // libFuzzer expects 0 from the target; failures are reported by FUZZ_CHECK aborting instead.
    return 0;
}
