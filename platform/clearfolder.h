#pragma once

#include <string>

namespace platform {

// Deletes every file in folder and, recursively, in its subfolders; the folders themselves
// stay. Hidden, system and read-only files are deleted too. A link (symbolic link, junction
// or other reparse point) below folder is deleted as the entry it is and never followed, so
// nothing outside folder is touched. Nor is a link followed on the way to folder: the folder
// is reached as platform::NoLinkFolder reaches it, so a path with a link anywhere in it (the
// folder itself, or "UT" above "UT/images") is refused; give a canonical path. Returns false
// for an empty path, for such a path or one that names no folder, and when any entry could
// not be read or deleted (the others are deleted all the same). A folder that does not exist
// counts as cleared. Paths are UTF-8.
bool clearFolder(const std::string &folder);

} // namespace platform
