#pragma once

#include "platform/privatefiles.h"

#include <QString>

#include <functional>

class QSettings;

// INI files that hold codes (password.ini, the settings backups), written in the settings
// library's INI format but never by it in place: it writes the text into a private scratch
// folder of the program's own (an owner-only QTemporaryDir, in the session's runtime folder
// $XDG_RUNTIME_DIR when there is one, else in the temporary folder), removed at once, and the
// text then goes to its place
// through privatefiles.h, as a new file made exclusively or as a replacement renamed over the
// old file. A link planted at the name is refused and never followed, and no reader ever sees
// a part of a file. Reading stays with QSettings on the file itself (a reader refuses a link
// with isLink first: what a link could show, a file planted there could show as well).
namespace platform {

// Writes a new owner-only INI file at path holding what fill sets. Done; Exists or Link when
// something is at path already (it is left as it is); Failed when the settings library or the
// disk refused.
PrivateFile writeNewIni(const QString &path, const std::function<void(QSettings &)> &fill);

// Changes the INI file at path as change says and keeps everything else in it: its text (none
// when there is no file) is read without following a link, changed in the scratch folder, and
// the file replaced atomically, owner-only. A link at path is refused (Link) and nothing is
// read or written; Failed when the file cannot be read or written, and then it stays as it
// was.
PrivateFile updateIni(const QString &path, const std::function<void(QSettings &)> &change);

} // namespace platform
