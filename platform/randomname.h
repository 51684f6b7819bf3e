#pragma once

#include <random>
#include <string>

namespace platform {

// Hexadecimal digits from the system's random source, for names of files no one can guess
// beside a file (a name taken all the same is passed over by the caller: files are made
// exclusively).
inline std::string randomHex(int digits)
{
    static const char hex[] = "0123456789abcdef";
    std::random_device random;
    std::string text;
    while (static_cast<int>(text.size()) < digits) {
        unsigned value = random();
        for (int i = 0; i < 8 && static_cast<int>(text.size()) < digits; ++i, value >>= 4)
            text += hex[value & 0xF];
    }
    return text;
}

} // namespace platform
