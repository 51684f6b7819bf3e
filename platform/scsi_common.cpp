// The request blocks of a SCSI pass-through, built as bytes, and what a pass-through's reply
// means. The system calls are in scsi_posix.cpp and scsi_win.cpp.
#include "platform/scsi.h"

#include <utility>

namespace platform::scsi {

namespace {

std::function<DeviceReply(const DeviceCall &)> g_deviceCall;

// Little-endian, as both systems lay out their integers and pointers.
void putLe(std::vector<std::uint8_t> &bytes, std::size_t offset, std::uint64_t value,
           std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t getLe(const std::vector<std::uint8_t> &bytes, std::size_t offset, std::size_t size)
{
    std::uint64_t value = 0;
    if (offset + size > bytes.size())
        return 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= std::uint64_t(bytes[offset + i]) << (8 * i);
    return value;
}

bool fitsPointer(std::uint64_t address, std::size_t pointerSize)
{
    return pointerSize >= 8 || address >> (8 * pointerSize) == 0;
}

bool usable(const Command &command)
{
    return !command.cdb.empty() && command.cdb.size() <= kMaxCdbLength;
}

} // namespace

Command modeSwitchCommand()
{
    Command command;
    command.cdb.assign(kModeSwitchCdb.begin(), kModeSwitchCdb.end());
    command.dataLength = kModeSwitchDataLength;
    command.timeoutSeconds = kModeSwitchTimeoutSeconds;
    return command;
}

std::vector<std::uint8_t> passThroughDirectBlock(const PassThroughLayout &layout,
                                                 const Command &command, std::uint64_t dataBuffer)
{
    if (!usable(command) || !fitsPointer(dataBuffer, layout.pointerSize))
        return {};
    std::vector<std::uint8_t> block(layout.size + kSenseLength, 0);
    putLe(block, 0, layout.size, 2);                          // Length
    block[6] = static_cast<std::uint8_t>(command.cdb.size()); // CdbLength
    block[7] = static_cast<std::uint8_t>(kSenseLength);       // SenseInfoLength
    block[8] = kDataIn;                                       // DataIn
    putLe(block, 12, command.dataLength, 4);                  // DataTransferLength
    putLe(block, 16, command.timeoutSeconds, 4);              // TimeOutValue
    putLe(block, layout.dataBuffer, dataBuffer, layout.pointerSize);
    putLe(block, layout.senseInfoOffset, layout.size, 4); // the sense buffer follows
    for (std::size_t i = 0; i < command.cdb.size(); ++i)
        block[layout.cdb + i] = command.cdb[i];
    return block;
}

std::vector<std::uint8_t> sgIoHeader(const SgIoLayout &layout, const Command &command,
                                     std::uint64_t dataBuffer, std::uint64_t cdb,
                                     std::uint64_t senseBuffer)
{
    if (!usable(command))
        return {};
    for (const std::uint64_t address : {dataBuffer, cdb, senseBuffer}) {
        if (!fitsPointer(address, layout.pointerSize))
            return {};
    }
    std::vector<std::uint8_t> header(layout.size, 0);
    putLe(header, 0, std::uint32_t(kSgInterfaceId), 4);
    putLe(header, 4, std::uint32_t(kSgDxferFromDev), 4);
    header[8] = static_cast<std::uint8_t>(command.cdb.size()); // cmd_len
    header[9] = static_cast<std::uint8_t>(kSenseLength);       // mx_sb_len
    putLe(header, 12, command.dataLength, 4);                  // dxfer_len
    putLe(header, layout.dxferp, dataBuffer, layout.pointerSize);
    putLe(header, layout.cmdp, cdb, layout.pointerSize);
    putLe(header, layout.sbp, senseBuffer, layout.pointerSize);
    putLe(header, layout.timeout, std::uint64_t(command.timeoutSeconds) * 1000, 4);
    return header;
}

SgIoAnswer sgIoAnswer(const SgIoLayout &layout, const std::vector<std::uint8_t> &header)
{
    SgIoAnswer answer;
    if (header.size() < layout.size)
        return answer;
    answer.status = static_cast<std::uint8_t>(getLe(header, layout.status, 1));
    answer.hostStatus = static_cast<std::uint16_t>(getLe(header, layout.hostStatus, 2));
    answer.driverStatus = static_cast<std::uint16_t>(getLe(header, layout.driverStatus, 2));
    answer.resid =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(getLe(header, layout.resid, 4)));
    answer.info = static_cast<std::uint32_t>(getLe(header, layout.info, 4));
    return answer;
}

void setDeviceCallForTests(std::function<DeviceReply(const DeviceCall &)> deviceCall)
{
    g_deviceCall = std::move(deviceCall);
}

namespace detail {

const std::function<DeviceReply(const DeviceCall &)> &deviceCallForTests()
{
    return g_deviceCall;
}

Outcome outcomeOf(const DeviceReply &reply)
{
    Outcome outcome;
    outcome.bytesReturned = reply.bytesReturned;
    outcome.scsiStatus = reply.scsiStatus;
    if (reply.openError != 0) {
        outcome.result = Result::OpenFailed;
        outcome.errorCode = reply.openError;
    } else if (reply.controlError != 0) {
        outcome.result = Result::ControlFailed;
        outcome.errorCode = reply.controlError;
    } else if (!reply.transportOk || reply.scsiStatus != 0) {
        // The call itself succeeded: only the status says whether the device took the
        // command (CHECK CONDITION for a command it does not know).
        outcome.result = Result::Rejected;
    } else {
        outcome.result = Result::Accepted;
    }
    return outcome;
}

} // namespace detail

} // namespace platform::scsi
