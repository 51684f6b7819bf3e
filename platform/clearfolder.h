#pragma once

#include <string>

namespace platform {

// Deletes every file in folder and, recursively, in its subfolders; the folders themselves
// stay. Hidden, system and read-only files are deleted too. A link (symbolic link, junction
// or other reparse point) is deleted as the entry it is and never followed, so nothing
// outside folder is touched; folder itself must not be a link. Returns false for an empty
// path, for a folder that is a link or no folder, and when any entry could not be read or
// deleted (the others are deleted all the same). A folder that does not exist counts as
// cleared. Paths are UTF-8.
bool clearFolder(const std::string &folder);

} // namespace platform
