#pragma once

// What "netsh mbn show interface" prints on Windows with one connected device (label column
// 19), recorded: the parser's tests read it, and the Windows tests under Wine have a stand-in
// netsh print it.
// clang-format off
inline constexpr char kNetshOneInterface[] =
    "There is 1 interface on the system:\r\n"
    "\r\n"
    "    Name               : Cellular\r\n"
    "    Description        : VARL KTR-70HB Mobile Broadband Device\r\n"
    "    GUID               : {5c3c6b2e-0d7a-4f1e-9b8a-70b0c0de0001}\r\n"
    "    Physical Address   : 02:00:00:70:0b:01\r\n"
    "    State              : Connected\r\n"
    "    Device type        : Mobile Broadband device is removable\r\n"
    "    Cellular class     : GSM\r\n"
    "    Device Id          : 356789012345675\r\n"
    "    Manufacturer       : VARL\r\n"
    "    Model              : KTR-70HB\r\n"
    "    Firmware Version   : v1.1.0\r\n"
    "    Provider Name      : Mobile JP\r\n"
    "    Roaming            : Not roaming\r\n"
    "    Signal             : 67%\r\n"
    "    RSSI / RSCP        : 21 (-71 dBm)\r\n"
    "\r\n";
// clang-format on
