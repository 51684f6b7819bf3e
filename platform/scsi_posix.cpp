// SCSI pass-through on Linux: SG_IO on the drive's device node (/dev/sr0). The kernel lets a
// vendor command through only with raw-I/O rights: an ordinary user gets EPERM, a user
// outside the drive's group EACCES at the open.
#include "platform/scsi.h"

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>
#ifdef __linux__
#include <scsi/sg.h>
#endif

namespace platform::scsi {

#ifdef __linux__
// The header is built as bytes (sgIoHeader); it must be the kernel's structure exactly.
static_assert(sizeof(sg_io_hdr_t) == kSgIoNative.size, "sg_io_hdr size");
static_assert(offsetof(sg_io_hdr_t, interface_id) == 0, "sg_io_hdr interface_id");
static_assert(offsetof(sg_io_hdr_t, dxfer_direction) == 4, "sg_io_hdr dxfer_direction");
static_assert(offsetof(sg_io_hdr_t, cmd_len) == 8, "sg_io_hdr cmd_len");
static_assert(offsetof(sg_io_hdr_t, mx_sb_len) == 9, "sg_io_hdr mx_sb_len");
static_assert(offsetof(sg_io_hdr_t, dxfer_len) == 12, "sg_io_hdr dxfer_len");
static_assert(offsetof(sg_io_hdr_t, dxferp) == kSgIoNative.dxferp, "sg_io_hdr dxferp");
static_assert(offsetof(sg_io_hdr_t, cmdp) == kSgIoNative.cmdp, "sg_io_hdr cmdp");
static_assert(offsetof(sg_io_hdr_t, sbp) == kSgIoNative.sbp, "sg_io_hdr sbp");
static_assert(offsetof(sg_io_hdr_t, timeout) == kSgIoNative.timeout, "sg_io_hdr timeout");
static_assert(offsetof(sg_io_hdr_t, status) == kSgIoNative.status, "sg_io_hdr status");
static_assert(offsetof(sg_io_hdr_t, host_status) == kSgIoNative.hostStatus, "host_status");
static_assert(offsetof(sg_io_hdr_t, driver_status) == kSgIoNative.driverStatus, "driver_status");
static_assert(offsetof(sg_io_hdr_t, resid) == kSgIoNative.resid, "sg_io_hdr resid");
static_assert(offsetof(sg_io_hdr_t, info) == kSgIoNative.info, "sg_io_hdr info");
static_assert(SG_DXFER_FROM_DEV == kSgDxferFromDev, "SG_DXFER_FROM_DEV");
static_assert(SG_INFO_OK_MASK == kSgInfoOkMask && SG_INFO_OK == kSgInfoOk, "SG_INFO_OK");
#endif

std::string devicePathOf(char driveLetter, const std::string &deviceNode)
{
    static_cast<void>(driveLetter); // no drive letters here: the node names the drive
    return deviceNode;
}

bool isAccessDenied(int errorCode)
{
    return errorCode == EACCES || errorCode == EPERM;
}

Outcome passThroughDataIn(const std::string &devicePath, const Command &command)
{
    std::vector<std::uint8_t> data(command.dataLength, 0);
    std::array<std::uint8_t, kSenseLength> sense{};
    std::vector<std::uint8_t> cdb = command.cdb;
    std::vector<std::uint8_t> header =
        sgIoHeader(kSgIoNative, command, reinterpret_cast<std::uintptr_t>(data.data()),
                   reinterpret_cast<std::uintptr_t>(cdb.data()),
                   reinterpret_cast<std::uintptr_t>(sense.data()));
    if (header.empty()) {
        DeviceReply invalid;
        invalid.controlError = EINVAL;
        return detail::outcomeOf(invalid);
    }

    if (const auto &deviceCall = detail::deviceCallForTests())
        return detail::outcomeOf(deviceCall(DeviceCall{devicePath, header, cdb}));

    DeviceReply reply;
#ifdef __linux__
    const int fd = ::open(devicePath.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reply.openError = errno;
        return detail::outcomeOf(reply);
    }
    sg_io_hdr_t request;
    std::memcpy(&request, header.data(), sizeof request);
    if (::ioctl(fd, SG_IO, &request) != 0) {
        reply.controlError = errno;
    } else {
        std::memcpy(header.data(), &request, sizeof request);
        const SgIoAnswer answer = sgIoAnswer(kSgIoNative, header);
        reply.scsiStatus = answer.status;
        reply.transportOk = (answer.info & kSgInfoOkMask) == kSgInfoOk;
        const std::int64_t moved = std::int64_t(command.dataLength) - answer.resid;
        reply.bytesReturned = moved > 0 ? static_cast<std::uint32_t>(moved) : 0;
    }
    ::close(fd);
#else
    reply.controlError = ENOTSUP; // SG_IO is Linux's
#endif
    return detail::outcomeOf(reply);
}

} // namespace platform::scsi
