// Link check of the Windows side of the local firmware update's platform calls: the flashing
// tool started detached, found and ended by name (tasklist, taskkill), and the image folder
// cleared without following links. Built by the MinGW check like win-link-check.
//
//     win-process-check [FOLDER [PROGRAM]]
#include "platform/processes.h"
#include "platform/clearfolder.h"

#include <cstdio>

int main(int argc, char **argv)
{
    std::printf("flasher running: %s\n",
                platform::processes::isRunning("QuickFlash.exe") ? "yes" : "no");
    if (argc > 1)
        std::printf("cleared %s: %s\n", argv[1], platform::clearFolder(argv[1]) ? "yes" : "no");
    if (argc > 2 && platform::processes::startDetached(argv[2], ".")) {
        std::printf("started %s\n", argv[2]);
        platform::processes::endByName("QuickFlash.exe");
    }
    return 0;
}
