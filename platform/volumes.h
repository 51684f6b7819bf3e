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
    QString device;         // what opens the drive on Linux ("/dev/sr0"); may be empty
};

// The system's mounted volumes followed by the entries of the file named by the environment
// variable LINKPANEL_VOLUMES_FILE ("<root>\t<type>\t<name>[\t<device node>]" a line), read
// afresh each call.
QVector<VolumeInfo> mountedVolumes();

// The entries of one volumes file: lines with fewer than two tabs are skipped; a fourth field
// is the volume's device node.
QVector<VolumeInfo> parseVolumesFile(const QString &text);

} // namespace platform
