// SCSI pass-through on Windows: IOCTL_SCSI_PASS_THROUGH_DIRECT on the drive ("\\.\E:"), the
// request block as both input and output, the data read into a separate buffer.
#include "platform/scsi.h"

#include <array>
#include <cstddef>
#include <cstring>

#include <windows.h>

#include <ntddscsi.h>

namespace platform::scsi {

namespace {

// The block the device control takes: the structure, then the sense buffer it points at.
struct PassThroughBlock
{
    SCSI_PASS_THROUGH_DIRECT request;
    UCHAR sense[kSenseLength];
};

// The block is built as bytes (passThroughDirectBlock); it must be the system's structure
// exactly, in the layout of this build (never packed).
static_assert(sizeof(SCSI_PASS_THROUGH_DIRECT) == kPassThroughNative.size, "SPTD size");
static_assert(offsetof(SCSI_PASS_THROUGH_DIRECT, Length) == 0, "SPTD Length");
static_assert(offsetof(SCSI_PASS_THROUGH_DIRECT, ScsiStatus) == kPassThroughScsiStatus,
              "SPTD ScsiStatus");
static_assert(offsetof(SCSI_PASS_THROUGH_DIRECT, CdbLength) == 6, "SPTD CdbLength");
static_assert(offsetof(SCSI_PASS_THROUGH_DIRECT, SenseInfoLength) == 7, "SPTD SenseInfoLength");
static_assert(offsetof(SCSI_PASS_THROUGH_DIRECT, DataIn) == 8, "SPTD DataIn");
static_assert(offsetof(SCSI_PASS_THROUGH_DIRECT, DataTransferLength) == 12,
              "SPTD DataTransferLength");
static_assert(offsetof(SCSI_PASS_THROUGH_DIRECT, TimeOutValue) == 16, "SPTD TimeOutValue");
static_assert(offsetof(SCSI_PASS_THROUGH_DIRECT, DataBuffer) == kPassThroughNative.dataBuffer,
              "SPTD DataBuffer");
static_assert(offsetof(SCSI_PASS_THROUGH_DIRECT, SenseInfoOffset)
                  == kPassThroughNative.senseInfoOffset,
              "SPTD SenseInfoOffset");
static_assert(offsetof(SCSI_PASS_THROUGH_DIRECT, Cdb) == kPassThroughNative.cdb, "SPTD Cdb");
static_assert(sizeof(SCSI_PASS_THROUGH_DIRECT::Cdb) == kMaxCdbLength, "SPTD Cdb length");
static_assert(sizeof(PassThroughBlock) == kPassThroughNative.size + kSenseLength,
              "the sense buffer follows the structure");
static_assert(SCSI_IOCTL_DATA_IN == kDataIn, "SCSI_IOCTL_DATA_IN");
static_assert(IOCTL_SCSI_PASS_THROUGH_DIRECT == 0x4D014, "IOCTL_SCSI_PASS_THROUGH_DIRECT");

} // namespace

std::string devicePathOf(char driveLetter, const std::string &deviceNode)
{
    static_cast<void>(deviceNode); // the drive letter names the drive
    return std::string("\\\\.\\") + driveLetter + ':';
}

bool isAccessDenied(int errorCode)
{
    return errorCode == ERROR_ACCESS_DENIED;
}

Outcome passThroughDataIn(const std::string &devicePath, const Command &command)
{
    std::vector<std::uint8_t> data(command.dataLength, 0);
    std::vector<std::uint8_t> bytes = passThroughDirectBlock(
        kPassThroughNative, command, reinterpret_cast<std::uintptr_t>(data.data()));
    if (bytes.size() != sizeof(PassThroughBlock)) {
        DeviceReply invalid;
        invalid.controlError = ERROR_INVALID_PARAMETER;
        return detail::outcomeOf(invalid);
    }

    if (const auto &deviceCall = detail::deviceCallForTests())
        return detail::outcomeOf(deviceCall(DeviceCall{devicePath, bytes, command.cdb}));

    DeviceReply reply;
    const std::wstring widePath(devicePath.begin(), devicePath.end());
    const HANDLE device = CreateFileW(widePath.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (device == INVALID_HANDLE_VALUE) {
        reply.openError = static_cast<int>(GetLastError());
        return detail::outcomeOf(reply);
    }
    PassThroughBlock block;
    std::memcpy(&block, bytes.data(), sizeof block);
    DWORD returned = 0;
    if (!DeviceIoControl(device, IOCTL_SCSI_PASS_THROUGH_DIRECT, &block, sizeof block, &block,
                         sizeof block, &returned, nullptr)) {
        reply.controlError = static_cast<int>(GetLastError());
    } else {
        reply.scsiStatus = block.request.ScsiStatus;
    }
    reply.bytesReturned = returned;
    CloseHandle(device);
    return detail::outcomeOf(reply);
}

} // namespace platform::scsi
