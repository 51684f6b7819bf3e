#pragma once

#include <QString>
#include <QVector>

namespace platform {

// One mounted volume as the system lists it.
struct VolumeInfo
{
    QString rootPath;       // "E:/" on Windows, the mount point elsewhere
    QString fileSystemType; // "CDFS" for an optical disc on every system
    QString name;           // the volume label
};

// The system's mounted volumes followed by the entries of the file named by the environment
// variable LINKPANEL_VOLUMES_FILE ("<root>\t<type>\t<name>" a line), read afresh each call.
QVector<VolumeInfo> mountedVolumes();

// The entries of one volumes file: lines with fewer than two tabs are skipped.
QVector<VolumeInfo> parseVolumesFile(const QString &text);

} // namespace platform
