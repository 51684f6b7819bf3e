#pragma once

#include <string>

// Files that hold what only the user may read (logs with the IMEI, the phone number and the
// device's raw answers, password.ini, settings backups) are owner-only: folders 0700, files
// 0600 on POSIX systems; on Windows a protected access list that lets only the owner in.
// Both functions create what is missing and make what is there owner-only; calling one again
// after a file was replaced (an atomic save writes a new file) restores its protection.
namespace platform {

// Creates the folder (not its parents) when it is missing and makes it owner-only. True when
// it exists afterwards.
bool makePrivateDirectory(const std::string &path);

// Creates the file empty when it is missing and makes it owner-only, keeping what it holds.
// True when it exists afterwards.
bool makePrivateFile(const std::string &path);

} // namespace platform
