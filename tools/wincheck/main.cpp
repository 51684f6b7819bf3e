// Link check of the Windows platform layer (serial link and why a port cannot be opened, the
// file-system redirection switch around the command interpreter's start, the SCSI pass-through
// of the CD-ROM switch) and of the run log with its Windows threads: built by scripts/test with
// the MinGW cross compiler so they keep compiling and linking here.
#include "platform/fsredirect.h"
#include "platform/portaccess.h"
#include "platform/scsi.h"
#include "platform/serial.h"
#include "runlog/runlog.h"

#include <cstdio>

int main(int argc, char **argv)
{
    initlog(".\\logs", 10, 1, 2, true, true, true);
    writelog(2, __FILE_NAME__, "main", __LINE__, "link check %d", argc);
    stoplog();
    {
        const platform::FsRedirectionOff redirectionOff;
        std::printf("file-system redirection off: %s\n", redirectionOff.isOff() ? "yes" : "no");
    }
    {
        // The CD-ROM mode switch on drive Z: (normally there is none: the open fails).
        const auto outcome = platform::scsi::passThroughDataIn(
            platform::scsi::devicePathOf('Z', std::string()), platform::scsi::modeSwitchCommand());
        std::printf("CD-ROM switch on Z: result %d, error %d\n", static_cast<int>(outcome.result),
                    outcome.errorCode);
    }
    const std::string path = argc > 1 ? argv[1] : platform::comDevicePath(12);
    platform::SerialHandle handle = platform::serialOpen(path);
    if (handle == platform::kInvalidSerialHandle) {
        const unsigned long error = platform::serialLastError();
        const platform::PortAccess why = platform::explainOpenError(path, error);
        std::printf("cannot open %s: %lu, kind %d (%s), user %s\n", path.c_str(), error,
                    static_cast<int>(why.kind), why.systemMessage.c_str(),
                    platform::userName().c_str());
        return 1;
    }
    platform::serialPurge(handle);
    platform::serialSetTimeouts(handle, 100, 1000);
    platform::serialSetLine(handle, 115200);
    const char command[] = "ATI\r\n";
    platform::serialWrite(handle, command, sizeof command - 1);
    char buffer[500];
    std::size_t got = 0;
    platform::serialRead(handle, buffer, sizeof buffer, &got);
    platform::serialLineError(handle);
    platform::serialClose(handle);
    return 0;
}
