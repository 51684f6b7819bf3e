#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// SCSI commands sent straight to a drive: the vendor command that turns the device's
// installer CD-ROM into the modem. Windows hands the command to the drive through
// IOCTL_SCSI_PASS_THROUGH_DIRECT on "\\.\E:" (scsi_win.cpp), Linux through SG_IO on the
// volume's device node (scsi_posix.cpp). The request blocks are built here as bytes, in the
// layout of the system's own structure, so that each byte can be checked; the system file
// asserts at compile time that its structure has exactly that layout.
//
//     const auto outcome = platform::scsi::passThroughDataIn(
//         platform::scsi::devicePathOf('E', node), platform::scsi::modeSwitchCommand());
//     if (outcome.result == platform::scsi::Result::Accepted) ... the device re-enumerates ...
namespace platform::scsi {

// The device's mode switch: 8 command bytes, 128 bytes from the device, 30 s.
constexpr std::array<std::uint8_t, 8> kModeSwitchCdb = {0x11, 0xEE, 0x01, 0x01,
                                                        0x00, 0x01, 0x00, 0x00};
constexpr std::uint32_t kModeSwitchDataLength = 128;
constexpr std::uint32_t kModeSwitchTimeoutSeconds = 30;
// Sense data asked for with every command.
constexpr std::size_t kSenseLength = 128;
// The longest command block a request carries.
constexpr std::size_t kMaxCdbLength = 16;

// One command that reads data from the device.
struct Command
{
    std::vector<std::uint8_t> cdb; // 1 to 16 bytes
    std::uint32_t dataLength = 0;  // bytes from the device
    std::uint32_t timeoutSeconds = 0;
};
Command modeSwitchCommand();

// --- Windows: SCSI_PASS_THROUGH_DIRECT ---------------------------------------------------

// Where the fields of SCSI_PASS_THROUGH_DIRECT lie in a 32-bit or a 64-bit process. The
// fields before DataBuffer are the same in both: Length (2 bytes) at 0, ScsiStatus 2, PathId
// 3, TargetId 4, Lun 5, CdbLength 6, SenseInfoLength 7, DataIn 8, DataTransferLength (4) at
// 12, TimeOutValue (4, seconds) at 16.
struct PassThroughLayout
{
    std::size_t size;            // sizeof the structure: 44 or 56
    std::size_t pointerSize;     // 4 or 8
    std::size_t dataBuffer;      // offset of DataBuffer: 20 or 24
    std::size_t senseInfoOffset; // offset of SenseInfoOffset: 24 or 32
    std::size_t cdb;             // offset of Cdb[16]: 28 or 36
};
constexpr PassThroughLayout kPassThrough32{44, 4, 20, 24, 28};
constexpr PassThroughLayout kPassThrough64{56, 8, 24, 32, 36};
constexpr PassThroughLayout kPassThroughNative =
    sizeof(void *) == 8 ? kPassThrough64 : kPassThrough32;
constexpr std::size_t kPassThroughScsiStatus = 2;
constexpr std::uint8_t kDataIn = 1; // SCSI_IOCTL_DATA_IN

// The block handed to IOCTL_SCSI_PASS_THROUGH_DIRECT, as input and as output: the structure
// in `layout` followed by a zero sense buffer of kSenseLength bytes, everything else zero.
// Length and SenseInfoOffset are layout.size, CdbLength the command's length,
// SenseInfoLength kSenseLength, DataIn kDataIn, DataBuffer the address of the separate
// receive buffer (little-endian, pointer-sized). Empty for a command of no or more than 16
// bytes, or an address that does not fit the layout's pointers.
std::vector<std::uint8_t> passThroughDirectBlock(const PassThroughLayout &layout,
                                                 const Command &command, std::uint64_t dataBuffer);

// --- Linux: struct sg_io_hdr -------------------------------------------------------------

// Where the fields of struct sg_io_hdr lie with 4-byte or 8-byte pointers. The fields before
// the first pointer are the same in both: interface_id (int) at 0, dxfer_direction (int) 4,
// cmd_len 8, mx_sb_len 9, iovec_count (2) 10, dxfer_len (4) 12.
struct SgIoLayout
{
    std::size_t size;         // sizeof the structure: 64 or 88
    std::size_t pointerSize;  // 4 or 8
    std::size_t dxferp;       // 16 or 16
    std::size_t cmdp;         // 20 or 24
    std::size_t sbp;          // 24 or 32
    std::size_t timeout;      // milliseconds (4 bytes): 28 or 40
    std::size_t status;       // the SCSI status byte: 44 or 64
    std::size_t hostStatus;   // 2 bytes: 48 or 68
    std::size_t driverStatus; // 2 bytes: 50 or 70
    std::size_t resid;        // bytes not transferred (int): 52 or 72
    std::size_t info;         // 4 bytes: 60 or 80
};
constexpr SgIoLayout kSgIo32{64, 4, 16, 20, 24, 28, 44, 48, 50, 52, 60};
constexpr SgIoLayout kSgIo64{88, 8, 16, 24, 32, 40, 64, 68, 70, 72, 80};
constexpr SgIoLayout kSgIoNative = sizeof(void *) == 8 ? kSgIo64 : kSgIo32;
constexpr std::int32_t kSgInterfaceId = 'S';
constexpr std::int32_t kSgDxferFromDev = -3;
constexpr std::uint32_t kSgInfoOkMask = 0x1;
constexpr std::uint32_t kSgInfoOk = 0x0;

// The header handed to the SG_IO request, zero but for: interface_id 'S', dxfer_direction
// SG_DXFER_FROM_DEV, cmd_len, mx_sb_len kSenseLength, dxfer_len, the three buffer addresses
// and the timeout in milliseconds. Empty under the same conditions as the block above.
std::vector<std::uint8_t> sgIoHeader(const SgIoLayout &layout, const Command &command,
                                     std::uint64_t dataBuffer, std::uint64_t cdb,
                                     std::uint64_t senseBuffer);

// What the kernel wrote back into a header.
struct SgIoAnswer
{
    std::uint8_t status = 0;
    std::uint16_t hostStatus = 0;
    std::uint16_t driverStatus = 0;
    std::int32_t resid = 0;
    std::uint32_t info = 0;
};
SgIoAnswer sgIoAnswer(const SgIoLayout &layout, const std::vector<std::uint8_t> &header);

// --- sending a command -------------------------------------------------------------------

// The path that opens the drive: "\\.\E:" on Windows (from the drive letter), the volume's
// device node elsewhere.
std::string devicePathOf(char driveLetter, const std::string &deviceNode);

enum class Result
{
    Accepted,      // the command went through and the device answered with status GOOD
    OpenFailed,    // the drive could not be opened (errorCode)
    ControlFailed, // the system refused or failed the request (errorCode)
    Rejected,      // the request went through, but the device or its transport refused it
};

struct Outcome
{
    Result result = Result::ControlFailed;
    int errorCode = 0;               // the system's error code (OpenFailed, ControlFailed)
    std::uint8_t scsiStatus = 0;     // the device's status byte (0 GOOD, 2 CHECK CONDITION)
    std::uint32_t bytesReturned = 0; // what the request gave back
};

// Opens the drive for reading and writing (read and write shared), issues the command with a
// receive buffer of command.dataLength bytes and closes the drive. Accepted only when the
// system call succeeded, the transport reports no error and the status byte is GOOD.
Outcome passThroughDataIn(const std::string &devicePath, const Command &command);

// True for the error codes that mean the user may not open or command the drive (EACCES and
// EPERM; ERROR_ACCESS_DENIED on Windows).
bool isAccessDenied(int errorCode);

// --- test seam ---------------------------------------------------------------------------

// What the system's open and device-control calls would be handed: the path and the request
// exactly as built (the pass-through block on Windows, the sg_io_hdr on other systems, with
// the addresses of this call's own buffers), with the command's bytes.
struct DeviceCall
{
    std::string devicePath;
    std::vector<std::uint8_t> request;
    std::vector<std::uint8_t> cdb;
};

// What they gave back.
struct DeviceReply
{
    int openError = 0;           // the system's error code of the open, 0 when it opened
    int controlError = 0;        // of the device control, 0 when it succeeded
    std::uint8_t scsiStatus = 0; // status byte written back by the device
    bool transportOk = true;     // no host or driver error (Linux: SG_INFO_OK)
    std::uint32_t bytesReturned = 0;
};

// Test hook: the double takes the place of the open, the device control and the close (a
// pseudo-terminal device has no SCSI drive); an empty function restores the system calls.
void setDeviceCallForTests(std::function<DeviceReply(const DeviceCall &)> deviceCall);

namespace detail {
// The installed double, or an empty function.
const std::function<DeviceReply(const DeviceCall &)> &deviceCallForTests();
Outcome outcomeOf(const DeviceReply &reply);
} // namespace detail

} // namespace platform::scsi
