#pragma once

namespace firmware {

// The PEM text of the key that verifies firmware packages, compiled in: the file named by the
// CMake cache variable LINKPANEL_FIRMWARE_KEY, "" in a build without one (every package is
// refused then). Defined by the key library a program links: lp_firmware_key for the
// programs, the tests' own generated key for the tests.
const char *builtInKeyPem();

} // namespace firmware
