#include "platform/serial.h"

#include <cstdio>

namespace platform {

std::string comDevicePath(int number)
{
    // Ports from 10 on exist only in the device namespace.
    char path[32];
    std::snprintf(path, sizeof path, "%sCOM%d", number >= 10 ? "\\\\.\\" : "", number);
    return path;
}

} // namespace platform
