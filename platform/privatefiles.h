#pragma once

#include <string>

// Files that hold what only the user may read (logs with the IMEI, the phone number and the
// device's raw answers) are created owner-only: folders 0700, files 0600 on POSIX systems.
// On Windows a file inherits the access rules of the user's folder it is made in; both
// functions only create what is missing there.
namespace platform {

// Creates the folder (not its parents) when it is missing and makes it owner-only. True when
// it exists afterwards.
bool makePrivateDirectory(const std::string &path);

// Creates the file empty when it is missing and makes it owner-only, keeping what it holds.
// True when it exists afterwards.
bool makePrivateFile(const std::string &path);

} // namespace platform
